// front_panel_window.h: the main window "TRELAN  Demo": the face, the display, the seventeen
// keys, the menu bar and its commands, and the enlarged display. Leans on the device services.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "host/qt/display_view.h"
#include "host/qt/kiosk_session.h"

class CaptionStripView;
class FrontPanelAccessibility;
class KeyButton;
class LessonPlayer;
class QAction;
class QMenu;

// Menu command ids.
enum FrontPanelCommand : int {
  kCommandScenarioCheckAnswer = 81,
  kCommandScenarioReveal = 82,
  kCommandExportResults = 83,
  kCommandScenarioOpen = 84,
  kCommandScenarioNone = 85,
  kCommandMemoryOpen = 86,
  kCommandMemorySaveAs = 87,
  kCommandMemoryDefaults = 88,
  kCommandHighContrast = 89,
  kCommandCopy = 90,
  kCommandMovieDelete = 91,
  kCommandMoviePlay = 92,
  kCommandMovieRecord = 93,
  kCommandMovieExportGif = 94,
  kCommandShowCaptions = 95,
  kCommandShowPcKeys = 96,
  kCommandDisplay = 97,
  kCommandAbout = 98,
  kCommandExit = 99,
};

constexpr int kFaceClientWidth = 340;
constexpr int kFaceClientHeight = 500;

class FrontPanelWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Whole: the window is built complete here. PanelAfterShow: only what decides the window's
  // size and place is built here (the face, the menu bar's titles, the status bar); ShowCentred
  // maps the window and then adds the display, the keys and the menus' commands, before the
  // first picture. The program starts this way: the window appears sooner.
  enum class Build { Whole, PanelAfterShow };
  explicit FrontPanelWindow(bool developerMode, Build build = Build::Whole,
                            QWidget* parent = nullptr);
  ~FrontPanelWindow() override;

  bool DeveloperMode() const { return developerMode_; }
  KeyButton* Key(int key) const { return keys_[key]; }
  DisplayView* Display() const { return display_; }
  DisplayView* EnlargedDisplay() const { return enlarged_; }
  bool EnlargedDisplayOpen() const;
  // The menu action of a command id, or nullptr when the menu has none.
  QAction* CommandAction(int id) const;

  // Shows the window centred on the desktop, never above or left of its top-left corner;
  // on a desktop too small for the face the whole face is drawn smaller to fit, down to the
  // smallest face whose key legends are all readable. Completes a window built
  // PanelAfterShow once it is shown.
  void ShowCentred();
  // The size of the face against its 340 x 500 pixels: 1 unless the desktop is too small.
  double FaceScale() const { return faceScale_; }
  // Draws the face at this scale (ShowCentred picks it for the desktop).
  void ApplyFaceScale(double scale);
  // The title: a movie's far first key, the memory file in use, the program's name.
  void RefreshTitle();
  // A confirmation in the status bar for a while; the title follows the memory file.
  void ShowNote(const QString& text);
  // Converts the changed part of the page (in page pixels) through the palette and repaints
  // that part of the display windows; a change of the visible page repaints them whole.
  void RepaintDisplays(const QRect& changed = QRect(0, 0, 320, 240));
  // One period of the instrument's 50 ms timer passed (what waits for the drawing to settle).
  void InstrumentTicked();
  // True while something of the window counts those periods (an announcement waits).
  bool AwaitsTicks() const;
  // Runs a menu command; the ones that name a file ask for it in a dialog first.
  void RunCommand(int id);
  // Enables and checks the movie commands for the movie's state; notes a far first key.
  void UpdateMovieMenu();

  // Export as GIF: the program converts the current movie in a process of its own, so that
  // the instrument here runs on, from a snapshot of the memory as Play would start from it;
  // a box tells the outcome. False when one is still running.
  bool ExportMovieGif(const QString& gifPath, int scale);
  bool ExportRunning() const { return !exportProcess_.isNull(); }
  // File › Export stored results: the report (.html or .csv by the name's ending) made in a
  // process of its own from a snapshot of the memory; a box tells the outcome. False when an
  // export is still running.
  bool ExportStoredResults(const QString& path);
  // The program that converts (this program unless a test names it).
  void SetExportProgram(const QString& program) { exportProgram_ = program; }
  // The memory commands once their file is chosen.
  void OpenMemory(const QString& path);
  bool SaveMemoryAs(const QString& path);
  void StartFromFactoryDefaults();
  static QString AboutText();
  // The scenario commands: a file's cable in place of the demo readings (a refused file is
  // named in an error box and the scenario in use stays), or the demo readings again. The
  // title names the scenario; its notes come in a box.
  bool OpenScenario(const QString& path);
  // The title and notes of the scenario in use in a box, and its faults unless it hides them
  // (nothing without a scenario).
  void ShowScenarioNotes();
  // Check answer: the verdict on the trainee's wire (0 a, 1 b) and distance from the near end
  // in a box, with the faults once shown and the results stored on the scenario; Reveal: the
  // faults and the results. Without a scenario an error box says so.
  void CheckExerciseAnswer(int wire, double metres);
  void RevealExerciseFaults();
  void UseDemoReadings();
  // The folder of the shipped scenarios: installed beside the program, or the source tree's.
  static QString ExamplesFolder();

  // File › Lessons › Play…: the lesson (a runner script) plays on real time with the front
  // panel's input ignored, its captions on the strip, the title naming it; Play again while
  // it plays stops it. A lesson with a bad line is refused in an error box naming the line.
  // False when the lesson did not start (refused, or this call stopped one).
  bool PlayLesson(const QString& path);
  LessonPlayer* Lesson() const { return lesson_.get(); }
  QAction* LessonPlayAction() const { return lessonPlay_; }
  // The folder of the shipped lessons, beside the shipped scenarios.
  static QString LessonsFolder();

  // View › Show pressed keys: the caption strip below the face's display and below the
  // enlarged display, redrawn whenever the captions change.
  void SetCaptionsShown(bool shown);
  bool CaptionsShown() const { return page_.showCaptions; }
  CaptionStripView* CaptionStrip() const { return strip_; }
  // Draws the strip anew when the captions changed since it was last drawn.
  void RefreshCaptions();
  // View › Show PC keys: each key cap names its PC key in a corner.
  void SetPcKeysShown(bool shown);
  bool PcKeysShown() const { return pcKeysShown_; }

  // Kiosk: full screen on the window's screen, no menu or status bar, no dialogs; the key
  // movie loops, a visitor's first key or click hands over a freshly switched-on instrument,
  // idleMs without input brings the movie back. Ctrl+Alt+Q leaves. The clock (milliseconds)
  // is the desktop's monotonic one unless a test gives its own.
  void EnterKiosk(int64_t idleMs, std::function<int64_t()> clock = {});
  bool KioskMode() const { return kiosk_ != nullptr; }
  const KioskSession* Kiosk() const { return kiosk_.get(); }
  // One step of the kiosk's clock (a timer runs it every 100 ms).
  void KioskTick();

 signals:
  void Closed();
  // An Export as GIF has ended, its box shown.
  void ExportFinished(bool ok);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The Check answer dialog; false when cancelled or without a scenario (an error box).
  bool AskExerciseAnswer(int* wire, double* metres);
  // The page image, the display, the keys, the enlarged display, the menus' commands and the
  // accessibility.
  void BuildPanel();
  // The menu bar's own entries (they decide its height), and the commands in their menus.
  void BuildMenuBar();
  void BuildMenus();
  // The display and the keys placed on the face at its scale.
  void PlacePanel();
  void AddCommandShortcuts();
  void OnKeyReport(int key, int count);
  void ToggleEnlargedDisplay();
  void CopyDisplay();
  void ShowMovieNotice();
  // The height of the menu bar and the status bar together.
  int ChromeHeight();
  // Fits the body, the strip and the window to the face and the strip's state.
  void FitBody();
  // The enlarged display's size for a display of `client`, with the strip when shown.
  QSize EnlargedSize(QSize client) const;

  bool developerMode_;
  bool panelBuilt_ = false;
  PageImage page_;
  DisplayView* display_ = nullptr;
  DisplayView* enlarged_ = nullptr;
  KeyButton* keys_[17] = {};
  FrontPanelAccessibility* accessibility_ = nullptr;  // a child of the window
  QAction* commandActions_[kCommandExit - kCommandScenarioCheckAnswer + 1] = {};
  void StartExport(const QStringList& arguments, std::unique_ptr<QTemporaryDir> dir,
                   std::function<void(bool ok, const QString& errors)> report);
  QPointer<QProcess> exportProcess_;
  QString exportProgram_;
  std::unique_ptr<QTemporaryDir> exportDir_;  // the memory snapshot of a running export
  QWidget* face_ = nullptr;
  QWidget* body_ = nullptr;  // the face and the caption strip below it
  CaptionStripView* strip_ = nullptr;
  QTimer captionTimer_;  // every 50 ms while the strip is shown
  uint32_t captionsDrawn_ = 0;  // the captions' version the strip shows
  bool pcKeysShown_ = false;
  std::unique_ptr<KioskSession> kiosk_;
  std::unique_ptr<LessonPlayer> lesson_;
  QAction* lessonPlay_ = nullptr;
  // The menus the menu bar opens, filled by BuildMenus.
  QMenu* fileMenu_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  std::function<int64_t()> kioskClock_;
  QTimer kioskTimer_;
  void RunKioskAction(KioskSession::Action action);
  QSize enlargedClient_{640, 480};  // the enlarged display without the strip
  double faceScale_ = 1.0;
  // The front-panel key each PC key held down pressed, by scan code (or Qt key).
  QHash<quint32, int> pcKeysDown_;
  // The last PC key let go, which a press with its time stamp takes back (key -1: none).
  struct PcKeyRelease {
    quint32 id = 0;
    quint64 timestamp = 0;
    int key = -1;
  };
  PcKeyRelease lastRelease_;
  QTimer movieNotice_;         // once a second while a movie plays
  qint64 firstKeyDueMs_ = -1;  // desktop time of the far first key, -1 when not waiting
  QString movieNoticeText_;    // "Movie at 02:43:44" while it waits, else empty
};
