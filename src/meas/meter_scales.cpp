// meter_scales.cpp: the meter face of the continuous tests: status line, linear and log
// scales, shock warnings, voltage tables and connection drawing. Leans on draw, value
// printers, the measurement record (voltage fields) and the acquisition layer (beeper word).
#include "meas/meter_scales.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "gfx/draw.h"
#include "gfx/number_format.h"
#include "gfx/text_table.h"
#include "meas/acquisition.h"
#include "meas/meas_record.h"
#include "meas/meas_state.h"
#include "gfx/text_ids.h"

namespace {

// Draws the meter face of the continuous tests, with the voltage tables, shock warnings and
// connection pictures that go with it. DrawScales works in two passes: with pointerOnly false it
// draws ticks and labels, with pointerOnly true it moves the pointer and prints the reading.
// Readings come from the record's voltage fields or from the manual values in the shared
// MeterState, which also remembers the last reading shown so that an equal one is not drawn again.
// A reading of NO_VALUE is skipped, which leaves the earlier pointer and number on the display.
MeterState& g_meter = gMeasFloor.meter;

// Colours of the meter face: text colour 3 for values and scales, 1 for tick labels, 2 for
// warnings; drawing colour 0 erases.
constexpr int32_t kMeterColour = 3;
constexpr int32_t kTickLabelColour = 1;
constexpr int32_t kWarningColour = 2;
constexpr int32_t kErase = 0;

// Limits in volts for the printed numbers only. The pointers are held by the ends of their scales
// instead, for DC at 510 V or 104 V depending on the range.
constexpr float kDcDisplayLimit = 500.0f;
constexpr float kAcDisplayLow = 1.0f;
constexpr float kAcDisplayHigh = 350.0f;

int FontHeight() {
  return CurrentDrawState().fontHeight;
}

}  // namespace

// Either result can be NO_VALUE when that voltage has not been measured. A kind that is not one of
// the three pairs yields 0 V for both.
void RecordPairVoltages(int kind, float* dc, float* ac) {
  const MeasRecord& r = CurrentMeasRecord();
  switch (kind) {
    case kScaleVoltsAB:
      *dc = r.UdcAB();
      *ac = r.UacAB();
      return;
    case kScaleVoltsAE:
      *dc = r.UdcAE();
      *ac = r.UacAE();
      return;
    case kScaleVoltsBE:
      *dc = r.UdcBE();
      *ac = r.UacBE();
      return;
    default:
      *dc = 0.0f;
      *ac = 0.0f;
      return;
  }
}

namespace {

// A DC voltage in the display range up to 500 V on its own side of zero: a reading below
// -550 V reads "> -500 V", not "+500 V".
void PrintSignedDcVoltage(float value) {
  // The test against -NO_VALUE keeps a negated missing value out of the capped branch. With a
  // limit of 500 V, -520 V still goes to the ordinary print below, while -600 V is capped.
  if (value < 0.0f && value > -NO_VALUE && -value > 1.1f * kDcDisplayLimit) {
    ReplaceEquals('>');
    PrintVoltage(-kDcDisplayLimit, NO_VALUE, NO_VALUE, 9);
    return;
  }
  PrintVoltage(value, NO_VALUE, kDcDisplayLimit, 9);
}

void PrintAcVoltage(float value) {
  PrintVoltage(value, kAcDisplayLow, kAcDisplayHigh, 9);
}

void DrawPointer(int32_t x, int32_t y, int32_t width, int32_t p) {
  // The pointer is a triangle with its tip at column p just under the scale line and flanks 4
  // columns to each side. The erased strip is 4 columns wider than the scale at both ends, so a
  // pointer standing at an end is removed completely.
  FillRectD(x - 4, y + 1, width + 8, 8, kErase);
  for (int i = 0; i <= 4; ++i) {
    VLineD(p - i, y + 1 + i, 8 - i, kMeterColour);
    if (i != 0) VLineD(p + i, y + 1 + i, 8 - i, kMeterColour);
  }
}

// Both voltage scales of one DC/AC pair with their labels at yDcLabel and yAcLabel.
void DrawVoltagePair(float dc, float ac, int32_t yDc, int32_t yAc, int32_t yDcLabel,
                     int32_t yAcLabel, bool signedDc, bool pointerOnly) {
  // Scale values are hundredths of a volt, since DrawLinearScale labels its ticks with value *
  // 0.01: 51000 is 510 V and 10400 is 104 V. Readings are multiplied by 100 to match.
  float dcRight = g_meter.highRange ? 51000.0f : 10400.0f;
  float acRight = g_meter.highRange ? 36000.0f : 10400.0f;
  float major = g_meter.highRange ? 10000.0f : 1000.0f;
  float minor = g_meter.highRange ? 1000.0f : 200.0f;
  if (!pointerOnly) {
    DrawLinearScale(30, yDc, 260, 0.0f, dcRight, major, minor, 0.0f, false);
    DrawLinearScale(30, yAc, 260, 0.0f, acRight, major, minor, 0.0f, false);
    PrintLabelEquals(152, yDcLabel, txt::kDc);
    PrintLabelEquals(152, yAcLabel, txt::kAc);
    return;
  }
  if (dc < NO_VALUE) {
    // The scale starts at 0, so the pointer shows the magnitude; the sign appears only in the
    // printed number.
    DrawLinearScale(30, yDc, 260, 0.0f, dcRight, major, minor, std::fabs(dc) * 100.0f, true);
    PrintLabelEquals(152, yDcLabel, txt::kDc);
    if (signedDc) {
      PrintSignedDcVoltage(dc);
    } else {
      PrintVoltage(dc, NO_VALUE, kDcDisplayLimit, 9);
    }
    // The blank covers a character left over from a longer previous number.
    DrawChar(' ');
  }
  if (ac < NO_VALUE) {
    DrawLinearScale(30, yAc, 260, 0.0f, acRight, major, minor, ac * 100.0f, true);
    PrintLabelEquals(152, yAcLabel, txt::kAc);
    PrintAcVoltage(ac);
    DrawChar(' ');
  }
}

}  // namespace

