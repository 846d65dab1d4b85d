// front_panel_window.h: the main window "TRELAN  Demo": the face, the display, the seventeen
// keys, the menu bar and its commands, and the enlarged display. Leans on the device services.
#pragma once

#include <QMainWindow>
#include <QString>

#include "host/qt/display_view.h"

class KeyButton;
class QAction;

// Menu command ids.
enum FrontPanelCommand : int {
  kCommandCopy = 90,
  kCommandMovieDelete = 91,
  kCommandMoviePlay = 92,
  kCommandMovieRecord = 93,
  kCommandDisplay = 97,
  kCommandAbout = 98,
  kCommandExit = 99,
};

constexpr int kFaceClientWidth = 340;
constexpr int kFaceClientHeight = 500;

class FrontPanelWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit FrontPanelWindow(bool developerMode, QWidget* parent = nullptr);
  ~FrontPanelWindow() override;

  bool DeveloperMode() const { return developerMode_; }
  KeyButton* Key(int key) const { return keys_[key]; }
  DisplayView* Display() const { return display_; }
  DisplayView* EnlargedDisplay() const { return enlarged_; }
  bool EnlargedDisplayOpen() const;
  // The menu action of a command id, or nullptr when the menu has none.
  QAction* CommandAction(int id) const;

  // Shows the window centred on the desktop, never above or left of its top-left corner.
  void ShowCentred();
  // Converts the page through the palette and repaints the display windows.
  void RepaintDisplays();
  void RunCommand(int id);
  static QString AboutText();

 signals:
  void Closed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void OnKeyReport(int key, int count);
  void ToggleEnlargedDisplay();
  void CopyDisplay();
  void UpdateMovieChecks();

  bool developerMode_;
  PageImage page_;
  DisplayView* display_ = nullptr;
  DisplayView* enlarged_ = nullptr;
  KeyButton* keys_[17] = {};
  QAction* commandActions_[10] = {};  // ids 90..99
};
