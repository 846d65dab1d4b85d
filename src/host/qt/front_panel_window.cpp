// front_panel_window.cpp: builds the main window, turns clicks and PC keys into host key
// codes, and carries out the menu commands. Leans on device_services, key_movie, the memory
// file, the scenario files and host.
#include "host/qt/front_panel_window.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/caption_strip.h"
#include "app/exercise.h"
#include "app/scenario_file.h"
#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/host.h"
#include "host/key_captions.h"
#include "host/key_movie.h"
#include "host/memory_file.h"
#include "host/qt/accessibility.h"
#include "host/qt/front_panel_artwork.h"
#include "host/qt/front_panel_icon.h"
#include "host/qt/key_button.h"
#include "host/qt/lesson_player.h"
#include "host/qt/qt_host.h"
#include "host/qt/window_placement.h"
#include "meas/cable_plant.h"

namespace {

constexpr int kDisplayX = 10;
constexpr int kDisplayY = 40;
// Room kept for a window's caption and frame where the window system has not told them yet.
constexpr int kCaptionReserve = 32;
constexpr int kFrameReserve = 8;
// A movie whose first key is further ahead than this says so in the title (ticks of 50 ms).
constexpr int32_t kFarFirstKeyTicks = 200;
// How long a confirmation stays in the status bar.
constexpr int kNoteMs = 8000;

QString MemoryFileFilter() {
  return QCoreApplication::translate("FrontPanelWindow", "Memory files (*.mem);;All files (*)");
}

// The frame the window system puts around a window, or room for one while it has not told.
WindowFrame FrameOf(const QWidget& window) {
  int width = window.frameGeometry().width() - window.geometry().width();
  int height = window.frameGeometry().height() - window.geometry().height();
  return {width > 0 ? width : kFrameReserve, height > 0 ? height : kCaptionReserve};
}

// The face behind the display and the keys, drawn at the window's face scale.
class FrontFace : public QWidget {
 public:
  explicit FrontFace(QWidget* parent) : QWidget(parent) {
    setFixedSize(kFaceClientWidth, kFaceClientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
  }
  void SetScale(double scale) {
    scale_ = scale;
    setFixedSize(qRound(kFaceClientWidth * scale), qRound(kFaceClientHeight * scale));
    update();
  }
  // Work the first picture does not need: run once, in the event loop's next pass after the
  // face was first painted (and so after that picture went to the screen).
  void AfterFirstPaint(std::function<void()> work) { afterFirstPaint_ = std::move(work); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.scale(scale_, scale_);
    PaintFrontFace(painter);
    if (afterFirstPaint_) QTimer::singleShot(0, this, std::exchange(afterFirstPaint_, {}));
  }

 private:
  double scale_ = 1.0;
  std::function<void()> afterFirstPaint_;
};

// A rectangle of the face's 340 x 500 pixels at the face scale, edges rounded alike so that
// neighbours stay neighbours.
QRect Scaled(int x, int y, int width, int height, double scale) {
  int left = qRound(x * scale), top = qRound(y * scale);
  return QRect(left, top, qRound((x + width) * scale) - left, qRound((y + height) * scale) - top);
}

// The key identity that a release shares with its press: the scan code where the platform
// has one, else the Qt key.
quint32 PcKeyIdentity(const QKeyEvent* event) {
  return event->nativeScanCode() != 0 ? event->nativeScanCode() | 0x80000000u
                                      : static_cast<quint32>(event->key());
}

PcKey PcKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_F1:
      return PcKey::F1;
    case Qt::Key_F2:
      return PcKey::F2;
    case Qt::Key_F3:
      return PcKey::F3;
    case Qt::Key_F4:
      return PcKey::F4;
    case Qt::Key_F12:
      return PcKey::F12;
    case Qt::Key_PageUp:
      return PcKey::PageUp;
    case Qt::Key_PageDown:
      return PcKey::PageDown;
    case Qt::Key_Up:
      return PcKey::Up;
    case Qt::Key_Down:
      return PcKey::Down;
    case Qt::Key_Left:
      return PcKey::Left;
    case Qt::Key_Right:
      return PcKey::Right;
    case Qt::Key_Escape:
      return PcKey::Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return PcKey::Return;
    case Qt::Key_Backspace:
      return PcKey::Backspace;
    case Qt::Key_C:
      return PcKey::LetterC;
    case Qt::Key_S:
      return PcKey::LetterS;
    default:
      return PcKey::None;
  }
}

// The front-panel key a PC key press stands for: its PC key, else its character.
int FrontPanelKeyOf(const QKeyEvent* event) {
  int key = FrontPanelKeyForPcKey(PcKeyOf(event->key()));
  if (key >= 0) return key;
  for (QChar ch : event->text()) {
    if (ch.unicode() > 0 && ch.unicode() < 128) {
      key = FrontPanelKeyForPcChar(static_cast<char>(ch.unicode()));
      if (key >= 0) return key;
    }
  }
  return -1;
}

QIcon BuildWindowIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addPixmap(QPixmap::fromImage(RenderInstrumentIcon(size)));
  }
  return icon;
}

}  // namespace