MeterState& Meter() {
  return g_meter;
}

// Tests and records in one call: after false the new reading already counts as shown, so the
// caller must go on to draw it. The range is compared too, because the same voltage lands in
// another column after a range change, and so is the screen clear count, because a cleared display
// holds no reading.
bool MeterReadingUnchanged(int kind, float value1, float value2) {
  // Compared bit for bit: -0 prints its sign, and a NaN is never the same.
  const uint32_t page = ScreenClears();
  if (g_meter.shownKind == kind && g_meter.shownPage == page &&
      g_meter.shownHighRange == g_meter.highRange &&
      std::bit_cast<uint32_t>(g_meter.shownValue1) == std::bit_cast<uint32_t>(value1) &&
      std::bit_cast<uint32_t>(g_meter.shownValue2) == std::bit_cast<uint32_t>(value2) &&
      value1 == value1 && value2 == value2) {
    return true;
  }
  g_meter.shownKind = kind;
  g_meter.shownPage = page;
  g_meter.shownHighRange = g_meter.highRange;
  g_meter.shownValue1 = value1;
  g_meter.shownValue2 = value2;
  return false;
}

void ShowStatusLine(int32_t y, int32_t textId) {
  if (textId == txt::kMeasuring || textId == txt::kMeasuringInProgress) {
    SetTextColours(3, 15);
  } else if (textId == txt::kStartTheMeasurementWith727 || textId == txt::kMeasuringInProgressPlease ||
             textId == txt::kContinueWithStartStop || textId == txt::kStartTheMeasurementWith1297) {
    SetTextColours(2, 15);
  } else {
    SetNormalColours();
  }
  // The whole line is erased first because a shorter centred text would leave both ends of a
  // longer one standing.
  ClearTextLine(y);
  SetCursor(160, y);
  PrintTextCentred(textId);
  SetNormalColours();
}

void ClearTextLine(int32_t y) {
  FillRectD(0, y, 320, FontHeight(), kErase);
}

// Maps leftValue to column x and rightValue to x + width - 1. leftValue may be the larger, which
// makes a scale that falls to the right, but the two must differ or the division fails. With x 30,
// width 260 and a scale from 1000 to 0, a value of 250 gives 289 - 259 * 0.25 = 224.25.
float LinearScalePosition(int32_t x, int32_t width, float leftValue, float rightValue,
                          float value) {
  return static_cast<float>(x + width - 1) -
         static_cast<float>(width - 1) * (value - rightValue) / (leftValue - rightValue);
}

