// The front panel through Qt's accessibility API, as a screen reader sees it: the keys' names,
// shortcuts and press action, the display's text after POWER and ENTER, and the change events,
// with the instrument running on the window's host. Qt sends the events themselves only
// while an assistive technology listens; the announcements beside them are counted here.
#include "host/qt/accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/program_state.h"
#include "gfx/draw.h"
#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/key_button.h"
#include "host/qt/qt_host.h"

namespace {

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FrontPanelWindow> window_;
  std::unique_ptr<QtHost> host_;
  // The announcements made: of the display's text, of F1's name.
  int textEvents_ = 0;
  int f1Events_ = 0;

  QAccessibleInterface* KeyInterface(int key) {
    return QAccessible::queryAccessibleInterface(window_->Key(key));
  }
  QString DisplayText() {
    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(window_->Display());
    QAccessibleTextInterface* text = display->textInterface();
    return text->text(0, text->characterCount());
  }
  void Press(const char* name) {
    QAccessibleInterface* key = KeyInterface(FrontPanelKeyByName(name));
    key->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  }

  // Runs the instrument through one power cycle: each step waits until its condition holds,
  // then acts (the instrument stands still while a step runs); at the end, or after 20 s,
  // POWER switches off and the cycle returns.
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };
  QStringList RunSteps(std::vector<Step> steps) {
    QStringList failures;
    size_t next = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
      if (next < steps.size() && steps[next].ready()) {
        steps[next++].act();
      } else if (next < steps.size() && clock.elapsed() > 20000) {
        failures << QStringLiteral("step %1 never became ready").arg(next);
        next = steps.size();
      } else if (next == steps.size() && GetPowerState() == PowerState::On) {
        PutKey(KeyReportCode(FrontPanelKeyByName("POWER"), 1));
        next = steps.size() + 1;
      }
    });
    poll.start();
    RunPowerCycleOnce();
    return failures;
  }

 private slots:
  void init() {
    ResetProgramState();
    window_ = std::make_unique<FrontPanelWindow>(false);
    host_ = std::make_unique<QtHost>(*window_);
    SetHost(host_.get());
    window_->ShowCentred();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    auto* access = window_->findChild<FrontPanelAccessibility*>();
    QVERIFY(access != nullptr);
    QCOMPARE(FrontPanelAccessibility::Current(), access);
    textEvents_ = 0;
    f1Events_ = 0;
    connect(access, &FrontPanelAccessibility::DisplayTextAnnounced, this, [this] { ++textEvents_; });
    connect(access, &FrontPanelAccessibility::KeyNameAnnounced, this,
            [this](int key) { f1Events_ += key == 1; });
    host_->StartTimers();
    SetPowerState(PowerState::Off);
  }
  void cleanup() {
    host_->StopTimers();
    SetHost(nullptr);
    host_.reset();
    window_.reset();
  }

  void keysAreNamedButtonsWithTheirPcKeys() {
    struct Case {
      const char* key;
      const char* name;
      const char* description;
      QStringList shortcuts;
    };
    const Case cases[] = {
        {"POWER", "POWER", "POWER", {"F12"}},
        {"F1", "F1", "F1 / 1", {"F1", "1"}},
        {"F2", "F2", "F2 / 2 abc", {"F2", "2"}},
        {"F4", "F4", "F4", {"F4"}},
        {"PGUP", "PG UP / 4 ghi", "PG UP / 4 ghi", {"PgUp", "4"}},
        {"UP", "↑ / 5 jkl", "↑ / 5 jkl", {"Up", "5"}},
        {"HELP", "? / 8 tuv", "? / 8 tuv", {"8", "?"}},
        {"ENTER", "ENTER", "ENTER", {"Return"}},
        {"DEL", "DEL", "DEL", {"Backspace"}},
        {"PRINT", "PRINT SCREEN", "PRINT SCREEN", {"C"}},
        {"START", "START STOP", "START STOP", {"S"}},
    };
    for (const Case& c : cases) {
      QAccessibleInterface* key = KeyInterface(FrontPanelKeyByName(c.key));
      QVERIFY2(key != nullptr, c.key);
      QCOMPARE(key->role(), QAccessible::Button);
      QCOMPARE(key->text(QAccessible::Name), QString::fromUtf8(c.name));
      QCOMPARE(key->text(QAccessible::Description), QString::fromUtf8(c.description));
      QCOMPARE(key->text(QAccessible::Accelerator), c.shortcuts.join(", "));
      QAccessibleActionInterface* action = key->actionInterface();
      QVERIFY(action != nullptr);
      QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
      QCOMPARE(action->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
               c.shortcuts);
    }
    // All seventeen are reachable from the window, each once, with distinct names.
    QStringList names;
    QAccessibleInterface* face =
        QAccessible::queryAccessibleInterface(window_->Display()->parentWidget());
    for (int i = 0; i < face->childCount(); ++i) {
      if (face->child(i)->role() == QAccessible::Button) names << face->child(i)->text(QAccessible::Name);
    }
    names.removeDuplicates();
    QCOMPARE(names.size(), kFrontPanelKeyCount);
  }

  // The press action puts one key report into the queue, as a click does.
  void pressActionReportsOnce() {
    SetPowerState(PowerState::On);
    while (KeyQueueCount() > 0) GetKey();
    Press("ENTER");
    QCOMPARE(KeyQueueCount(), 1);
    QCOMPARE(GetKey(), FrontPanelKeyByName("ENTER"));
    QCOMPARE(window_->Key(FrontPanelKeyByName("ENTER"))->PressedState(), 0);
  }

  void displayReadsTheScreenAndSoftKeysFollowIt() {
    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(window_->Display());
    QVERIFY(display != nullptr);
    QVERIFY(display->textInterface() != nullptr);
    QCOMPARE(display->text(QAccessible::Name), QStringLiteral("Display"));
    QCOMPARE(DisplayText(), QString());  // dark
    QString mainMenu, nextScreen, f1Measuring, f1Later, f4Later;
    int f1NameEvents = 0;
    QStringList failures = RunSteps({
        {[] { return true; }, [this] { Press("POWER"); }},
        // The main menu, announced as a change of the display's text.
        {[this] {
           return DisplayText().contains("DEVICE STATUS") &&
                  textEvents_ > 0;
         },
         [&] {
           mainMenu = DisplayText();
           Press("ENTER");
         }},
        {[this] { return !DisplayText().contains("MAIN MENU") && DisplayText().contains("CAPACITANCE"); },
         [&] {
           nextScreen = DisplayText();
           Press("ENTER");  // AC-DC measurement
         }},
        {[&] {
           return KeyInterface(1)->text(QAccessible::Name) == "F1, SCALE" &&
                  f1Events_ > 0;
         },
         [&] {
           f1Measuring = KeyInterface(1)->text(QAccessible::Name);
           f1NameEvents = f1Events_;
           Press("F4");
         }},
        {[this] { return KeyInterface(1)->text(QAccessible::Name) == "F1, SAVE"; },
         [&] {
           f1Later = KeyInterface(1)->text(QAccessible::Name);
           f4Later = KeyInterface(4)->text(QAccessible::Name);
         }},
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));

    // The main menu top to bottom: the status bar's clock, the title, the items in order.
    QStringList lines = mainMenu.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 13, qPrintable(mainMenu));
    QVERIFY2(lines[0].startsWith("01/01/"), qPrintable(lines[0]));
    QCOMPARE(lines[1], QStringLiteral("MAIN MENU"));
    QCOMPARE(lines[2], QStringLiteral("CABLE PARAMETER TESTS"));
    QCOMPARE(lines[3], QStringLiteral("CABLE FAULT LOCATION"));
    QVERIFY(lines.indexOf("SETTINGS") < lines.indexOf("DEVICE STATUS"));
    QCOMPARE(lines.last(), QStringLiteral("CAL"));

    // ENTER: the next screen replaces the menu; its title comes first after the status bar.
    QVERIFY2(!nextScreen.contains("MAIN MENU"), qPrintable(nextScreen));
    QCOMPARE(nextScreen.split('\n')[1], QStringLiteral("CABLE PARAMETER TESTS"));
    QVERIFY(nextScreen.indexOf("DISTURBING VOLTAGE:") < nextScreen.indexOf("RESISTANCE:"));

    // The soft keys' names follow the labels on the display, with an event for each change.
    QCOMPARE(f1Measuring, QStringLiteral("F1, SCALE"));
    QVERIFY(f1NameEvents >= 1);
    QCOMPARE(f1Later, QStringLiteral("F1, SAVE"));
    QCOMPARE(f4Later, QStringLiteral("F4, VbE"));
    QVERIFY(f1Events_ > f1NameEvents);
  }

  // A meter draws its unchanged reading several times a second: text drawn again over the
  // same cells changes nothing shown and schedules no announcement; a changed text does, and
  // is announced.
  void onlyAChangeOfTheShownCellsIsAnnounced() {
    auto* access = window_->findChild<FrontPanelAccessibility*>();
    SetVisiblePage(0);
    SetPowerState(PowerState::On);
    auto draw = [](const char* text) {
      SetNormalColours();
      SetCursor(100, 100);
      DrawString(text);
    };
    draw("ABC");
    RunMessagePump();
    QTRY_VERIFY(access->ScreenText().contains("ABC") && textEvents_ == 1);
    QVERIFY(!access->AnnouncementDue());

    draw("ABC");
    QVERIFY(!access->AnnouncementDue());
    RunMessagePump();
    QVERIFY(!access->AnnouncementDue());

    draw("ABD");
    RunMessagePump();
    QTRY_COMPARE(textEvents_, 2);
    QVERIFY(access->ScreenText().contains("ABD"));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  AccessibilityTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "accessibility_test.moc"
