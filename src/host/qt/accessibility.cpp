// accessibility.cpp: the accessible interfaces of the keys and the display views, their factory
// and the change events. Leans on the text trace, the soft-key bar's screen events, Qt.
#include "host/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>

#include <utility>

#include "gfx/draw.h"
#include "gfx/screen_events.h"
#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/qt/display_view.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/key_button.h"

namespace {

// Set by the constructor and cleared by the destructor. The accessible interfaces and the screen
// event observer reach the text through it, and they check for null because they can be called
// when no such object exists.
FrontPanelAccessibility* g_current = nullptr;
// The drawing has settled a whole period of the 50 ms timer after it changed the display:
// the announcement comes 50 to 100 ms after the change.
constexpr int kAnnounceDelayTicks = 2;

// Returns 0 for None, which AccessibleKeyShortcuts takes as an empty slot of the key table.
int QtKeyOf(PcKey key) {
  switch (key) {
    case PcKey::F1: return Qt::Key_F1;
    case PcKey::F2: return Qt::Key_F2;
    case PcKey::F3: return Qt::Key_F3;
    case PcKey::F4: return Qt::Key_F4;
    case PcKey::F12: return Qt::Key_F12;
    case PcKey::PageUp: return Qt::Key_PageUp;
    case PcKey::PageDown: return Qt::Key_PageDown;
    case PcKey::Up: return Qt::Key_Up;
    case PcKey::Down: return Qt::Key_Down;
    case PcKey::Left: return Qt::Key_Left;
    case PcKey::Right: return Qt::Key_Right;
    case PcKey::Escape: return Qt::Key_Escape;
    case PcKey::Return: return Qt::Key_Return;
    case PcKey::Backspace: return Qt::Key_Backspace;
    case PcKey::LetterC: return Qt::Key_C;
    case PcKey::LetterS: return Qt::Key_S;
    case PcKey::None: break;
  }
  return 0;
}

// A soft key 1..4 is the front-panel key F1..F4, keys 1 to 4 of the table.
int SoftKeyOfKey(int key) { return key >= 1 && key <= 4 ? key : 0; }

// Keeps no copy of the key's texts: each query reads the table and the current soft-key label
// again, so a name asked for after a redraw is up to date.
class AccessibleKey : public QAccessibleWidget {
 public:
  explicit AccessibleKey(KeyButton* key) : QAccessibleWidget(key, QAccessible::Button) {}
  // The cast holds because the constructor accepts nothing but a KeyButton.
  KeyButton* Key() const { return static_cast<KeyButton*>(widget()); }

  QString text(QAccessible::Text t) const override {
    int key = Key()->Key();
    switch (t) {
      case QAccessible::Name: {
        FrontPanelAccessibility* current = FrontPanelAccessibility::Current();
        // For a key other than F1 to F4 this is 0, and the label passed on is empty, as it is when
        // there is no current object.
        int softKey = SoftKeyOfKey(key);
        return AccessibleKeyName(key, current != nullptr && softKey != 0
                                          ? current->SoftKeyLabel(softKey)
                                          : QString());
      }
      case QAccessible::Description:
        return AccessibleKeyLegends(key);
      case QAccessible::Accelerator:
        return AccessibleKeyShortcuts(key).join(QStringLiteral(", "));
      default:
        return QAccessibleWidget::text(t);
    }
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action != pressAction()) return;
    // One click: the first report, then up again.
    Key()->PressBy(KeyButton::kAccessibility);
    // The release names the same source as the press, so the two form a pair.
    Key()->ReleaseBy(KeyButton::kAccessibility);
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    return action == pressAction() ? AccessibleKeyShortcuts(Key()->Key()) : QStringList();
  }
};

