// meter_scales.h: the meter face of the continuous tests: status line, analogue scales, the
// shock warning box, the voltage tables and the voltage connection drawing. Leans on draw.
#pragma once

#include <cstdint>

// Captions the meter screens share.

// Scale kinds of DrawScales.
constexpr int kScaleVoltsAB = 2;
constexpr int kScaleVoltsAE = 3;
constexpr int kScaleVoltsBE = 4;
constexpr int kScaleVoltsZero = 11;
constexpr int kScaleLoop = 49;
constexpr int kScaleInsulation = 50;
constexpr int kScaleManualVolts = 421;

// Display values of the continuous tests: DC and AC, or the one reading in the first.
struct MeterState {
  float manualValue1 = 0.0f;
  float manualValue2 = 0.0f;
  bool highRange = false;  // the voltage scales' range, kept while the program runs
  // The reading last drawn and the page it is on (ScreenClears()), so that a sample that
  // reads the same is not drawn again; shownKind 0: nothing drawn since the face was.
  int shownKind = 0;
  float shownValue1 = 0.0f;
  float shownValue2 = 0.0f;
  bool shownHighRange = false;
  uint32_t shownPage = 0;
};
MeterState& Meter();

// True when kind's reading (value1, value2) in the current range is the one last drawn on
// this page, so that drawing it again would change nothing; otherwise notes it as drawn.
bool MeterReadingUnchanged(int kind, float value1, float value2);

// The status line at y: text 731/708 in colour 3, the start prompts in colour 2.
void ShowStatusLine(int32_t y, int32_t textId);
// The full-width band of one text line at y, erased.
void ClearTextLine(int32_t y);

// kind 2, 3, 4 the record's voltage pair, 11 zero volts, 48/49 the loop resistance, 50/51
// the insulation resistance, 421 the manual voltage pair. Without pointerOnly the axes and
// labels, forgetting the reading shown; with it the values and the pointers, unless they
// read as already drawn on this page.
void DrawScales(int kind, bool pointerOnly);
void DrawLinearScale(int32_t x, int32_t y, int32_t width, float leftValue, float rightValue,
                     float majorStep, float minorStep, float value, bool pointerOnly);
void DrawLogScale(int32_t x, int32_t y, int32_t width, float value, bool pointerOnly);
// Pixel column of value on a linear scale (the pointer's tip before rounding).
float LinearScalePosition(int32_t x, int32_t width, float leftValue, float rightValue, float value);
// Pixel column of decade d (log10 of the value) on the logarithmic scale.
float LogScalePosition(int32_t x, int32_t width, float decade);

// The record's DC and AC voltage of pair 2 (a-b), 3 (a-ground) or 4 (b-ground); zero volts
// for any other kind.
void RecordPairVoltages(int kind, float* dc, float* ac);

// 0 no danger .. 3 risk of electric shock, for one wire pair.
int VoltageDangerLevel(float dc, float ac);
// The warning box (x, y - 2, 220 x 27) of level 0..3, and the beeper tone of the level.
void ShowVoltageWarning(int32_t x, int32_t y, int level);
// The box alone, and the tone alone: a meter renews the tone with every reading and draws
// the box again only when the level changes.
void DrawVoltageWarning(int32_t x, int32_t y, int level);
int32_t VoltageWarningTone(int level);

// The three DC values (ac false) of a-b, a-ground, b-ground at x, or the three AC values at
// x + 2, at y, y + 12, y + 24. labels 2: column head and row labels; 1: row labels; 0: none.
// pointerOnly prints the record's values.
void DrawVoltageTable(int32_t x, int32_t y, int labels, bool pointerOnly, bool ac);
// The connection picture and letters of channel 2 (a-b), 3 (a-ground), 4 (b-ground) or 0
// (all three), its caption on line 214 and, with softKeys, the channel soft keys.
void DrawVoltageConnection(int channel, bool softKeys);
