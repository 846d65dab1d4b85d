// File > Scenario > Check answer and Reveal: a hidden scenario shows its title and notes but
// not its faults; the dialog's wire and distance are judged in a box; the third answer or
// Reveal shows the faults. Boxes are recorded through the host instead of shown.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "app/exercise.h"
#include "app/program_state.h"
#include "host/device_host.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/qt_host.h"
#include "meas/cable_plant.h"

namespace {

// These tests load shipped scenario files into a front-panel window and drive its scenario
// commands. RecordingHost, registered as the program's host, turns every message box into a string
// in a list, and the tests mostly read the newest entry. A command that opens the answer dialog
// blocks until the dialog closes, so the reply must be queued before the command runs. Program
// state, window and host are rebuilt for every test, so answer counts and recorded boxes start
// afresh.
class RecordingHost : public QtHost {
 public:
  using QtHost::QtHost;
  bool AskYesNo(const char*, const char*) override { return false; }
  void Inform(const char* title, const char* text, bool error) override {
    // Joined as title|text, with |E added for errors: a start match checks the title as well, and
    // an exact match also proves the error flag.
    boxes.push_back(QString::fromUtf8(title) + '|' + QString::fromUtf8(text) + (error ? "|E" : ""));
  }
  std::vector<QString> boxes;
};

// The fault as a fault list words it. Its presence or absence in a box tells whether the answer
// was given away, and its 1840.0 m is the figure the expected deviations are measured from.
const QString kFault = QStringLiteral("leak in wire b at 1840.0 m, 80000 ohm");

}  // namespace

class ExerciseWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FrontPanelWindow> window_;
  std::unique_ptr<RecordingHost> host_;

  QMenu* ScenarioMenu() {
    QMenu* file = window_->menuBar()->actions().first()->menu();
    for (QAction* a : file->actions()) {
      if (a->text() == QStringLiteral("&Scenario")) return a->menu();
    }
    return nullptr;
  }

  void OpenExercise() {
    QVERIFY(window_->OpenScenario(FrontPanelWindow::ExamplesFolder() +
                                  QStringLiteral("/exercise-hidden-leak.toml")));
  }

  // Answers the Check answer dialog with wire and metres once it is open.
  void AnswerDialogWith(int wire, double metres) {
    // The zero timer fires only when an event loop runs, here the dialog's own loop inside
    // RunCommand. The values are captured by copy because this helper has returned by then. Index
    // 0 is wire a, 1 is wire b.
    QTimer::singleShot(0, this, [wire, metres] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      dialog->findChild<QComboBox*>()->setCurrentIndex(wire);
      dialog->findChild<QDoubleSpinBox*>()->setValue(metres);
      dialog->accept();
    });
  }

 private slots:
  void init() {
    ResetProgramState();
    window_ = std::make_unique<FrontPanelWindow>(false);
    host_ = std::make_unique<RecordingHost>(*window_);
    SetHost(host_.get());
  }
  void cleanup() {
    // Unregister the host before destroying it, and destroy it before the window it was built on.
    SetHost(nullptr);
    host_.reset();
    window_.reset();
  }

  void hiddenScenarioShowsTitleAndNotesOnly() {
    OpenExercise();
    const QString notes = host_->boxes.back();
    QVERIFY2(notes.startsWith(QStringLiteral("Exercise: find the leak|One wire of this 3000 m")),
             qPrintable(notes));
    QVERIFY(notes.contains(QStringLiteral("the faults are hidden")));
    QVERIFY2(!notes.contains(QStringLiteral("1840")), qPrintable(notes));
    // A scenario that hides nothing lists its faults with the notes.
    QVERIFY(window_->OpenScenario(FrontPanelWindow::ExamplesFolder() +
                                  QStringLiteral("/broken-wire.toml")));
    // An end match, so the fault list must be the last thing in the notes.
    QVERIFY(host_->boxes.back().endsWith(QStringLiteral("Faults:\nbreak in wire b at 2650.0 m")));
  }

  void menuItemsNeedAScenario() {
    QMenu* scenario = ScenarioMenu();
    QVERIFY(scenario != nullptr);
    QAction* check = window_->CommandAction(kCommandScenarioCheckAnswer);
    QAction* reveal = window_->CommandAction(kCommandScenarioReveal);
    QVERIFY(scenario->actions().contains(check));
    QVERIFY(scenario->actions().contains(reveal));
    // The menu is never opened here, so its signal is emitted by hand to bring the items' enabled
    // state up to date.
    emit scenario->aboutToShow();
    QVERIFY(!check->isEnabled());
    QVERIFY(!reveal->isEnabled());
    // Reached without the menu, both refuse in an error box and open no dialog.
    window_->RunCommand(kCommandScenarioCheckAnswer);
    QCOMPARE(host_->boxes.back(), QStringLiteral("Check answer|No scenario is in use.|E"));
    window_->RunCommand(kCommandScenarioReveal);
    QCOMPARE(host_->boxes.back(), QStringLiteral("Reveal|No scenario is in use.|E"));
    OpenExercise();
    emit scenario->aboutToShow();
    QVERIFY(check->isEnabled());
    QVERIFY(reveal->isEnabled());
  }

  void threeAnswersThroughTheDialogShowTheFaults() {
    OpenExercise();
    AnswerDialogWith(1, 1800.0);
    window_->RunCommand(kCommandScenarioCheckAnswer);
    const QString first = host_->boxes.back();
    // 1840.0 - 1800.0 = 40.0 m, and 40.0 / 3000 m = 1.33 %.
    QVERIFY2(first.startsWith(QStringLiteral(
                 "Check answer|Answer 1: wire b at 1800.0 m is 40.0 m off (1.33 % of the "
                 "length), outside the tolerance of 15.0 m.")),
             qPrintable(first));
    QVERIFY(first.contains(QStringLiteral("Answers given: 1 of 3")));
    QVERIFY(first.contains(QStringLiteral("No result stored since the scenario was loaded.")));
    QVERIFY(!first.contains(kFault));
    AnswerDialogWith(0, 1000.0);
    window_->RunCommand(kCommandScenarioCheckAnswer);
    // A wire without a fault gives no distance to judge, yet it still uses up an answer: the count
    // below is 2.
    QVERIFY(host_->boxes.back().contains(QStringLiteral("there is no fault on wire a")));
    QVERIFY(!host_->boxes.back().contains(kFault));
    // A cancelled dialog is no answer.
    const size_t boxes = host_->boxes.size();
    QTimer::singleShot(0, this, [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
    window_->RunCommand(kCommandScenarioCheckAnswer);
    // Compare the number of boxes, since the newest entry would still be the previous answer's.
    QCOMPARE(host_->boxes.size(), boxes);
    QCOMPARE(ExerciseAnswerCount(), 2);
    AnswerDialogWith(1, 1841.5);
    window_->RunCommand(kCommandScenarioCheckAnswer);
    const QString third = host_->boxes.back();
    // 1841.5 - 1840.0 = 1.5 m, and 1.5 / 3000 m = 0.05 %, inside the 15.0 m tolerance.
    QVERIFY2(third.contains(QStringLiteral("1.5 m off (0.05 % of the length), within")),
             qPrintable(third));
    QVERIFY(third.contains(QStringLiteral("Faults:\n") + kFault));
    // The notes now come with the faults too.
    window_->ShowScenarioNotes();
    QVERIFY(host_->boxes.back().contains(kFault));
  }

  void revealShowsTheFaultsUntilTheNextScenario() {
    OpenExercise();
    window_->RunCommand(kCommandScenarioReveal);
    QVERIFY2(host_->boxes.back().startsWith(QStringLiteral("Reveal|Faults:\n") + kFault),
             qPrintable(host_->boxes.back()));
    OpenExercise();
    // Loading the same file again hides the faults that Reveal had shown.
    QVERIFY(!host_->boxes.back().contains(kFault));
    // Judges an answer directly, without the dialog, so nothing has to be queued first.
    window_->CheckExerciseAnswer(1, 1840.0);
    QVERIFY(host_->boxes.back().contains(QStringLiteral("Answers given: 1 of 3")));
  }
};

int main(int argc, char** argv) {
  // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ExerciseWindowTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "exercise_window_test.moc"