// The display as read-only text: the screen's lines; no caret, no selection.
class AccessibleDisplay : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleDisplay(DisplayView* view) : QAccessibleWidget(view, QAccessible::StaticText) {}

  // The class has two bases, and the text interface lies at its own address within the object. The
  // static_cast yields that address; a plain this would hand out the wrong one.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    //: The screen reader's name of the instrument's display.
    if (t == QAccessible::Name) return QCoreApplication::translate("Accessibility", "Display");
    if (t == QAccessible::Value) return Text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    return s;
  }

  // QAccessibleTextInterface.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  // A negative end means the end of the text, and both bounds are clamped. With 10 characters, 4
  // to 20 gives the last six, and 4 to 2 gives nothing because end is raised to start.
  QString text(int start, int end) const override {
    QString all = Text();
    start = qBound(0, start, int(all.size()));
    end = end < 0 ? int(all.size()) : qBound(start, end, int(all.size()));
    return all.mid(start, end - start);
  }
  // Counts the text as it is now. A redraw between this call and text() can change the length,
  // which is why text() clamps its range.
  int characterCount() const override { return int(Text().size()); }
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return QString();
  }

 private:
  static QString Text() {
    FrontPanelAccessibility* current = FrontPanelAccessibility::Current();
    return current != nullptr ? current->ScreenText() : QString();
  }
};

// Qt asks with the name of the object's class and then of its base classes. Null means that this
// factory has no interface for the object, so Qt goes on looking. Qt owns the interface returned.
QAccessibleInterface* FrontPanelFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("KeyButton")) {
    if (auto* key = qobject_cast<KeyButton*>(object)) return new AccessibleKey(key);
  }
  if (className == QLatin1String("DisplayView")) {
    if (auto* view = qobject_cast<DisplayView*>(object)) return new AccessibleDisplay(view);
  }
  return nullptr;
}

}  // namespace

// The key indexes the table unchecked, so callers must pass a valid one.
QString AccessibleKeyLegends(int key) {
  const FrontPanelKey& k = kFrontPanelKeys[key];
  QString legends = QString::fromUtf8(k.caption);
  QString second = QString::fromUtf8(k.subLabel);
  // A numeric legend is the key's second meaning; a second word completes the caption.
  if (!second.isEmpty()) {
    // A caption A with the second legend 7 reads "A / 7", with the second legend B it reads "A B".
    legends += (second[0].isDigit() ? QStringLiteral(" / ") : QStringLiteral(" ")) + second;
  }
  return legends;
}

// A soft key with the caption F1 and the label Start is named "F1, Start"; without a label it is
// just "F1".
QString AccessibleKeyName(int key, const QString& softKeyLabel) {
  // A soft key is named by what it does on this screen; its numeric legend is in the
  // description.
  if (SoftKeyOfKey(key) == 0) return AccessibleKeyLegends(key);
  QString name = QString::fromUtf8(kFrontPanelKeys[key].caption);
  return softKeyLabel.isEmpty() ? name : name + QStringLiteral(", ") + softKeyLabel;
}

// Lists the special keys first, then the characters. Unused slots, None or a zero character, are
// left out, so the list can be empty.
QStringList AccessibleKeyShortcuts(int key) {
  const FrontPanelKey& k = kFrontPanelKeys[key];
  QStringList keys;
  for (PcKey pc : {k.pcKey1, k.pcKey2}) {
    if (int qt = QtKeyOf(pc)) keys << QKeySequence(qt).toString(QKeySequence::NativeText);
  }
  for (char c : {k.pcChar1, k.pcChar2}) {
    if (c != 0) keys << QString(QLatin1Char(c));
  }
  return keys;
}

FrontPanelAccessibility::FrontPanelAccessibility(FrontPanelWindow& window)
    : QObject(&window), window_(window) {
  static bool factoryInstalled = false;
  // Qt's list of factories serves the whole process and the destructor does not take this one out,
  // so a second window must not add it again.
  if (!factoryInstalled) {
    QAccessible::installFactory(FrontPanelFactory);
    factoryInstalled = true;
  }
  // The newest object takes over from an earlier one, and with it the trace sink.
  g_current = this;
  SetTextTraceSink(&trace_);
  SetScreenEventObserver(OnScreenEvent);
}