void DrawLinearScale(int32_t x, int32_t y, int32_t width, float leftValue, float rightValue,
                     float majorStep, float minorStep, float value, bool pointerOnly) {
  float lo = std::fmin(leftValue, rightValue);
  float hi = std::fmax(leftValue, rightValue);
  if (pointerOnly) {
    // Readings beyond the scale stop at its nearer end. A NaN becomes lo, because fmax returns its
    // other operand, so the cast to an integer stays defined.
    float v = std::fmin(std::fmax(value, lo), hi);
    int32_t p =
        static_cast<int32_t>(LinearScalePosition(x, width, leftValue, rightValue, v) + 0.5f);
    DrawPointer(x, y, width, p);
    return;
  }
  HLineD(x, y, width, kMeterColour);
  auto tickColumn = [&](float t) {
    return static_cast<int32_t>(LinearScalePosition(x, width, leftValue, rightValue, t) + 0.5f);
  };
  // Ticks are counted as whole multiples of the step, so no rounding error builds up along the
  // scale, and ceil and floor keep them inside it. For 0 to 10400 with a step of 200, k runs from
  // 0 to 52.
  int32_t first = static_cast<int32_t>(std::ceil(lo / minorStep));
  int32_t last = static_cast<int32_t>(std::floor(hi / minorStep));
  for (int32_t k = first; k <= last; ++k) VLineD(tickColumn(k * minorStep), y - 3, 3, kMeterColour);
  first = static_cast<int32_t>(std::ceil(lo / majorStep));
  last = static_cast<int32_t>(std::floor(hi / majorStep));
  SetTextColours(kTickLabelColour, 15);
  for (int32_t k = first; k <= last; ++k) {
    float t = k * majorStep;
    int32_t tx = tickColumn(t);
    VLineD(tx, y - 5, 5, kMeterColour);
    SetCursor(tx, y - 16);
    char label[16];
    snprintf(label, sizeof label, "%d", static_cast<int>(t * 0.01f));
    DrawStringCentred(label);
  }
  // The tick labels changed the text colour; the value text printed next relies on the meter
  // colour being back.
  SetTextColours(kMeterColour, 15);
}

// Takes the base-10 logarithm of the value. The scale falls to the right: 10.4 lies at column x
// and 3.76 at the last column, with 6.64 decades between. At x 10 and width 272, 1 MOhm (decade 6)
// gives 281 - 2.24 * 271 / 6.64, about 189.6.
float LogScalePosition(int32_t x, int32_t width, float decade) {
  return static_cast<float>(x + width - 1) -
         (decade - 3.76f) * static_cast<float>(width - 1) / 6.64f;
}

void DrawLogScale(int32_t x, int32_t y, int32_t width, float value, bool pointerOnly) {
  if (pointerOnly) {
    // Zero, negative and NaN readings have no usable logarithm and are put at the right end.
    float d = value > 0.0f ? std::log10(value) : 3.76f;
    d = std::fmin(std::fmax(d, 3.76f), 10.4f);
    DrawPointer(x, y, width, static_cast<int32_t>(LogScalePosition(x, width, d) + 0.5f));
    return;
  }
  HLineD(x, y, width, kMeterColour);
  auto onScale = [&](int32_t px) { return px >= x && px <= x + width - 1; };
  for (int decade = 4; decade <= 10; ++decade) {
    int32_t tx =
        static_cast<int32_t>(LogScalePosition(x, width, static_cast<float>(decade)) + 0.5f);
    VLineD(tx, y - 5, 5, kMeterColour);
    // Fixed column offsets stand in for computed minor ticks. At width 272 a decade spans about
    // 40.8 columns, so they fall near 0.8, 0.6, 0.4 and 2 times the decade's value; another width
    // would need other offsets. Around decade 4, at column 271, the offset 16 would lie past the
    // last column 281 and is dropped.
    for (int32_t offset : {4, 9, 16, -12}) {
      if (onScale(tx + offset)) VLineD(tx + offset, y - 3, 3, kMeterColour);
    }
    char label[20];
    // The factor lifts the value slightly above the power of ten, so that a result of pow just
    // below it is not formatted as the decade beneath.
    FormatEng(std::pow(10.0f, static_cast<float>(decade)) * 1.0001f, 3, 3, 0, label);
    SetTextColours(kTickLabelColour, 15);
    SetCursor(tx, y - 16);
    DrawStringCentred(label);
    SetTextColours(kMeterColour, 15);
  }
}

