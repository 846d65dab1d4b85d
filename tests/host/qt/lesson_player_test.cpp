// Lessons in the window: File › Lessons › Play… plays a script on real time with the panel's
// input ignored, its captions in the strip, its scenario lines switching the plant and the
// title naming it; Play again stops it; a lesson with a bad line is refused naming the line.
#include "host/qt/lesson_player.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "app/caption_strip.h"
#include "app/program_state.h"
#include "host/device_host.h"
#include "host/device_services.h"
#include "host/key_captions.h"
#include "host/qt/display_view.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/key_button.h"
#include "host/qt/qt_host.h"
#include "meas/cable_plant.h"

namespace {

// Boxes are recorded instead of shown.
class RecordingHost : public QtHost {
 public:
  using QtHost::QtHost;
  bool AskYesNo(const char*, const char*) override { return true; }
  void Inform(const char* title, const char* text, bool error) override {
    boxes.push_back(QString::fromUtf8(title) + '|' + QString::fromUtf8(text) + (error ? "|E" : ""));
  }
  std::vector<QString> boxes;
};

std::vector<int> DrainKeys() {
  std::vector<int> codes;
  while (KeyQueueCount() > 0) codes.push_back(GetKey());
  return codes;
}

// White pixels of the strip's lesson band, below the row of key boxes.
int BandInk(CaptionStripView* strip) {
  QImage shot = strip->grab().toImage();
  int ink = 0;
  for (int y = kKeyCaptionRowHeight + 1; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) ink += shot.pixel(x, y) == qRgb(255, 255, 255);
  return ink;
}

}  // namespace

class LessonPlayerTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FrontPanelWindow> window_;
  std::unique_ptr<RecordingHost> host_;
  std::unique_ptr<QTemporaryDir> dir_;
  QString oldDir_;

  QString WriteLesson(const char* name, const QByteArray& text) {
    QFile file(dir_->filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write(text);
    return file.fileName();
  }

 private slots:
  void init() {
    ResetProgramState();
    dir_ = std::make_unique<QTemporaryDir>();
    // The movie file and any shot a lesson would write belong in the working directory.
    oldDir_ = QDir::currentPath();
    QDir::setCurrent(dir_->path());
    window_ = std::make_unique<FrontPanelWindow>(false);
    host_ = std::make_unique<RecordingHost>(*window_);
    SetHost(host_.get());
    window_->ShowCentred();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() {
    SetHost(nullptr);
    host_.reset();
    window_.reset();
    QDir::setCurrent(oldDir_);
    dir_.reset();
  }

  void theFileMenuOffersTheShippedLessons() {
    QMenu* file = window_->menuBar()->actions().first()->menu();
    QMenu* lessons = nullptr;
    for (QAction* a : file->actions())
      if (a->text() == QStringLiteral("&Lessons")) lessons = a->menu();
    QVERIFY(lessons != nullptr);
    QVERIFY(lessons->actions().contains(window_->LessonPlayAction()));
    QVERIFY(QDir(FrontPanelWindow::LessonsFolder())
                .entryList({QStringLiteral("*.script")})
                .contains(QStringLiteral("04-murray-fault-location.script")));
  }

  void aLessonPlaysItsKeysCaptionsAndScenarioOnRealTime() {
    const QByteArray healthy =
        (FrontPanelWindow::ExamplesFolder() + QStringLiteral("/healthy.toml")).toUtf8();
    QString lesson = WriteLesson(
        "first.script", "scenario " + healthy +
                            "\ncaption Press nothing: watch.\nkey POWER\nwait 300\nshot s.png\n"
                            "expect NOT ON ANY SCREEN\nnvdump nv.bin\ncaption Второй шаг\n"
                            "key ENTER\nwait 300\nscenario none\nwait 200\n");
    QVERIFY(window_->PlayLesson(lesson));
    LessonPlayer* player = window_->Lesson();
    QVERIFY(player->Playing());
    QVERIFY(window_->LessonPlayAction()->isChecked());
    QVERIFY(window_->CaptionsShown());
    QCOMPARE(window_->windowTitle(),
             QStringLiteral("Lesson first.script - Healthy cable - TRELAN  Demo"));
    QVERIFY(ActiveCableScenario() != nullptr);
    QCOMPARE(LessonCaptionShown().length, 21);
    // The panel's input is ignored while the lesson plays: only the lesson's POWER is queued.
    QTest::mouseClick(window_->Key(12), Qt::LeftButton);
    QTest::keyClick(window_.get(), Qt::Key_F12);
    QCOMPARE(DrainKeys(), std::vector<int>{0});
    QTRY_VERIFY_WITH_TIMEOUT(LessonCaptionShown().length == 10, 2000);
    QCOMPARE(int(LessonCaptionShown().columns[0]), 1);  // the Cyrillic letters
    window_->RefreshCaptions();
    QTRY_VERIFY(BandInk(window_->CaptionStrip()) > 0);
    QCOMPARE(DrainKeys(), std::vector<int>{12});
    QCOMPARE(player->Skipped(), 3);  // shot, expect and nvdump make no sense here
    QVERIFY(!QFile::exists(QStringLiteral("s.png")));
    // The end: the scenario line took the plant out, the caption goes, the keys are back.
    QTRY_VERIFY_WITH_TIMEOUT(!player->Playing(), 3000);
    QVERIFY(ActiveCableScenario() == nullptr);
    QCOMPARE(LessonCaptionShown().length, 0);
    QCOMPARE(window_->windowTitle(), QStringLiteral("TRELAN  Demo"));
    QVERIFY(!window_->LessonPlayAction()->isChecked());
    window_->RefreshCaptions();
    QCOMPARE(BandInk(window_->CaptionStrip()), 0);
    QTest::mouseClick(window_->Key(12), Qt::LeftButton);
    QCOMPARE(DrainKeys(), std::vector<int>{12});
  }

  void playAgainStopsTheLessonWhereItStands() {
    QString lesson = WriteLesson("long.script", "caption Long\nkey POWER\nwait 60000\nkey ENTER\n");
    QVERIFY(window_->PlayLesson(lesson));
    QVERIFY(!window_->PlayLesson(lesson));
    QVERIFY(!window_->Lesson()->Playing());
    QCOMPARE(LessonCaptionShown().length, 0);
    QCOMPARE(window_->windowTitle(), QStringLiteral("TRELAN  Demo"));
    QCOMPARE(DrainKeys(), std::vector<int>{0});
    // A movie started while a lesson plays ends the lesson.
    QFile movie(QStringLiteral("TRELANmv.dat"));
    QVERIFY(movie.open(QIODevice::WriteOnly));
    movie.write(QByteArray("\x00\x28\x00\x00\x00", 5));
    movie.close();
    QVERIFY(window_->PlayLesson(lesson));
    window_->RunCommand(kCommandMoviePlay);
    window_->Lesson()->Tick();
    QVERIFY(!window_->Lesson()->Playing());
    window_->RunCommand(kCommandMoviePlay);
  }

  void aLessonWithABadLineIsRefusedBeforeItStarts() {
    QString lesson = WriteLesson("bad.script", "key POWER\nwait 100\ncaption \xE4\xB8\xAD\n");
    QVERIFY(!window_->PlayLesson(lesson));
    QVERIFY(!window_->Lesson()->Playing());
    QVERIFY2(host_->boxes.back().startsWith(
                 QStringLiteral("Lesson|bad.script: line 3: caption: the fonts have no glyph")),
             qPrintable(host_->boxes.back()));
    QVERIFY(host_->boxes.back().endsWith(QStringLiteral("|E")));
    QCOMPARE(KeyQueueCount(), 0);  // nothing was played
    QVERIFY(!window_->PlayLesson(dir_->filePath(QStringLiteral("missing.script"))));
    QVERIFY(host_->boxes.back().contains(QStringLiteral("missing.script: cannot read")));
  }
};

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  LessonPlayerTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "lesson_player_test.moc"
