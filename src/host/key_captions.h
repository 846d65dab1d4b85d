// key_captions.h: the keys the audience sees named, each with the soft-key label the display
// showed at that moment, the last three for two seconds; the logic reports the labels drawn.
#pragma once

#include <cstdint>

constexpr int kKeyCaptionsShown = 3;
// How long a caption stays after its key's last report: two seconds of 10 ms ticks.
constexpr uint32_t kKeyCaptionTicks = 200;
// A report of the same key (with the same label) within this time of its last one joins its
// caption, counted, instead of pushing the older captions out: a held key's repeats and a
// quick run of presses.
constexpr uint32_t kKeyCaptionJoinTicks = 70;
constexpr int kSoftKeyLabelBytes = 32;

struct KeyCaption {
  int key = -1;    // the front-panel key 0..16
  int count = 0;   // its reports joined into this caption
  char label[kSoftKeyLabelBytes] = {};  // the soft key's label as drawn (instrument bytes), or ""
  int labelFont = 0, labelColumn = 0;   // the font and language column it was drawn in
  uint32_t lastTick = 0;                // the tick of the last report
};

// A lesson's caption as the fonts draw it: glyph codes, each with the language column (0 the
// Latin letters, 1 the Cyrillic ones) it is drawn from; at most three lines on the strip.
constexpr int kLessonCaptionGlyphs = 240;
struct LessonCaption {
  int length = 0;
  unsigned char codes[kLessonCaptionGlyphs] = {};
  unsigned char columns[kLessonCaptionGlyphs] = {};
};

// The label soft key k (1..4) shows now; "" when it is blank.
const KeyCaption& SoftKeyLabelShown(int k);
// A code put into the queue by a key at tick `now`: the keys 0..16 and the held codes 100 + key.
void NoteKeyCaption(int32_t code, uint32_t now);
// The same at the tick counter's value: the front panel's reports and the movie's keys (not
// the player's own power-offs).
void NoteKeyCaption(int32_t code);
// The captions shown, oldest first; returns how many.
int ShownKeyCaptions(KeyCaption out[kKeyCaptionsShown]);
// Grows whenever the captions shown change: a key, a join, a caption whose time ran out (the
// fast timer drops those).
uint32_t KeyCaptionsVersion();
// The fast timer's step: drops the captions whose two seconds have passed by tick `now`.
void ExpireKeyCaptions(uint32_t now);
// The lesson's caption shown on the strip from now on; null or an empty one clears it.
void SetLessonCaption(const LessonCaption* caption);
const LessonCaption& LessonCaptionShown();