namespace {

// The values kind's pointers and texts show.
void ScaleValues(int kind, float* value1, float* value2) {
  switch (kind) {
    case kScaleVoltsAB:
    case kScaleVoltsAE:
    case kScaleVoltsBE:
    case kScaleVoltsZero:
      RecordPairVoltages(kind, value1, value2);
      return;
    case kScaleManualVolts:
      *value1 = g_meter.manualValue1;
      *value2 = g_meter.manualValue2;
      return;
    default:
      *value1 = g_meter.manualValue1;
      *value2 = 0.0f;
      return;
  }
}

}  // namespace

void DrawScales(int kind, bool pointerOnly) {
  if (pointerOnly) {
    float value1 = 0.0f, value2 = 0.0f;
    ScaleValues(kind, &value1, &value2);
    // Leaves before any colour is set, so an unchanged reading costs no drawing and no flicker.
    if (MeterReadingUnchanged(kind, value1, value2)) return;
  } else {
    // A new face: whatever reading was on the display is drawn again.
    g_meter.shownKind = 0;
  }
  SetTextColours(kMeterColour, 15);
  switch (kind) {
    case kScaleVoltsAB:
    case kScaleVoltsAE:
    case kScaleVoltsBE:
    case kScaleVoltsZero: {
      float dc = 0.0f, ac = 0.0f;
      RecordPairVoltages(kind, &dc, &ac);
      DrawVoltagePair(dc, ac, 60, 125, 75, 140, true, pointerOnly);
      break;
    }
    case kScaleManualVolts:
      DrawVoltagePair(g_meter.manualValue1, g_meter.manualValue2, 70, 135, 85, 150, false,
                      pointerOnly);
      break;
    case 48:
    case kScaleLoop: {
      float value = g_meter.manualValue1;
      PrintLabelEquals(150, 110, txt::kRl);
      if (pointerOnly) {
        // Breaks instead of returning, so that the normal colours are restored at the end.
        if (value >= NO_VALUE) break;
        PrintValueLimited(value, kUnitOhm, 1.0f, 10000.0f, 3);
        PrintSpaces(3);
        // The scale runs in units of 10 Ohm, from 1000 at the left (10 kOhm) to 0 at the right,
        // and its labels read in kOhm. A loop of 2500 Ohm becomes 250 and points at column 224.
        DrawLinearScale(30, 80, 260, 1000.0f, 0.0f, 100.0f, 20.0f, value * 0.1f, true);
      } else {
        DrawLinearScale(30, 80, 260, 1000.0f, 0.0f, 100.0f, 20.0f, 0.0f, false);
        SetTextColours(kWarningColour, 15);
        SetCursor(36, 63);
        DrawChar('k');
      }
      break;
    }
    case kScaleInsulation:
    case 51: {
      float value = g_meter.manualValue1;
      // The erased block takes in the place at (36, 63) where the loop face prints its 'k'.
      if (!pointerOnly) FillRectD(10, 60, 50, 40, kErase);
      PrintLabelEquals(150, 110, txt::kRiso907);
      if (pointerOnly) {
        if (value >= NO_VALUE) break;
        PrintValueLimited(value, kUnitOhm, 10000.0f, 1e9f, 3);
        PrintSpaces(3);
        // The pointer stops at 1 GOhm, the upper limit of the printed value, although the scale
        // reaches beyond it.
        DrawLogScale(10, 80, 272, std::fmin(value, 1e9f), true);
      } else {
        DrawLogScale(10, 80, 272, 0.0f, false);
      }
      break;
    }
    default:
      break;
  }
  SetNormalColours();
}

// Missing voltages count as 0 V. The levels are tested from the highest down, so the first match
// is the worst. AC is taken as an amount that is not negative.
int VoltageDangerLevel(float dc, float ac) {
  if (dc >= NO_VALUE) dc = 0.0f;
  if (ac >= NO_VALUE) ac = 0.0f;
  float d = std::fabs(dc);
  if (d > 500.0f || ac > 350.0f) return 3;
  // Adds the DC voltage and the approximate peak of a sine-shaped AC voltage. 300 V DC with 150 V
  // AC gives 511.5 V and level 2, though neither passes its own limit above.
  if (d + 1.41f * ac > 500.0f) return 2;
  if (d > 100.0f || ac > 70.0f) return 1;
  return 0;
}

namespace {
struct WarningRow {
  int32_t first, second, tone;
};
// Indexed by danger level. Row 0 has no texts to print and supplies only the tone for level 0 and
// for levels out of range.
constexpr WarningRow kWarnings[4] = {{0, 0, 1}, {740, 741, 400}, {738, 739, 600}, {736, 737, 800}};
}  // namespace

