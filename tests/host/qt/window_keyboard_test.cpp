// The window without a mouse and for low vision: every menu command has a mnemonic in each
// of the window's languages, the display and movie commands a shortcut that works; View > High contrast redraws the face and
// caps in black, white and the accent colour with larger legends, the display as it was.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <memory>

#include "app/program_state.h"
#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/qt/front_panel_artwork.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/key_button.h"
#include "host/qt/qt_host.h"
#include "host/qt/window_language.h"

namespace {

// The mnemonic letter of a menu text ("E&xit": x), or 0.
QChar Mnemonic(const QString& text) {
  int at = text.indexOf('&');
  return at >= 0 && at + 1 < text.size() ? text[at + 1].toLower() : QChar();
}

// Every action of a menu and its submenus; each menu's mnemonics must differ.
void CollectActions(QMenu* menu, QList<QAction*>* actions, QStringList* faults) {
  QSet<QChar> letters;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    QChar letter = Mnemonic(action->text());
    if (letter.isNull() || letters.contains(letter))
      *faults << menu->title() + " > " + action->text();
    letters << letter;
    if (action->menu() != nullptr) CollectActions(action->menu(), actions, faults);
    else *actions << action;
  }
}

// A key cap painted alone, up or down, at twice its size.
QImage Cap(int key, bool down) {
  const FrontPanelKey& k = kFrontPanelKeys[key];
  QImage image(2 * k.width, 2 * k.height, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  painter.scale(2, 2);
  PaintKeyCap(painter, QRectF(0, 0, k.width, k.height), k, down);
  return image;
}

// The width of the legends' ink: columns inside the outline with a pixel unlike the cap's
// centre-left colour.
int InkWidth(const QImage& cap) {
  QRgb ground = cap.pixel(6, cap.height() / 2);
  int left = cap.width(), right = -1;
  for (int y = 8; y < cap.height() - 8; ++y) {
    for (int x = 8; x < cap.width() - 8; ++x) {
      QRgb p = cap.pixel(x, y);
      if (qAbs(qGray(p) - qGray(ground)) > 60) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return right - left + 1;
}

// On the mixing lines of black, white and the accent (what antialiasing makes of them).
bool OnHighContrastPalette(QRgb p) {
  int r = qRed(p), g = qGreen(p), b = qBlue(p);
  if (qAbs(r - g) <= 2 && qAbs(g - b) <= 2) return true;  // black to white
  QColor accent = QColor::fromRgb(kHighContrastAccent);
  // Accent to black: each channel the accent's times one factor.
  double t = r / double(accent.red());
  if (qAbs(g - t * accent.green()) <= 3 && qAbs(b - t * accent.blue()) <= 3) return true;
  // Accent to white: the rest of the way to 255 by one factor.
  double u = (255 - b) / double(255 - accent.blue());
  return qAbs(r - (255 - u * (255 - accent.red()))) <= 3 &&
         qAbs(g - (255 - u * (255 - accent.green()))) <= 3;
}

}  // namespace

class WindowKeyboardTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FrontPanelWindow> window_;
  std::unique_ptr<QtHost> host_;
  // The movie file is written in the working directory: a fresh one for each test.
  std::unique_ptr<QTemporaryDir> dir_;
  QString oldDir_;

 private slots:
  void init() {
    ResetProgramState();
    oldDir_ = QDir::currentPath();
    dir_ = std::make_unique<QTemporaryDir>();
    QDir::setCurrent(dir_->path());
    SetHighContrast(false);
    window_ = std::make_unique<FrontPanelWindow>(false);
    host_ = std::make_unique<QtHost>(*window_);
    SetHost(host_.get());
    window_->ShowCentred();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() {
    SetHost(nullptr);
    host_.reset();
    window_.reset();
    SetHighContrast(false);
    QDir::setCurrent(oldDir_);
    dir_.reset();
  }

  // In each of the window's languages, every menu's mnemonics differ.
  void everyCommandHasAMnemonic_data() {
    QTest::addColumn<QString>("language");
    for (const char* language : {"en", "de", "ru", "it"}) QTest::newRow(language) << language;
  }
  void everyCommandHasAMnemonic() {
    QFETCH(QString, language);
    QCOMPARE(InstallWindowLanguage(QLocale(language)), language != QStringLiteral("en"));
    SetHost(nullptr);
    host_.reset();
    window_ = std::make_unique<FrontPanelWindow>(true);  // with the developer's Copy
    host_ = std::make_unique<QtHost>(*window_);
    SetHost(host_.get());
    QList<QAction*> actions;
    QStringList faults;
    QSet<QChar> bar;
    QList<QMenuBar*> bars = window_->findChildren<QMenuBar*>();  // the bar and its corner
    for (QMenuBar* menuBar : bars) {
      for (QAction* top : menuBar->actions()) {
        QChar letter = Mnemonic(top->text());
        if (letter.isNull() || bar.contains(letter)) faults << top->text();
        bar << letter;
        if (top->menu() != nullptr) CollectActions(top->menu(), &actions, &faults);
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    // Every command of the window is in a menu.
    for (int id : {kCommandDisplay, kCommandMoviePlay, kCommandMovieRecord, kCommandMovieDelete,
                   kCommandMovieExportGif, kCommandMemoryOpen, kCommandMemorySaveAs,
                   kCommandMemoryDefaults, kCommandHighContrast, kCommandAbout, kCommandExit}) {
      QVERIFY2(actions.contains(window_->CommandAction(id)), qPrintable(QString::number(id)));
    }
    InstallWindowLanguage(QLocale(QLocale::English));
  }

  // The shortcuts: the enlarged display opens and closes by Ctrl+D, also from its own window;
  // Ctrl+R records and stops, Ctrl+H switches the contrast; none presses a front-panel key.
  void shortcutsRunTheCommands() {
    QTest::keyClick(window_.get(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(window_->EnlargedDisplayOpen());
    window_->EnlargedDisplay()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_->EnlargedDisplay()));
    QTest::keyClick(window_->EnlargedDisplay(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(!window_->EnlargedDisplayOpen());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QAction* record = window_->CommandAction(kCommandMovieRecord);
    QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(record->isChecked());
    QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!record->isChecked());
    QTest::keyClick(window_.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(HighContrast());
    QVERIFY(window_->CommandAction(kCommandHighContrast)->isChecked());
    QTest::keyClick(window_.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!HighContrast());
    QCOMPARE(KeyQueueCount(), 0);
    for (int id : {kCommandDisplay, kCommandMoviePlay, kCommandMovieRecord, kCommandMovieDelete,
                   kCommandMovieExportGif}) {
      QVERIFY(!window_->CommandAction(id)->shortcut().isEmpty());
    }
  }

  void highContrastCapsAndFace() {
    const int enter = FrontPanelKeyByName("ENTER"), pgup = FrontPanelKeyByName("PGUP");
    int normalWidth = InkWidth(Cap(enter, false));
    int normalSub = InkWidth(Cap(FrontPanelKeyByName("F2"), false));
    window_->CommandAction(kCommandHighContrast)->trigger();
    QVERIFY(HighContrast());
    // Larger legends.
    QVERIFY2(InkWidth(Cap(enter, false)) > normalWidth,
             qPrintable(QString("%1 vs %2").arg(InkWidth(Cap(enter, false))).arg(normalWidth)));
    QVERIFY(InkWidth(Cap(FrontPanelKeyByName("F2"), false)) > normalSub);
    // Every cap, up and down, and the face hold black, white and the accent only.
    for (int key = 0; key < kFrontPanelKeyCount; ++key) {
      for (bool down : {false, true}) {
        QImage cap = Cap(key, down);
        for (int y = 0; y < cap.height(); ++y) {
          for (int x = 0; x < cap.width(); ++x) {
            QRgb p = cap.pixel(x, y);
            QVERIFY2(OnHighContrastPalette(p), qPrintable(QString("key %1 (%2,%3) %4")
                                                              .arg(key).arg(x).arg(y)
                                                              .arg(p, 6, 16)));
          }
        }
      }
    }
    QImage face = window_->centralWidget()->grab().toImage();
    int accent = 0;
    for (int y = 0; y < face.height(); ++y) {
      for (int x = 0; x < face.width(); ++x) {
        if (window_->Display()->geometry().contains(x, y)) continue;  // the instrument's palette
        QRgb p = face.pixel(x, y);
        QVERIFY2(OnHighContrastPalette(p), qPrintable(QString("face (%1,%2)").arg(x).arg(y)));
        accent += p == (kHighContrastAccent | 0xff000000u);
      }
    }
    QVERIFY(accent > 0);  // the numeric legends, the pointers, POWER
    // The numeric legend of PG UP is in the accent colour.
    QImage cap = Cap(pgup, false);
    bool accented = false;
    for (int y = cap.height() / 2; y < cap.height(); ++y)
      for (int x = 0; x < cap.width(); ++x) accented |= cap.pixel(x, y) == (kHighContrastAccent | 0xff000000u);
    QVERIFY(accented);
    window_->CommandAction(kCommandHighContrast)->trigger();
    QVERIFY(!HighContrast());
    QVERIFY(!OnHighContrastPalette(Cap(enter, false).pixel(20, 8)));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  WindowKeyboardTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "window_keyboard_test.moc"
