// front_panel_window.cpp: builds the main window, turns clicks and PC keys into host key
// codes, and carries out the menu commands. Leans on device_services, key_movie and host.
#include "host/qt/front_panel_window.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/host.h"
#include "host/key_movie.h"
#include "host/qt/front_panel_artwork.h"
#include "host/qt/front_panel_icon.h"
#include "host/qt/key_button.h"

namespace {

constexpr int kDisplayX = 10;
constexpr int kDisplayY = 40;

// The face behind the display and the keys.
class FrontFace : public QWidget {
 public:
  explicit FrontFace(QWidget* parent) : QWidget(parent) {
    setFixedSize(kFaceClientWidth, kFaceClientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintFrontFace(painter);
  }
};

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

QIcon BuildWindowIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addPixmap(QPixmap::fromImage(RenderInstrumentIcon(size)));
  }
  return icon;
}

}  // namespace

FrontPanelWindow::FrontPanelWindow(bool developerMode, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      developerMode_(developerMode) {
  setWindowTitle(QStringLiteral("TRELAN  Demo"));
  setWindowIcon(BuildWindowIcon());
  setFocusPolicy(Qt::StrongFocus);

  auto* face = new FrontFace(this);
  setCentralWidget(face);
  page_.image = QImage(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
  page_.image.fill(Qt::black);

  int border = developerMode ? 1 : 0;
  display_ = new DisplayView(page_, border, face);
  display_->setGeometry(kDisplayX - border, kDisplayY - border, kScreenWidth + 2 * border,
                        kScreenHeight + 2 * border);
  for (int k = 0; k < kFrontPanelKeyCount; ++k) {
    keys_[k] = new KeyButton(k, face);
    connect(keys_[k], &KeyButton::Reported, this, &FrontPanelWindow::OnKeyReport);
  }

  enlarged_ = new DisplayView(page_, 0, this);
  enlarged_->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
  enlarged_->setWindowTitle(QStringLiteral("Demo Display"));
  enlarged_->setFixedSize(2 * kScreenWidth, 2 * kScreenHeight);

  BuildMenus();
  setFixedSize(kFaceClientWidth, kFaceClientHeight + menuBar()->sizeHint().height());
}

FrontPanelWindow::~FrontPanelWindow() = default;

void FrontPanelWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  auto add = [this](QMenu* menu, const char* text, int id) {
    QAction* action = menu->addAction(QString::fromLatin1(text));
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    commandActions_[id - kCommandCopy] = action;
    return action;
  };
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  add(file, "&Display", kCommandDisplay);
  QMenu* movie = file->addMenu(QStringLiteral("&Movie"));
  add(movie, "&Play", kCommandMoviePlay)->setCheckable(true);
  add(movie, "&Record", kCommandMovieRecord)->setCheckable(true);
  add(movie, "&Delete", kCommandMovieDelete);
  file->addSeparator();
  add(file, "E&xit", kCommandExit);
  if (developerMode_) {
    QAction* copy = bar->addAction(QStringLiteral("&Copy"));
    connect(copy, &QAction::triggered, this, [this] { RunCommand(kCommandCopy); });
    commandActions_[0] = copy;
  }
  // The help menu sits at the right end of the bar.
  auto* right = new QMenuBar(bar);
  QMenu* help = right->addMenu(QStringLiteral("&Help"));
  add(help, "&About", kCommandAbout);
  bar->setCornerWidget(right, Qt::TopRightCorner);
}

QAction* FrontPanelWindow::CommandAction(int id) const {
  if (id < kCommandCopy || id > kCommandExit) return nullptr;
  return commandActions_[id - kCommandCopy];
}

void FrontPanelWindow::ShowCentred() {
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  show();
  QRect frame = frameGeometry();
  int x = std::max(desk.left(), desk.left() + (desk.width() - frame.width()) / 2);
  int y = std::max(desk.top(), desk.top() + (desk.height() - frame.height()) / 2);
  move(x, y);
  activateWindow();
  setFocus();
}

bool FrontPanelWindow::EnlargedDisplayOpen() const {
  return enlarged_->isVisible();
}

void FrontPanelWindow::RepaintDisplays() {
  page_.lit = VisiblePage() == 0;
  if (page_.lit) {
    QRgb colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = qRgb(kPalette[i].r, kPalette[i].g, kPalette[i].b);
    const uint32_t* cells = FrameCells();
    for (int y = 0; y < kScreenHeight; ++y) {
      auto* line = reinterpret_cast<QRgb*>(page_.image.scanLine(y));
      for (int x = 0; x < kScreenWidth; ++x) line[x] = colours[cells[y * kScreenWidth + x] & 15];
    }
  }
  display_->update();
  if (EnlargedDisplayOpen()) enlarged_->update();
}

void FrontPanelWindow::OnKeyReport(int key, int count) {
  ReportFrontPanelKey(key, count);
}

void FrontPanelWindow::keyPressEvent(QKeyEvent* event) {
  int count = std::max(1, event->count());
  ReportFrontPanelKey(FrontPanelKeyForPcKey(PcKeyOf(event->key())), count);
  for (QChar ch : event->text()) {
    if (ch.unicode() > 0 && ch.unicode() < 128) {
      ReportFrontPanelKey(FrontPanelKeyForPcChar(static_cast<char>(ch.unicode())), count);
    }
  }
  event->accept();
}

void FrontPanelWindow::closeEvent(QCloseEvent* event) {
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
    case kCommandMoviePlay:
      MoviePlayCommand();
      break;
    case kCommandMovieRecord:
      MovieRecordCommand();
      break;
    case kCommandMovieDelete:
      MovieDeleteCommand();
      break;
    case kCommandExit:
      close();
      break;
    case kCommandAbout:
      CurrentHost().Inform("About", AboutText().toUtf8().constData(), false);
      break;
    default:
      break;
  }
  UpdateMovieChecks();
}

void FrontPanelWindow::UpdateMovieChecks() {
  commandActions_[kCommandMoviePlay - kCommandCopy]->setChecked(GetMovieState() ==
                                                                MovieState::Playing);
  commandActions_[kCommandMovieRecord - kCommandCopy]->setChecked(GetMovieState() ==
                                                                  MovieState::Recording);
}

void FrontPanelWindow::ToggleEnlargedDisplay() {
  if (EnlargedDisplayOpen()) {
    enlarged_->hide();
    return;
  }
  QScreen* screen = this->screen();
  QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // The outer width of a captioned window around a 640 x 480 client, with the frame that
  // the main window has.
  int frameWidth = frameGeometry().width() - geometry().width();
  int outerWidth = 2 * kScreenWidth + frameWidth;
  move(desk.left() + outerWidth, desk.top());
  enlarged_->move(desk.topLeft());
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
  return QStringLiteral(
      "TRELAN\n\n"
      "Fault Locator Bridge\n\n"
      "Demo program\n\n"
      "Version: " TRELAN_VERSION
      "\n\n"
      "TRELAN Test Instruments\n"
      "Demonstration Department\n"
      "12 Junction Row, Cableton\n"
      "demo@trelan.example");
}