void DrawVoltageWarning(int32_t x, int32_t y, int level) {
  // Erasing comes before the level check, so a call with level 0 removes a warning that is no
  // longer due, frame included.
  FillRectD(x, y - 2, 220, 27, kErase);
  if (level < 1 || level > 3) return;
  const WarningRow& row = kWarnings[level];
  SetTextColours(kWarningColour, 15);
  SetCursor(x + 110, y);
  PrintTextCentred(row.first);
  SetCursor(x + 110, y + 12);
  PrintTextCentred(row.second);
  SetNormalColours();
  FrameD(x, y - 2, 220, 27, kWarningColour);
}

int32_t VoltageWarningTone(int level) {
  return kWarnings[(level >= 1 && level <= 3) ? level : 0].tone;
}

void ShowVoltageWarning(int32_t x, int32_t y, int level) {
  DrawVoltageWarning(x, y, level);
  SetBeepRequest(VoltageWarningTone(level));
}

// labels 0 prints no captions, 1 adds the row labels and 2 also the DC or AC heading 14 rows
// above. Values appear only with pointerOnly true, so a first call with false lays out the
// captions alone.
void DrawVoltageTable(int32_t x, int32_t y, int labels, bool pointerOnly, bool ac) {
  const MeasRecord& r = CurrentMeasRecord();
  const float values[3] = {ac ? r.UacAB() : r.UdcAB(), ac ? r.UacAE() : r.UdcAE(),
                           ac ? r.UacBE() : r.UdcBE()};
  static constexpr int32_t kRowLabels[3] = {txt::kVab935, txt::kVae936, txt::kVbe937};
  int32_t vx = ac ? x + 2 : x;
  if (labels == 2) {
    SetCursor(x, y - 14);
    PrintText(ac ? txt::kAc : txt::kDc);
  }
  for (int i = 0; i < 3; ++i) {
    int32_t row = y + 12 * i;
    if (labels != 0) {
      PrintLabelEquals(vx, row, kRowLabels[i]);
    } else {
      SetCursor(vx + 1, row);
    }
    if (!pointerOnly || values[i] >= NO_VALUE) continue;
    if (ac) {
      PrintAcVoltage(values[i]);
    } else {
      PrintSignedDcVoltage(values[i]);
    }
    DrawChar(' ');
  }
}

void DrawVoltageConnection(int channel, bool softKeys) {
  struct ChannelRow {
    int channel;
    uint32_t picture;
    int32_t caption;       // 0: none
    int32_t soft2, soft3;  // the keys of the two other pairs
  };
  static constexpr ChannelRow kChannels[] = {
      {kScaleVoltsAB, 223, 749, txt::kVae936, txt::kVbe937},
      {kScaleVoltsAE, 224, 750, txt::kVab935, txt::kVbe937},
      {kScaleVoltsBE, 221, 751, txt::kVab935, txt::kVae936},
      {0, 222, 0, txt::kVab935, txt::kVae936},
  };
  // A channel without a row of its own is shown like channel 0, with no pair chosen.
  const ChannelRow* row = &kChannels[3];
  for (const ChannelRow& c : kChannels) {
    if (c.channel == channel) row = &c;
  }
  // Needed even when no caption follows, since the one of the previous channel would otherwise
  // stay.
  ClearTextLine(214);
  DrawPicture(row->picture, 22, 156);
  if (row->caption != 0) {
    SetCursor(160, 214);
    PrintTextCentred(row->caption);
  }
  static constexpr struct {
    int32_t x, y, text;
  } kLetters[] = {{18, 155, 915}, {62, 155, 914}, {18, 170, 913}, {62, 170, 912}, {62, 185, 918}};
  for (const auto& letter : kLetters) {
    SetCursor(letter.x, letter.y);
    PrintText(letter.text);
  }
  if (!softKeys) return;
  // With no pair chosen, keys 2 to 4 offer all three pairs. Otherwise keys 2 and 3 offer the two
  // other pairs, for AE these are Vab and Vbe, and keys 1 and 4 become scale and auto.
  if (row->channel == 0) {
    DrawSoftKeyText(2, txt::kVab935);
    DrawSoftKeyText(3, txt::kVae936);
    DrawSoftKeyText(4, txt::kVbe937);
  } else {
    DrawSoftKeyText(1, txt::kScale);
    DrawSoftKeyText(2, row->soft2);
    DrawSoftKeyText(3, row->soft3);
    DrawSoftKeyText(4, txt::kAuto);
  }
}
