// key_button.h: one front-panel key window: press by the mouse or a PC key, the 500 ms then
// 100 ms repeat reports, release and the loss of the mouse. Leans on the key table and artwork.
#pragma once

#include <QTimer>
#include <QWidget>

class KeyButton : public QWidget {
  Q_OBJECT

 public:
  KeyButton(int key, QWidget* parent);
  int Key() const { return key_; }
  // 0 while up, else the number of reports so far (at most 255).
  int PressedState() const { return state_; }

  // Who holds the key down: the mouse, a PC key, or both. The key reports from the first
  // press and is released when the last holder lets go.
  enum Holder : int { kMouse = 1, kPcKey = 2 };
  void PressBy(Holder holder);
  void ReleaseBy(Holder holder);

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
  void Release();

  int key_;
  int state_ = 0;
  int holders_ = 0;
  QTimer repeat_;
};