// Only the first change starts the countdown; later ones just widen the area. Steady drawing
// therefore cannot put the announcement off: a change at one tick is announced two ticks later,
// whatever is drawn in between.
void FrontPanelAccessibility::DisplayChanged(const QRect& part) {
  changed_ = changed_.united(part);
  if (dueTicks_ == 0) dueTicks_ = kAnnounceDelayTicks;
}

// At 0 nothing is pending and the tick does nothing.
void FrontPanelAccessibility::InstrumentTicked() {
  if (dueTicks_ > 0 && --dueTicks_ == 0) Announce();
}

FrontPanelAccessibility::~FrontPanelAccessibility() {
  // If a newer object has taken over, the sink and the observer now serve that one and must stay.
  if (g_current != this) return;
  g_current = nullptr;
  // The trace dies with this object, so the sink must not go on pointing at it; a sink set by
  // someone else is left alone.
  if (CurrentTextTraceSink() == &trace_) SetTextTraceSink(nullptr);
  SetScreenEventObserver(nullptr);
}

FrontPanelAccessibility* FrontPanelAccessibility::Current() { return g_current; }

// A static function, as the observer carries no object; g_current supplies it.
void FrontPanelAccessibility::OnScreenEvent(const ScreenEvent& event) {
  // A soft key's box painted over: its old label is gone from the page.
  if (g_current == nullptr || event.kind != ScreenEventKind::SoftKeyCleared) return;
  SoftKeyArea box = SoftKeyBoxArea(event.index);
  g_current->trace_.Erase(box.x, box.y, box.width, box.height);
}

QString FrontPanelAccessibility::ScreenText() const {
  // The power cycle sets the visible page to -1 while the instrument is off, so a dark display
  // reads as empty even if the trace still holds text.
  if (VisiblePage() != 0) return QString();
  return QString::fromStdString(trace_.ReadingText());
}

// Soft keys count from 1. A number outside 1 to 4 gives an empty label, as does a dark display.
QString FrontPanelAccessibility::SoftKeyLabel(int softKey) const {
  if (VisiblePage() != 0 || softKey < 1 || softKey > 4) return QString();
  SoftKeyArea box = SoftKeyBoxArea(softKey);
  return QString::fromStdString(trace_.TextIn(box.x, box.y, box.width, box.height));
}

// Compares the screen and the labels with what was last announced and reports only the
// differences. Clearing the countdown first means that a direct call also replaces a pending
// announcement.
void FrontPanelAccessibility::Announce() {
  dueTicks_ = 0;
  // Called by itself after a change, only the soft keys whose boxes changed are read again;
  // called with nothing noted, all four are.
  const QRect changed = std::exchange(changed_, QRect());
  QString text = ScreenText();
  if (text != announcedText_) {
    QString old = announcedText_;
    // Stored before the events go out, so that a listener that leads back here finds nothing new
    // to announce.
    announcedText_ = text;
    // Both views show the same text, so each reports the whole old text replaced by the new one
    // from position 0.
    for (DisplayView* view : {window_.Display(), window_.EnlargedDisplay()}) {
      QAccessibleTextUpdateEvent event(view, 0, old, text);
      QAccessible::updateAccessibility(&event);
    }
    emit DisplayTextAnnounced();
  }
  for (int softKey = 1; softKey <= 4; ++softKey) {
    SoftKeyArea box = SoftKeyBoxArea(softKey);
    if (!changed.isNull() && !changed.intersects(QRect(box.x, box.y, box.width, box.height)))
      continue;
    QString label = SoftKeyLabel(softKey);
    // A box can be redrawn with the same label; the name has not changed then, and no event is
    // sent.
    if (label == announcedLabels_[softKey - 1]) continue;
    announcedLabels_[softKey - 1] = label;
    QAccessibleEvent event(window_.Key(softKey), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    emit KeyNameAnnounced(softKey);
  }
}
