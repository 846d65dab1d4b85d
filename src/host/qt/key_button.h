// key_button.h: one front-panel key window: press by the mouse or a PC key, the 500 ms then
// 100 ms repeat reports, release and the loss of the mouse. Leans on the key table and artwork.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class KeyButton : public QWidget {
  Q_OBJECT

 public:
  KeyButton(int key, QWidget* parent);
  int Key() const { return key_; }
  // The face's scale, at which the cap draws its legends.
  void SetFaceScale(double scale);
  // View › Show PC keys: the PC key that presses this key, small in the cap's top corner.
  void SetPcKeyShown(bool shown);
  bool PcKeyShown() const { return pcKeyShown_; }
  // The PC key's name the cap shows: "F1", "Page Up", "Return", "?" ...
  static QString PcKeyLegend(int key);
  // 0 while up, else the number of reports so far (at most 255).
  int PressedState() const { return state_; }

  // Who holds the key down: the mouse, a PC key, an assistive technology's press action, or
  // several. The key reports from the first press and is released when the last holder lets go.
  enum Holder : int { kMouse = 1, kPcKey = 2, kAccessibility = 4 };
  void PressBy(Holder holder);
  void ReleaseBy(Holder holder);
  // Takes back the last release by `holder` when the key has not been pressed since: the
  // key is down again with its report count and repeat timing as if it had been held all
  // along, and the reports that fell due in between are made now. False when there is no
  // such release to take back.
  bool ResumeBy(Holder holder);

 signals:
  // Report number `count` of a press: 1 at once, 2 after 500 ms, 3, 4 ... every 100 ms.
  void Reported(int key, int count);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void OnRepeat();
  void Step();
  void Release();

  int key_;
  double faceScale_ = 1.0;
  bool pcKeyShown_ = false;
  int state_ = 0;
  int holders_ = 0;
  QTimer repeat_;
  // The state at the last release that ResumeBy may take back (state 0: none), the holder
  // that let go, the repeat timer's time left then, and the time since.
  int releasedState_ = 0;
  Holder releasedBy_ = kMouse;
  int releasedDueMs_ = 0;
  QElapsedTimer sinceRelease_;
};