FrontPanelWindow::FrontPanelWindow(bool developerMode, Build build, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      developerMode_(developerMode) {
  setWindowTitle(tr("TRELAN  Demo"));
  setFocusPolicy(Qt::StrongFocus);

  body_ = new QWidget(this);
  auto* face = new FrontFace(body_);
  // The icon is drawn at seven sizes; the window system takes it once the window is up.
  face->AfterFirstPaint([this] { setWindowIcon(BuildWindowIcon()); });
  face_ = face;
  setCentralWidget(body_);
  page_.captions = QImage(kCaptionStripWidth, kCaptionStripHeight, QImage::Format_RGB32);
  page_.captions.fill(Qt::black);
  strip_ = new CaptionStripView(page_, body_);
  strip_->hide();
  captionTimer_.setInterval(50);
  connect(&captionTimer_, &QTimer::timeout, this, &FrontPanelWindow::RefreshCaptions);
  statusBar()->setSizeGripEnabled(false);
  BuildMenuBar();
  FitBody();
  movieNotice_.setInterval(1000);
  connect(&movieNotice_, &QTimer::timeout, this, &FrontPanelWindow::ShowMovieNotice);
  if (build == Build::Whole) BuildPanel();
}

void FrontPanelWindow::BuildPanel() {
  if (panelBuilt_) return;
  panelBuilt_ = true;
  // The page the display views show, black until the instrument draws: its first fill faults
  // in some 300 KB, which the window's size and place do not wait for.
  page_.image = QImage(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
  page_.image.fill(Qt::black);
  // The keys' and the display's accessible faces come from here: in place before they show.
  accessibility_ = new FrontPanelAccessibility(*this);
  int border = developerMode_ ? 1 : 0;
  display_ = new DisplayView(page_, border, face_);
  for (int k = 0; k < kFrontPanelKeyCount; ++k) {
    keys_[k] = new KeyButton(k, face_);
    connect(keys_[k], &KeyButton::Reported, this, &FrontPanelWindow::OnKeyReport);
  }
  PlacePanel();
  // Children of a window already shown show only when told; on a hidden window this only
  // keeps them shown with it.
  display_->show();
  for (KeyButton* key : keys_) key->show();

  enlarged_ = new DisplayView(page_, 0, this, true);
  enlarged_->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
  //: The caption of the window that shows the instrument's display enlarged.
  enlarged_->setWindowTitle(tr("Demo Display"));
  enlarged_->setFixedSize(2 * kScreenWidth, 2 * kScreenHeight);
  // A window manager gives the enlarged display the keyboard when it opens; the PC keys
  // press the front-panel keys there as here.
  enlarged_->installEventFilter(this);

  lesson_ = std::make_unique<LessonPlayer>();
  connect(lesson_.get(), &LessonPlayer::Changed, this, [this] {
    lessonPlay_->setChecked(lesson_->Playing());
    RefreshTitle();
  });
  BuildMenus();
}

void FrontPanelWindow::PlacePanel() {
  int border = display_->Border();
  QRect shown = Scaled(kDisplayX, kDisplayY, kScreenWidth, kScreenHeight, faceScale_);
  display_->setGeometry(shown.adjusted(-border, -border, border, border));
  for (int k = 0; k < kFrontPanelKeyCount; ++k) {
    const FrontPanelKey& key = kFrontPanelKeys[k];
    keys_[k]->setGeometry(Scaled(key.x, key.y, key.width, key.height, faceScale_));
    keys_[k]->SetFaceScale(faceScale_);
  }
}

FrontPanelWindow::~FrontPanelWindow() = default;

// The commands' shortcuts beside the menus' mnemonics, from either window: with Ctrl, so that
// no PC key of the front panel is taken.
void FrontPanelWindow::AddCommandShortcuts() {
  const struct {
    int id;
    QKeySequence keys;
  } shortcuts[] = {
      {kCommandDisplay, QKeySequence(Qt::CTRL | Qt::Key_D)},
      {kCommandMoviePlay, QKeySequence(Qt::CTRL | Qt::Key_P)},
      {kCommandMovieRecord, QKeySequence(Qt::CTRL | Qt::Key_R)},
      {kCommandMovieDelete, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
      {kCommandMovieExportGif, QKeySequence(Qt::CTRL | Qt::Key_G)},
      {kCommandMemoryOpen, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {kCommandMemorySaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {kCommandHighContrast, QKeySequence(Qt::CTRL | Qt::Key_H)},
      {kCommandExit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
  };
  for (const auto& s : shortcuts) {
    QAction* action = CommandAction(s.id);
    action->setShortcut(s.keys);
    action->setShortcutContext(Qt::ApplicationShortcut);
    // The enlarged display is a window of its own: the shortcuts work there too.
    enlarged_->addAction(action);
  }
}

void FrontPanelWindow::BuildMenuBar() {
  // The menu bar stays in the window, under the face's title as the window's layout has it,
  // also on a desktop with a global menu bar; nor does the start ask the session bus for one
  // (milliseconds before the window can appear).
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QMenuBar* bar = menuBar();
  fileMenu_ = bar->addMenu(tr("&File"));
  viewMenu_ = bar->addMenu(tr("&View"));
  if (developerMode_) {
    QAction* copy = //: Developer command: copies the display's picture to the clipboard.
    bar->addAction(tr("&Copy"));
    connect(copy, &QAction::triggered, this, [this] { RunCommand(kCommandCopy); });
    commandActions_[kCommandCopy - kCommandScenarioCheckAnswer] = copy;
  }
  // The help menu sits at the right end of the bar.
  auto* right = new QMenuBar(bar);
  helpMenu_ = right->addMenu(tr("&Help"));
  bar->setCornerWidget(right, Qt::TopRightCorner);
}

void FrontPanelWindow::BuildMenus() {
  auto add = [this](QMenu* menu, const QString& text, int id) {
    QAction* action = menu->addAction(text);
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    commandActions_[id - kCommandScenarioCheckAnswer] = action;
    return action;
  };
  QMenu* file = fileMenu_;
  //: File menu: opens the enlarged view of the instrument's screen (not a monitor setting).
  add(file, tr("&Display"), kCommandDisplay);
  QMenu* movie = //: A key movie: a recording of the keys pressed, played back on the instrument.
  file->addMenu(tr("&Movie"));
  // The movie file may come or go outside the program.
  connect(movie, &QMenu::aboutToShow, this, &FrontPanelWindow::UpdateMovieMenu);
  //: Movie menu: play the recorded keys back (a command, not a game).
  add(movie, tr("&Play"), kCommandMoviePlay)->setCheckable(true);
  //: Movie menu: record the keys pressed from now on (a command; not a stored record).
  add(movie, tr("&Record"), kCommandMovieRecord)->setCheckable(true);
  //: Movie menu: delete the movie file.
  add(movie, tr("&Delete"), kCommandMovieDelete);
  movie->addSeparator();
  add(movie, tr("&Export as GIF..."), kCommandMovieExportGif);
  QMenu* memory = //: The instrument's memory: its stored results, setups and settings, kept in a file.
  file->addMenu(tr("M&emory"));
  //: Memory menu: open a memory file.
  add(memory, tr("&Open..."), kCommandMemoryOpen);
  add(memory, tr("&Save as..."), kCommandMemorySaveAs);
  add(memory, tr("Start from &factory defaults"), kCommandMemoryDefaults);
  QMenu* scenario = //: A cable scenario: a file describing the simulated cable plant the instrument measures.
  file->addMenu(tr("&Scenario"));
  //: Scenario menu: open a cable scenario file.
  add(scenario, tr("&Open..."), kCommandScenarioOpen);
  QMenu* examples = //: Scenario menu: the cable scenarios shipped with the program.
  scenario->addMenu(tr("&Examples"));
  const QDir folder(ExamplesFolder());
  // Each example carries a digit or letter of its own, for the keyboard.
  const QString keys = QStringLiteral("123456789abcdefghijklmnopqrstuvwxyz");
  int shown = 0;
  for (const QString& name : folder.entryList({QStringLiteral("*.toml")}, QDir::Files,
                                              QDir::Name)) {
    QString path = folder.filePath(name);
    QString label = QFileInfo(name).completeBaseName();
    if (shown < keys.size()) label = QStringLiteral("&") + keys[shown] + QStringLiteral(" ") + label;
    ++shown;
    QAction* example = examples->addAction(label);
    connect(example, &QAction::triggered, this, [this, path] { OpenScenario(path); });
  }
  examples->setEnabled(!examples->isEmpty());
  //: Scenario menu: measure the built-in demonstration readings instead of a scenario.
  add(scenario, tr("&Demo readings"), kCommandScenarioNone);
  scenario->addSeparator();
  //: Scenario menu: the trainee gives the faulty wire and the distance of a hidden exercise.
  add(scenario, tr("Check &answer..."), kCommandScenarioCheckAnswer);
  //: Scenario menu: show the faults of a hidden exercise.
  add(scenario, tr("&Reveal"), kCommandScenarioReveal);
  // The exercise needs a scenario in use.
  connect(scenario, &QMenu::aboutToShow, this, [this] {
    const bool on = ActiveCableScenario() != nullptr;
    CommandAction(kCommandScenarioCheckAnswer)->setEnabled(on);
    CommandAction(kCommandScenarioReveal)->setEnabled(on);
  });
  //: File menu: timed scripts with captions that play in the window.
  QMenu* lessons = file->addMenu(tr("&Lessons"));
  //: Lessons menu: choose a lesson and play it; again stops it.
  lessonPlay_ = lessons->addAction(tr("&Play..."));
  lessonPlay_->setCheckable(true);
  connect(lessonPlay_, &QAction::triggered, this, [this] {
    if (lesson_->Playing()) {
      PlayLesson(QString());  // Play again stops
      return;
    }
    lessonPlay_->setChecked(false);
    QString path = QFileDialog::getOpenFileName(this, tr("Play a lesson"), LessonsFolder(),
                                                tr("Lessons (*.script);;All files (*)"));
    if (!path.isEmpty()) PlayLesson(path);
  });
  //: The measurement results stored in the instrument's memory, written as a report.
  add(file, tr("Export stored &results..."), kCommandExportResults);
  file->addSeparator();
  add(file, tr("E&xit"), kCommandExit);
  QMenu* view = viewMenu_;
  //: View menu: a strip under the panel names each front-panel key as it is pressed.
  add(view, tr("Show &pressed keys"), kCommandShowCaptions)->setCheckable(true);
  //: View menu: shows on each front-panel key the computer keyboard key that presses it.
  add(view, tr("Show P&C keys"), kCommandShowPcKeys)->setCheckable(true);
  add(view, tr("&High contrast"), kCommandHighContrast)->setCheckable(true);
  AddCommandShortcuts();
  add(helpMenu_, tr("&About"), kCommandAbout);
}

QAction* FrontPanelWindow::CommandAction(int id) const {
  if (id < kCommandScenarioCheckAnswer || id > kCommandExit) return nullptr;
  return commandActions_[id - kCommandScenarioCheckAnswer];
}

int FrontPanelWindow::ChromeHeight() {
  return menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
}

void FrontPanelWindow::ShowCentred() {
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // The face is drawn smaller when the window with its caption, menu bar and status bar would
  // not fit on the desktop (a small desktop or a large scale factor).
  auto place = [this, screen, desk] {
    WindowFrame frame = FrameOf(*this);
    double dpr = screen ? screen->devicePixelRatio() : 1.0;
    const int chrome = ChromeHeight();
    double scale = FittingFaceScale(desk, frame, chrome, 0.0);
    // Only a face drawn smaller needs its smallest legible size, which measures the legends.
    if (scale < 1.0) scale = FittingFaceScale(desk, frame, chrome, SmallestLegibleFaceScale(dpr));
    if (scale != faceScale_) ApplyFaceScale(scale);
    QRect outer = frameGeometry();
    QPoint at(std::max(desk.left(), desk.left() + (desk.width() - outer.width()) / 2),
              std::max(desk.top(), desk.top() + (desk.height() - outer.height()) / 2));
    if (pos() != at) move(at);
  };
  // Placed before it is mapped, with room for a frame the window system has not told yet, the
  // window appears where it stays; only a frame known once it is shown can move it again.
  place();
  show();
  // What the window's size and place do not depend on comes after it is mapped, before its
  // first picture.
  BuildPanel();
  place();
  activateWindow();
  setFocus();
}

void FrontPanelWindow::ApplyFaceScale(double scale) {
  faceScale_ = scale;
  static_cast<FrontFace*>(face_)->SetScale(scale);
  if (panelBuilt_) PlacePanel();
  FitBody();
}

void FrontPanelWindow::FitBody() {
  int stripHeight = 0;
  if (page_.showCaptions) {
    strip_->Fit(face_->width(), display_->width() - 2 * display_->Border());
    strip_->move(0, face_->height());
    stripHeight = strip_->height();
  }
  strip_->setVisible(page_.showCaptions);
  body_->setFixedSize(face_->width(), face_->height() + stripHeight);
  setFixedSize(body_->width(), body_->height() + ChromeHeight());
}

QSize FrontPanelWindow::EnlargedSize(QSize client) const {
  if (!page_.showCaptions) return client;
  return QSize(client.width(), client.height() + DisplayView::StripHeightFor(client.width()));
}

void FrontPanelWindow::SetCaptionsShown(bool shown) {
  page_.showCaptions = shown;
  CommandAction(kCommandShowCaptions)->setChecked(shown);
  captionsDrawn_ = KeyCaptionsVersion() - 1;
  RefreshCaptions();
  if (shown)
    captionTimer_.start();
  else
    captionTimer_.stop();
  FitBody();
  // The enlarged display keeps its display's size and grows or loses the strip below it.
  enlarged_->setFixedSize(EnlargedSize(enlargedClient_));
  enlarged_->update();
}

void FrontPanelWindow::RefreshCaptions() {
  if (!page_.showCaptions || KeyCaptionsVersion() == captionsDrawn_) return;
  captionsDrawn_ = KeyCaptionsVersion();
  std::vector<uint8_t> rgb(size_t(kCaptionStripWidth) * kCaptionStripHeight * 3);
  CaptionStripToRgb(1, rgb.data());
  for (int y = 0; y < kCaptionStripHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(page_.captions.scanLine(y));
    const uint8_t* p = &rgb[size_t(y) * kCaptionStripWidth * 3];
    for (int x = 0; x < kCaptionStripWidth; ++x) line[x] = qRgb(p[3 * x], p[3 * x + 1], p[3 * x + 2]);
  }
  strip_->update();
  if (EnlargedDisplayOpen()) enlarged_->update();
}

void FrontPanelWindow::EnterKiosk(int64_t idleMs, std::function<int64_t()> clock) {
  if (!clock) {
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    clock = [elapsed] { return int64_t(elapsed->elapsed()); };
  }
  kioskClock_ = std::move(clock);
  kiosk_ = std::make_unique<KioskSession>(idleMs);
  menuBar()->hide();
  statusBar()->hide();
  setContextMenuPolicy(Qt::NoContextMenu);
  FitBody();
  // Full screen on the screen the window is on; the face stays at its size in the middle.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setStyleSheet(QStringLiteral("QMainWindow { background: black; }"));
  showFullScreen();
  qApp->installEventFilter(this);
  connect(&kioskTimer_, &QTimer::timeout, this, &FrontPanelWindow::KioskTick);
  kioskTimer_.start(100);
  RunKioskAction(kiosk_->Start());
}

void FrontPanelWindow::KioskTick() {
  if (kiosk_) RunKioskAction(kiosk_->Tick(kioskClock_(), GetPowerState() == PowerState::Off));
}

void FrontPanelWindow::RunKioskAction(KioskSession::Action action) {
  switch (action) {
    case KioskSession::Action::None:
      break;
    case KioskSession::Action::PlayMovie:
      // Play switches the instrument off and starts the movie from its beginning.
      if (!IsMoviePlaying()) MoviePlayCommand();
      break;
    case KioskSession::Action::StopMovie:
      // Stopping the movie switches the instrument off as well.
      if (IsMoviePlaying())
        MoviePlayCommand();
      else if (GetPowerState() == PowerState::On)
        PutKey(0);
      break;
    case KioskSession::Action::PowerOn:
      PutKey(0);
      break;
  }
  UpdateMovieMenu();
}

void FrontPanelWindow::SetPcKeysShown(bool shown) {
  pcKeysShown_ = shown;
  CommandAction(kCommandShowPcKeys)->setChecked(shown);
  for (KeyButton* key : keys_) key->SetPcKeyShown(shown);
}

bool FrontPanelWindow::EnlargedDisplayOpen() const {
  return enlarged_->isVisible();
}

void FrontPanelWindow::InstrumentTicked() {
  accessibility_->InstrumentTicked();
}

bool FrontPanelWindow::AwaitsTicks() const {
  return accessibility_->AnnouncementDue();
}

void FrontPanelWindow::RepaintDisplays(const QRect& changed) {
  bool lit = VisiblePage() == 0;
  QRect page(0, 0, kScreenWidth, kScreenHeight);
  // Going dark or lit changes every pixel shown.
  QRect part = lit != page_.lit ? page : changed.intersected(page);
  page_.lit = lit;
  if (part.isEmpty()) return;
  accessibility_->DisplayChanged(part);
  if (page_.lit) ShowPageCells(page_, FrameCells(), part);
  // Each view shows the page stretched over its inner rectangle; the pixels covering the
  // changed cells are repainted, one more on each side for the rounding.
  for (DisplayView* view : {display_, enlarged_}) {
    if (view == enlarged_ && !EnlargedDisplayOpen()) continue;
    QRect inner = view->DisplayRect();
    double sx = double(inner.width()) / kScreenWidth, sy = double(inner.height()) / kScreenHeight;
    QRect area(int(std::floor(part.left() * sx)) - 1, int(std::floor(part.top() * sy)) - 1,
               int(std::ceil(part.width() * sx)) + 3, int(std::ceil(part.height() * sy)) + 3);
    view->update(area.translated(inner.topLeft()).intersected(inner));
  }
}

void FrontPanelWindow::OnKeyReport(int key, int count) {
  if (lesson_ && lesson_->Playing()) return;  // the lesson has the keys
  ReportFrontPanelKey(key, count);
}

// A PC key presses its front-panel key as a click does: one press, the window's own repeat
// timer while it is held (the window system's auto-repeat is ignored), up on release.
// The window system repeats a held key as a release and a press with one time stamp; Qt
// marks such a pair as an auto-repeat only when the press has already arrived as the release
// is handled, so now and then the pair comes as a plain release and press. That press takes
// the release back: the key stays held with its count and repeat timing.
void FrontPanelWindow::keyPressEvent(QKeyEvent* event) {
  event->accept();
  quint32 id = PcKeyIdentity(event);
  if (lastRelease_.key >= 0 && lastRelease_.id == id &&
      (event->isAutoRepeat() ||
       (event->timestamp() != 0 && event->timestamp() == lastRelease_.timestamp))) {
    int key = lastRelease_.key;
    lastRelease_.key = -1;
    if (keys_[key]->ResumeBy(KeyButton::kPcKey)) {
      pcKeysDown_.insert(id, key);
      return;
    }
  }
  if (event->isAutoRepeat()) return;
  lastRelease_.key = -1;
  int key = FrontPanelKeyOf(event);
  if (key < 0) return;
  auto held = pcKeysDown_.find(id);
  if (held != pcKeysDown_.end()) keys_[held.value()]->ReleaseBy(KeyButton::kPcKey);
  pcKeysDown_.insert(id, key);
  keys_[key]->PressBy(KeyButton::kPcKey);
}

void FrontPanelWindow::keyReleaseEvent(QKeyEvent* event) {
  event->accept();
  if (event->isAutoRepeat()) return;
  quint32 id = PcKeyIdentity(event);
  auto held = pcKeysDown_.find(id);
  if (held == pcKeysDown_.end()) return;
  int key = held.value();
  pcKeysDown_.erase(held);
  lastRelease_ = {id, event->timestamp(), key};
  // Another PC key may still hold the same front-panel key ('8' and '?').
  for (int other : pcKeysDown_) {
    if (other == key) return;
  }
  keys_[key]->ReleaseBy(KeyButton::kPcKey);
}

bool FrontPanelWindow::eventFilter(QObject* watched, QEvent* event) {
  if (kiosk_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress ||
                 event->type() == QEvent::TouchBegin)) {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier;
      if (key->key() == Qt::Key_Q && (key->modifiers() & chord) == chord) {
        close();
        return true;
      }
      if (key->isAutoRepeat()) return kiosk_->CurrentPhase() != KioskSession::Phase::Visitor;
    }
    bool visitor = kiosk_->CurrentPhase() == KioskSession::Phase::Visitor;
    RunKioskAction(kiosk_->Input(kioskClock_()));
    // The input that wakes the kiosk, and any until the instrument is the visitor's, goes no
    // further.
    if (!visitor) return true;
  }
  if (watched == enlarged_ && event->type() == QEvent::KeyPress) {
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  if (watched == enlarged_ && event->type() == QEvent::KeyRelease) {
    keyReleaseEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void FrontPanelWindow::closeEvent(QCloseEvent* event) {
  // The exit writes the memory file; when that fails the user decides whether the changes
  // since its last write may go.
  // Leaving switches the instrument off as POWER does before the file is written.
  if (!SaveMemoryFileAtExit() && !KioskMode() &&
      !CurrentHost().AskYesNo(
          tr("Warning").toUtf8().constData(),
          tr("The instrument's memory could not be written to its file. Exit all the same "
             "and lose what changed since it was last written?")
              .toUtf8()
              .constData())) {
    event->ignore();
    return;
  }
  enlarged_->hide();
  event->accept();
  emit Closed();
}

void FrontPanelWindow::RunCommand(int id) {
  switch (id) {
    case kCommandDisplay:
      ToggleEnlargedDisplay();
      break;
    case kCommandCopy:
      if (developerMode_) CopyDisplay();
      break;
    case kCommandHighContrast:
      SetHighContrast(CommandAction(id)->isChecked());
      face_->update();
      for (KeyButton* key : keys_) key->update();
      break;
    case kCommandMoviePlay:
      MoviePlayCommand();
      break;
    case kCommandMovieRecord:
      MovieRecordCommand();
      break;
    case kCommandMovieDelete:
      // Without a movie file there is nothing to delete or export.
      UpdateMovieMenu();
      if (CommandAction(id)->isEnabled()) MovieDeleteCommand();
      break;
    case kCommandMovieExportGif: {
      UpdateMovieMenu();
      if (!CommandAction(id)->isEnabled()) break;
      QString path = QFileDialog::getSaveFileName(this, tr("Export the movie as GIF"),
                                                  QStringLiteral("TRELANmv.gif"),
                                                  tr("GIF pictures (*.gif)"));
      if (path.isEmpty()) break;
      bool ok = false;
      int scale = QInputDialog::getInt(this, tr("Export the movie as GIF"),
                                       //: How many times larger than the display the GIF is.
                                       tr("Enlargement (1 to 4):"), 2, 1, 4, 1, &ok);
      if (ok) ExportMovieGif(path, scale);
      break;
    }
    case kCommandMemoryOpen: {
      QString path = QFileDialog::getOpenFileName(this, tr("Open a memory file"),
                                                  QString(), MemoryFileFilter());
      if (!path.isEmpty()) OpenMemory(path);
      break;
    }
    case kCommandMemorySaveAs: {
      QString path =
          QFileDialog::getSaveFileName(this, tr("Save the memory as"),
                                       QStringLiteral("trelan-memory.mem"), MemoryFileFilter());
      if (!path.isEmpty()) SaveMemoryAs(path);
      break;
    }
    case kCommandMemoryDefaults:
      StartFromFactoryDefaults();
      break;
    case kCommandScenarioOpen: {
      QString path = QFileDialog::getOpenFileName(this, tr("Open a cable scenario"),
                                                  ExamplesFolder(),
                                                  tr("Cable scenarios (*.toml);;All files (*)"));
      if (!path.isEmpty()) OpenScenario(path);
      break;
    }
    case kCommandScenarioNone:
      UseDemoReadings();
      break;
    case kCommandScenarioCheckAnswer: {
      int wire = 0;
      double metres = 0;
      if (AskExerciseAnswer(&wire, &metres)) CheckExerciseAnswer(wire, metres);
      break;
    }
    case kCommandScenarioReveal:
      RevealExerciseFaults();
      break;
    case kCommandExportResults: {
      if (!exportProcess_.isNull()) break;
      QString path = QFileDialog::getSaveFileName(
          this, tr("Export stored results"), QStringLiteral("trelan-results.html"),
          //: File types: an HTML report with the pages of the stored results, or a CSV table.
          tr("Report with the pages (*.html);;Table (*.csv)"));
      if (path.isEmpty()) break;
      // The report's kind follows the name's ending; a name without one gets the HTML's.
      if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) &&
          !path.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive) &&
          !path.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive))
        path += QStringLiteral(".html");
      ExportStoredResults(path);
      break;
    }
    case kCommandExit:
      close();
      break;
    case kCommandShowCaptions:
      SetCaptionsShown(!CaptionsShown());
      break;
    case kCommandShowPcKeys:
      SetPcKeysShown(!PcKeysShown());
      break;
    case kCommandAbout:
      CurrentHost().Inform(tr("About").toUtf8().constData(), AboutText().toUtf8().constData(), false);
      break;
    default:
      break;
  }
  UpdateMovieMenu();
}

void FrontPanelWindow::UpdateMovieMenu() {
  MovieState state = GetMovieState();
  QAction* play = CommandAction(kCommandMoviePlay);
  QAction* record = CommandAction(kCommandMovieRecord);
  QAction* remove = CommandAction(kCommandMovieDelete);
  bool haveMovie = QFileInfo(QString::fromStdString(MovieFile())).isFile();
  // A movie being recorded is not whole yet; one conversion runs at a time.
  CommandAction(kCommandMovieExportGif)
      ->setEnabled(haveMovie && state != MovieState::Recording && exportProcess_.isNull());
  CommandAction(kCommandExportResults)->setEnabled(exportProcess_.isNull());
  play->setChecked(state == MovieState::Playing);
  record->setChecked(state == MovieState::Recording);
  // Commands that would do nothing in this state are shown disabled.
  play->setEnabled(state != MovieState::Recording);
  record->setEnabled(state != MovieState::Playing);
  remove->setEnabled(haveMovie && state == MovieState::Idle);
  if (state == MovieState::Playing) {
    if (!movieNotice_.isActive()) movieNotice_.start();
  } else {
    movieNotice_.stop();
  }
  ShowMovieNotice();
}

// A movie whose first key lies far ahead plays a dark display: the title says when the movie
// begins, short enough for the caption of the narrow window (the date only when not today).
void FrontPanelWindow::ShowMovieNotice() {
  int32_t ticksLeft = 0;
  if (!MovieWaitingForFirstKey(&ticksLeft) || ticksLeft <= kFarFirstKeyTicks) {
    firstKeyDueMs_ = -1;
    movieNoticeText_.clear();
  } else {
    if (firstKeyDueMs_ < 0)
      firstKeyDueMs_ = QDateTime::currentMSecsSinceEpoch() + qint64(ticksLeft) * 50;
    QDateTime due = QDateTime::fromMSecsSinceEpoch(firstKeyDueMs_);
    bool today = due.date() == QDate::currentDate();
    //: The window's caption while a key movie waits for its first key: the time it begins.
    movieNoticeText_ = tr("Movie at %1")
                           .arg(due.toString(today ? QStringLiteral("hh:mm:ss")
                                                   : QStringLiteral("dd/MM hh:mm:ss")));
  }
  RefreshTitle();
}

// What is particular to this run comes first, where the narrow window's caption still shows
// it; the program's name gives way to the memory file while a movie waits. A scenario goes
// before the memory file.
void FrontPanelWindow::RefreshTitle() {
  QString file = MemoryFileInUse()
                     ? QFileInfo(QString::fromStdString(MemoryFileInUsePath())).fileName()
                     : QString();
  if (const CableScenario* scenario = ActiveCableScenario()) {
    const QString name = scenario->title[0] != 0 ? QString::fromUtf8(scenario->title)
                                                 : tr("Scenario");
    file = file.isEmpty() ? name : name + QStringLiteral(" - ") + file;
  }
  if (lesson_ && lesson_->Playing()) {
    //: The window's caption while a lesson plays: "Lesson" and the lesson's name.
    const QString name = tr("Lesson %1").arg(lesson_->Name());
    file = file.isEmpty() ? name : name + QStringLiteral(" - ") + file;
  }
  //: The program's name in the window's caption.
  const QString program = tr("TRELAN  Demo");
  QString title = file.isEmpty() ? program : file + QStringLiteral(" - ") + program;
  if (!movieNoticeText_.isEmpty())
    title = movieNoticeText_ + QStringLiteral(" - ") + (file.isEmpty() ? program : file);
  if (windowTitle() != title) setWindowTitle(title);
}

void FrontPanelWindow::ShowNote(const QString& text) {
  statusBar()->showMessage(text, kNoteMs);
  RefreshTitle();
}

void FrontPanelWindow::ToggleEnlargedDisplay() {
  if (EnlargedDisplayOpen()) {
    enlarged_->hide();
    return;
  }
  QScreen* screen = this->screen();
  QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  WindowFrame frame = FrameOf(*this);
  // Twice the display, or smaller in whole device pixels where the two would not fit side by
  // side; the enlarged display never covers the main window.
  EnlargedPlacement place = PlaceEnlargedDisplay(desk, frame, frameGeometry().size(),
                                                 screen ? screen->devicePixelRatio() : 1.0);
  enlargedClient_ = place.client;
  enlarged_->setFixedSize(EnlargedSize(place.client));
  move(place.mainAt);
  enlarged_->move(place.displayAt);
  enlarged_->show();
  enlarged_->update();
}

void FrontPanelWindow::CopyDisplay() {
  // The display's screen rectangle with its border, clipped to the desktop.
  QRect global(display_->mapToGlobal(QPoint(0, 0)), display_->size());
  QScreen* screen = display_->screen();
  QRect visible = screen ? global.intersected(screen->geometry()) : global;
  if (visible.isEmpty()) return;
  QPixmap shot = display_->grab(QRect(visible.topLeft() - global.topLeft(), visible.size()));
  QGuiApplication::clipboard()->setImage(shot.toImage());
}

QString FrontPanelWindow::AboutText() {
  //: The About box; %1 is the version. The maker's name and address stay as they are.
  return tr("TRELAN\n\n"
            "Fault Locator Bridge\n\n"
            "Demo program\n\n"
            "Version: %1\n\n"
            "TRELAN Test Instruments\n"
            "Demonstration Department\n"
            "12 Junction Row, Cableton\n"
            "demo@trelan.example")
      .arg(QStringLiteral(TRELAN_VERSION));
}

bool FrontPanelWindow::ExportMovieGif(const QString& gifPath, int scale) {
  if (!exportProcess_.isNull()) return false;
  // The conversion plays from the memory Play would start from, through a file of its own
  // that it only reads.
  auto dir = std::make_unique<QTemporaryDir>();
  QString memory = dir->filePath(QStringLiteral("snapshot.mem"));
  std::string why;
  if (!dir->isValid() || !WriteMemorySnapshot(memory.toStdString(), &why)) {
    if (why.empty()) why = dir->errorString().toStdString();
    QString text = tr("The movie could not be exported: the instrument's memory could not be "
                      "handed over: %1")
                       .arg(QString::fromStdString(why));
    CurrentHost().Inform(tr("Export as GIF").toUtf8().constData(), text.toUtf8().constData(), true);
    emit ExportFinished(false);
    return true;
  }
  // The conversion starts as this window did: the desktop's language and time.
  LocalTime t = DesktopLocalTime();
  QString clock = QString::asprintf("%02d/%02d/%04d-%02d:%02d:%02d", t.day, t.month, t.year, t.hour,
                                    t.minute, t.second);
  QStringList arguments{QStringLiteral("--movie-to-gif"),
                        QString::fromStdString(MovieFile()),
                        gifPath,
                        QStringLiteral("--scale"),
                        QString::number(std::clamp(scale, 1, 4)),
                        QStringLiteral("--locale"),
                        QString::number(CurrentHost().DesktopLocaleId()),
                        QStringLiteral("--clock"),
                        clock,
                        QStringLiteral("--memory"),
                        memory};
  StartExport(arguments, std::move(dir), [gifPath](bool ok, const QString& errors) {
    if (ok) {
      QString text = tr("The movie is exported to %1 (%2 KB).")
                         .arg(gifPath)
                         .arg((QFileInfo(gifPath).size() + 1023) / 1024);
      CurrentHost().Inform(tr("Export as GIF").toUtf8().constData(), text.toUtf8().constData(),
                           false);
    } else {
      QString text = tr("The movie could not be exported:\n%1").arg(errors);
      CurrentHost().Inform(tr("Export as GIF").toUtf8().constData(), text.toUtf8().constData(),
                           true);
    }
  });
  return true;
}

bool FrontPanelWindow::OpenScenario(const QString& path) {
  CableScenario scenario;
  std::string error;
  if (!LoadScenarioFile(path.toStdString(), &scenario, &error)) {
    CurrentHost().Inform(tr("Scenario").toUtf8().constData(),
                         tr("The scenario is refused:\n%1")
                             .arg(QString::fromStdString(error))
                             .toUtf8()
                             .constData(),
                         true);
    return false;
  }
  // The cable outside the instrument: not part of its memory, it stays over power cycles.
  UseCableScenario(&scenario);
  RefreshTitle();
  ShowNote(tr("Scenario '%1' in use").arg(QFileInfo(path).fileName()));
  ShowScenarioNotes();
  return true;
}

void FrontPanelWindow::ShowScenarioNotes() {
  const CableScenario* scenario = ActiveCableScenario();
  if (scenario == nullptr) return;
  std::string text = scenario->notes;
  if (ExerciseFaultsShown()) {
    char faults[kExerciseFaultsBytes];
    FormatScenarioFaults(faults, sizeof faults);
    text += (text.empty() ? "" : "\n\n") + tr("Faults:").toStdString() + "\n" + faults;
  } else {
    text += (text.empty() ? "" : "\n\n") +
            FrontPanelWindow::tr("An exercise: the faults are hidden until File > Scenario > "
                                 "Check answer or Reveal shows them.")
                .toStdString();
  }
  const std::string title =
      scenario->title[0] != 0 ? std::string(scenario->title) : tr("Scenario").toStdString();
  CurrentHost().Inform(title.c_str(), text.c_str(), false);
}

namespace {

// The box text after the verdict: the faults once shown, and every result stored since the
// scenario came in.
std::string ExerciseReport() {
  // Put together as a QString: g++ 12 at -O3 takes std::string concatenations here for
  // overlapping copies and warns.
  QString text;
  if (ExerciseFaultsShown()) {
    char faults[kExerciseFaultsBytes];
    FormatScenarioFaults(faults, sizeof faults);
    text += FrontPanelWindow::tr("Faults:") + QLatin1Char('\n') + QString::fromUtf8(faults) +
            QLatin1Char('\n');
  } else {
    //: How many of the answers allowed before the faults are shown the trainee has given.
    text += FrontPanelWindow::tr("Answers given: %1 of %2 before the faults are shown.")
                .arg(ExerciseAnswerCount())
                .arg(kExerciseAnswersBeforeReveal) +
            QLatin1Char('\n');
  }
  const int32_t count = ExerciseResultCount();
  text += QLatin1Char('\n') +
          (count == 0 ? FrontPanelWindow::tr("No result stored since the scenario was loaded.")
                      : FrontPanelWindow::tr("Results stored since the scenario was loaded:"));
  for (int32_t i = 0; i < count; ++i) {
    char line[kExerciseLineBytes];
    FormatExerciseResult(i, line, sizeof line);
    text += QLatin1Char('\n') + QString::fromUtf8(line);
  }
  return text.toStdString();
}

}  // namespace

bool FrontPanelWindow::AskExerciseAnswer(int* wire, double* metres) {
  const CableScenario* scenario = ActiveCableScenario();
  if (scenario == nullptr) {
    CurrentHost().Inform(tr("Check answer").toUtf8().constData(),
                         tr("No scenario is in use.").toUtf8().constData(), true);
    return false;
  }
  QDialog dialog(this);
  dialog.setWindowTitle(tr("Check answer"));
  auto* form = new QFormLayout(&dialog);
  auto* wires = new QComboBox(&dialog);
  wires->addItems({QStringLiteral("a"), QStringLiteral("b")});
  auto* distance = new QDoubleSpinBox(&dialog);
  distance->setRange(0.0, static_cast<double>(scenario->lengthM));
  distance->setDecimals(1);
  distance->setSuffix(QStringLiteral(" m"));
  form->addRow(tr("Faulty &wire:"), wires);
  form->addRow(tr("&Distance from the near end:"), distance);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  *wire = wires->currentIndex();
  *metres = distance->value();
  return true;
}

void FrontPanelWindow::CheckExerciseAnswer(int wire, double metres) {
  char verdict[kExerciseLineBytes];
  if (!JudgeExerciseAnswer(wire, static_cast<float>(metres), verdict, sizeof verdict)) {
    CurrentHost().Inform(tr("Check answer").toUtf8().constData(),
                         tr("No scenario is in use.").toUtf8().constData(), true);
    return;
  }
  CurrentHost().Inform(tr("Check answer").toUtf8().constData(),
                       (std::string(verdict) + "\n\n" + ExerciseReport()).c_str(), false);
}

void FrontPanelWindow::RevealExerciseFaults() {
  if (!RevealExercise()) {
    CurrentHost().Inform(tr("Reveal").toUtf8().constData(),
                         tr("No scenario is in use.").toUtf8().constData(), true);
    return;
  }
  CurrentHost().Inform(tr("Reveal").toUtf8().constData(), ExerciseReport().c_str(), false);
}

void FrontPanelWindow::UseDemoReadings() {
  UseCableScenario(nullptr);
  RefreshTitle();
  ShowNote(tr("Demo readings; no scenario in use"));
}

bool FrontPanelWindow::PlayLesson(const QString& path) {
  if (lesson_->Playing()) {
    lesson_->Stop();
    return false;
  }
  QString error;
  if (!lesson_->Start(path, &error)) {
    lessonPlay_->setChecked(false);
    CurrentHost().Inform("Lesson", error.toUtf8().constData(), true);
    return false;
  }
  // The lesson's captions come in the strip.
  if (!CaptionsShown()) SetCaptionsShown(true);
  return true;
}

QString FrontPanelWindow::LessonsFolder() {
  return QDir(ExamplesFolder() + QStringLiteral("/../lessons")).absolutePath();
}

QString FrontPanelWindow::ExamplesFolder() {
  const QString installed =
      QCoreApplication::applicationDirPath() + QStringLiteral("/../share/trelan-demo/scenarios");
  if (QDir(installed).exists()) return QDir(installed).absolutePath();
#ifdef TRELAN_SOURCE_SCENARIOS
  return QStringLiteral(TRELAN_SOURCE_SCENARIOS);
#else
  return installed;
#endif
}

bool FrontPanelWindow::ExportStoredResults(const QString& path) {
  if (!exportProcess_.isNull()) return false;
  // The report renders the results from a copy of the memory, through a file that it only
  // reads; the instrument here runs on.
  auto dir = std::make_unique<QTemporaryDir>();
  QString memory = dir->filePath(QStringLiteral("snapshot.mem"));
  std::string why;
  if (!dir->isValid() || !WriteMemorySnapshot(memory.toStdString(), &why)) {
    if (why.empty()) why = dir->errorString().toStdString();
    QString text = tr("The stored results could not be exported: the instrument's memory could "
                      "not be handed over: %1")
                       .arg(QString::fromStdString(why));
    CurrentHost().Inform(tr("Export stored results").toUtf8().constData(),
                         text.toUtf8().constData(), true);
    emit ExportFinished(false);
    return true;
  }
  QStringList arguments{QStringLiteral("--export-results"), path, QStringLiteral("--memory"),
                        memory, QStringLiteral("--locale"),
                        QString::number(CurrentHost().DesktopLocaleId())};
  StartExport(arguments, std::move(dir), [path](bool ok, const QString& errors) {
    if (ok) {
      QString text = tr("The stored results are exported to %1.").arg(path);
      CurrentHost().Inform(tr("Export stored results").toUtf8().constData(),
                           text.toUtf8().constData(), false);
    } else {
      QString text = tr("The stored results could not be exported:\n%1").arg(errors);
      CurrentHost().Inform(tr("Export stored results").toUtf8().constData(),
                           text.toUtf8().constData(), true);
    }
  });
  return true;
}

// Runs this program (or the stand-in a test names) with the arguments while the window runs
// on; the snapshot folder lives until it ends; report gets the outcome and, on failure, what
// the process said or why it did not start.
void FrontPanelWindow::StartExport(const QStringList& arguments,
                                   std::unique_ptr<QTemporaryDir> dir,
                                   std::function<void(bool ok, const QString& errors)> report) {
  auto* process = new QProcess(this);
  exportProcess_ = process;
  exportDir_ = std::move(dir);
  process->setProgram(exportProgram_.isEmpty() ? QCoreApplication::applicationFilePath()
                                               : exportProgram_);
  process->setArguments(arguments);
  process->setStandardInputFile(QProcess::nullDevice());
  auto done = [this, process, report](bool started) {
    QString errors = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
    bool ok = started && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    if (!started) errors = process->errorString();
    process->deleteLater();
    exportProcess_.clear();
    exportDir_.reset();
    UpdateMovieMenu();
    report(ok, errors);
    emit ExportFinished(ok);
  };
  connect(process, &QProcess::finished, this, [done] { done(true); });
  connect(process, &QProcess::errorOccurred, this, [done](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) done(false);
  });
  process->start();
  UpdateMovieMenu();
}

void FrontPanelWindow::OpenMemory(const QString& path) {
  OpenMemoryFileCommand(path.toStdString());
}

bool FrontPanelWindow::SaveMemoryAs(const QString& path) {
  return SaveMemoryFileAs(path.toStdString());
}

void FrontPanelWindow::StartFromFactoryDefaults() {
  QString text = tr("Switch the instrument off and start from factory defaults? Its stored "
                    "results, setups and settings are cleared.");
  if (MemoryFileInUse())
    text += QStringLiteral(" ") + tr("The memory file '%1' is kept as it is and no longer written.")
                                      .arg(QString::fromStdString(MemoryFileInUsePath()));
  if (CurrentHost().AskYesNo(tr("Warning").toUtf8().constData(), text.toUtf8().constData()))
    FactoryDefaultsCommand();
}
