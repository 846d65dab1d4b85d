// accessibility.h: the front panel for assistive technology: the keys as named buttons with a
// press action, the display as the screen's text lines. Leans on the text trace.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include "app/text_trace.h"

class FrontPanelWindow;
struct ScreenEvent;

// The key's legends as one text: "PG UP / 4 ghi", "PRINT SCREEN", "F2 / 2 abc".
QString AccessibleKeyLegends(int key);
// The key's name as a screen reader says it: its legends ("PG UP / 4 ghi", "ENTER"); for F1 to
// F4 the caption and the soft-key label the display shows above it, if any ("F1, SAVE").
QString AccessibleKeyName(int key, const QString& softKeyLabel);
// The PC keys and characters that press the key ("Page Up", "4").
QStringList AccessibleKeyShortcuts(int key);

// Collects the drawn text of the window's instrument and tells assistive technology what
// changed, a moment after the drawing. One at a time: the newest is the one the keys and the
// display read.
class FrontPanelAccessibility : public QObject {
  Q_OBJECT

 public:
  explicit FrontPanelAccessibility(FrontPanelWindow& window);
  ~FrontPanelAccessibility() override;
  static FrontPanelAccessibility* Current();

  // The screen's text lines in reading order, empty while the display is dark.
  QString ScreenText() const;
  // The label of soft key 1..4 (keys F1 to F4), empty where the box is blank or dark.
  QString SoftKeyLabel(int softKey) const;
  // Sends the events for what changed since the last time: the display's text, the names of
  // F1 to F4. Runs by itself shortly after the display changed.
  void Announce();
  // The cells shown in part of the display (page pixels) changed (new text, a page lit or
  // dark): the announcement follows a moment later. Text drawn again over the same cells
  // changes nothing shown and calls for none; a soft key's name is read again only when its
  // box was in a changed part.
  void DisplayChanged(const QRect& part);
  bool AnnouncementDue() const { return dueTicks_ > 0; }
  // One period of the instrument's 50 ms timer passed: a due announcement is made on the
  // second period after the change, in a wake-up the window has anyway.
  void InstrumentTicked();

 signals:
  // Sent with the accessibility events (which Qt delivers only while an assistive technology
  // listens): the display's text changed, the name of key F1..F4 changed.
  void DisplayTextAnnounced();
  void KeyNameAnnounced(int key);

 private:
  static void OnScreenEvent(const ScreenEvent& event);

  FrontPanelWindow& window_;
  int dueTicks_ = 0;  // timer periods until the announcement; 0: none due
  QRect changed_;     // the parts changed since the last announcement
  TextTrace trace_;
  QString announcedText_;
  QString announcedLabels_[4];
};
