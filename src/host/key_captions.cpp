// key_captions.cpp: the soft-key labels as the logic last drew them, the ring of the last three
// key captions on the device's tick counter, and the lesson's caption. Leans on the key table
// and the device services' tick counter.
#include "host/key_captions.h"

#include <cstring>

#include "host/device_host.h"
#include "host/device_state.h"
#include "host/front_panel_keys.h"

namespace {

KeyCaptionState& g_captions = gDeviceLayer.captions;

}  // namespace

void NoteSoftKeyCaption(int32_t k, const char* text, int32_t font, int32_t languageColumn) {
  // Slot 0 stays unwritten here, because SoftKeyLabelShown hands it out as the blank label for
  // other keys.
  if (k < 1 || k > 4) return;
  KeyCaption& label = g_captions.softKeys[k];
  // At most 31 bytes are copied; strncpy adds no terminator to a longer text, so the next line
  // sets it.
  std::strncpy(label.label, text, sizeof label.label - 1);
  label.label[sizeof label.label - 1] = 0;
  label.labelFont = font;
  label.labelColumn = languageColumn;
}

const KeyCaption& SoftKeyLabelShown(int k) {
  return g_captions.softKeys[(k >= 1 && k <= 4) ? k : 0];
}

void NoteKeyCaption(int32_t code, uint32_t now) {
  // Code 109 becomes key 9, so a held key's repeats can join the caption of its first press.
  int key = code >= 100 ? code - 100 : code;
  if (key < 0 || key >= kFrontPanelKeyCount) return;
  KeyCaptionState& c = g_captions;
  const KeyCaption& soft = SoftKeyLabelShown(key);  // F1..F4 are the keys 1..4
  KeyCaption caption = (key >= 1 && key <= 4) ? soft : KeyCaption{};
  caption.key = key;
  caption.count = 1;
  caption.lastTick = now;
  if (c.count > 0) {
    KeyCaption& newest = c.shown[c.count - 1];
    // The unsigned subtraction survives the counter's wrap: from 0xFFFFFFF6 to 10 is 20 ticks,
    // which joins. A join renews lastTick, so a run of reports may last far beyond 70 ticks.
    if (newest.key == key && std::strcmp(newest.label, caption.label) == 0 &&
        now - newest.lastTick <= kKeyCaptionJoinTicks) {
      ++newest.count;
      newest.lastTick = now;
      ++c.version;
      return;
    }
  }
  // When full, the oldest caption is shifted out and count drops to 2, leaving index 2 for the new
  // one.
  if (c.count == kKeyCaptionsShown) {
    for (int i = 1; i < kKeyCaptionsShown; ++i) c.shown[i - 1] = c.shown[i];
    --c.count;
  }
  c.shown[c.count++] = caption;
  ++c.version;
}

void NoteKeyCaption(int32_t code) {
  NoteKeyCaption(code, HostTicks());
}

void ExpireKeyCaptions(uint32_t now) {
  KeyCaptionState& c = g_captions;
  int kept = 0;
  for (int i = 0; i < c.count; ++i) {
    // kept never passes i, so survivors move down in order without overwriting an unread one; age
    // 199 stays, 200 goes.
    if (now - c.shown[i].lastTick < kKeyCaptionTicks) c.shown[kept++] = c.shown[i];
  }
  if (kept != c.count) ++c.version;
  c.count = kept;
}

int ShownKeyCaptions(KeyCaption out[kKeyCaptionsShown]) {
  for (int i = 0; i < g_captions.count; ++i) out[i] = g_captions.shown[i];
  return g_captions.count;
}

uint32_t KeyCaptionsVersion() {
  return g_captions.version;
}

void SetLessonCaption(const LessonCaption* caption) {
  // The caption is copied whole, so the caller's object need not outlive the call.
  g_captions.lesson = caption != nullptr ? *caption : LessonCaption{};
  ++g_captions.version;
}

const LessonCaption& LessonCaptionShown() {
  return g_captions.lesson;
}
