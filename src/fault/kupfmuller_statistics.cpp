// kupfmuller_statistics.cpp: Lx/L from the current ratios, the passes that discard implausible
// values, the average and the histogram of a repeated Küpfmüller series, and its page.
// Leans on the measurement record, the parameters, gfx and the result value lists.
#include "fault/kupfmuller_statistics.h"

#include <cmath>

#include "base/no_value.h"
#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "kernel/param_memory.h"
#include "meas/meas_record.h"
#include "meas/result_values.h"
#include "gfx/text_ids.h"

namespace {

// Turns the current ratios of a repeated series into two lists of Lx/L values, weeds out
// implausible ones and shows the rest as a table, an average and a histogram. Discarding only
// clears a value's valid flag; the value stays in its list, so the page can still star it and
// count it in the histogram. WriteSeries and ReadSeries carry lists and flags through the raw area
// of the record, from which the page is drawn. The limit on discarding counts both lists together.
constexpr float kSmallestLx = 0.01f;
constexpr float kOutlierLimit = 0.03f;  // of the list's mean
constexpr int kFewestToDiscard = 8;     // a value is discarded only while this many are valid
constexpr int kOutlierPasses = 7;
// The bin edges as fractions: bar k lies strictly between kEdges[k - 1] and kEdges[k].
constexpr float kEdges[] = {-0.245f, -0.175f, -0.105f, -0.035f, 0.035f, 0.105f, 0.175f, 0.245f};
// The height of a bar of fraction 1, which reaches from the axis at y = 100 up to y = 40.
constexpr int kBarPixels = 60;

// The statistics block, record offsets.
constexpr int kSameValues = 0x0DE;
constexpr int kNextValues = 0x0FE;
constexpr int kSameCount = 0x11E;
constexpr int kNextCount = 0x120;
constexpr int kSameFlags = 0x122;
constexpr int kNextFlags = 0x132;
// Where MIN: and MAX: end and their values start in the normal layout.
constexpr int32_t kRangeValueX = 34;
constexpr ParamId kParamInputMode = 811;
constexpr uint32_t kInputNoiseProtected = 812;
constexpr int kNormalFont = 2;
constexpr int kSmallFont = 1;
constexpr int32_t kBarColour = 12;
constexpr int32_t kValidBarColour = 1;

int CountValid(const bool valid[kPairValues]) {
  int n = 0;
  for (int i = 0; i < kPairValues; ++i) n += valid[i] ? 1 : 0;
  return n;
}

// An empty list gives 0, which keeps the histogram offsets finite; SeriesAverage answers NO_VALUE
// in that case instead.
float ListMean(const float values[kPairValues], const bool valid[kPairValues]) {
  float sum = 0.0f;
  int n = 0;
  for (int i = 0; i < kPairValues; ++i) {
    if (!valid[i]) continue;
    sum += values[i];
    ++n;
  }
  return n > 0 ? sum / static_cast<float>(n) : 0.0f;
}

// Discards the value farthest from the list's mean (the first on ties) when it lies more than
// 3 % of the mean away.
void DiscardFarthest(const float values[kPairValues], bool valid[kPairValues]) {
  // With no valid value farthest would stay -1 and be used as an index below.
  if (CountValid(valid) == 0) return;
  const float mean = ListMean(values, valid);
  int farthest = -1;
  float deviation = 0.0f;
  for (int i = 0; i < kPairValues; ++i) {
    if (!valid[i]) continue;
    const float d = std::fabs(values[i] - mean);
    // The first valid value is taken even at deviation 0, so farthest always ends up on a valid
    // entry.
    if (farthest < 0 || d > deviation) {
      farthest = i;
      deviation = d;
    }
  }
  // Six values of 0.50 and one of 0.60 have the mean 0.5143. The 0.60 lies 0.0857 away, more than
  // the 0.0154 allowed, and is discarded.
  if (deviation > kOutlierLimit * mean) valid[farthest] = false;
}

// Exactly 0 and exactly 1 are still printed as numbers; only values beyond them become a sign.
void PrintLx(float v) {
  if (v < 0.0f) {
    DrawString("<0");
  } else if (v > 1.0f) {
    DrawString(">1");
  } else {
    PrintFormatted("%6.4f", static_cast<double>(v));
  }
}

void DrawHistogram(const KupfmullerHistogram& h) {
  HLine(196, 100, 100, 0);
  VLine(244, 83, 18, 0);
  VLine(204, 100, 3, 0);
  VLine(284, 100, 3, 0);
  // The scale of the bars, in per cent of the average.
  SetCursor(190, 103);
  PrintText(txt::k201210);
  SetCursor(270, 103);
  PrintText(txt::k201211);
  for (int p = 0; p < kHistogramBars; ++p) {
    const int32_t x = 200 + 10 * p;
    const int32_t all = static_cast<int32_t>(kBarPixels * h.all[p]);
    const int32_t valid = static_cast<int32_t>(kBarPixels * h.valid[p]);
    if (all > 0) FillRectColour(x, 100 - all, 9, all, kBarColour);
    if (valid > 0) FillRectColour(x, 100 - valid, 9, valid, kValidBarColour);
  }
}

}  // namespace

// Equal ratios give 0, and r1 = 3 with r2 = 2 gives 2 * 1 / (3 * 2) = 0.333. The quotient is
// undefined for r1 = 1 or r2 = -1, and no check is made here.
float LxFromCurrentRatios(float r1, float r2) {
  return 2.0f * (r1 - r2) / ((r2 + 1.0f) * (r1 - 1.0f));
}

// Open ratios 1 to 7 are each used twice, with the short ratio of the same number and with the one
// before it. open[0] enters no pair.
KupfmullerSeries PairSeries(const float open[8], const float shorted[8]) {
  KupfmullerSeries s;
  for (int n = 1; n <= kPairValues; ++n) {
    s.same[n - 1] = LxFromCurrentRatios(open[n], shorted[n]);
    s.sameValid[n - 1] = true;
  }
  for (int n = 0; n < kPairValues; ++n) {
    s.next[n] = LxFromCurrentRatios(open[n + 1], shorted[n]);
    s.nextValid[n] = true;
  }
  return s;
}

int ValidCount(const KupfmullerSeries& s) {
  return CountValid(s.sameValid) + CountValid(s.nextValid);
}

// The count is taken before a value goes, so with eight valid one more can still be discarded and
// seven is the least this leaves. Both lists are walked in step, so low positions are discarded
// first when the limit cuts the pass short.
void DiscardSmallValues(KupfmullerSeries& s) {
  for (int i = 0; i < kPairValues && ValidCount(s) >= kFewestToDiscard; ++i) {
    if (s.sameValid[i] && s.same[i] < kSmallestLx) s.sameValid[i] = false;
    // The line above may just have brought the count down to seven, so the limit is tested again
    // before the other list.
    if (ValidCount(s) < kFewestToDiscard) break;
    if (s.nextValid[i] && s.next[i] < kSmallestLx) s.nextValid[i] = false;
  }
}

// The mean is taken anew in every pass, so a value hidden by a worse one can be found in the next.
// A list with nothing left to discard is not changed by further passes.
void DiscardOutliers(KupfmullerSeries& s) {
  for (int pass = 0; pass < kOutlierPasses; ++pass) {
    if (ValidCount(s) < kFewestToDiscard) return;
    DiscardFarthest(s.same, s.sameValid);
    if (ValidCount(s) < kFewestToDiscard) return;
    DiscardFarthest(s.next, s.nextValid);
  }
}

// Pools the values rather than averaging the two list means: three of mean 0.30 and five of mean
// 0.34 give 2.6 / 8 = 0.325, not 0.32.
float SeriesAverage(const KupfmullerSeries& s) {
  float sum = 0.0f;
  int n = 0;
  for (int i = 0; i < kPairValues; ++i) {
    if (s.sameValid[i]) sum += s.same[i], ++n;
  }
  for (int i = 0; i < kPairValues; ++i) {
    if (s.nextValid[i]) sum += s.next[i], ++n;
  }
  return n > 0 ? sum / static_cast<float>(n) : NO_VALUE;
}

// 0 falls in bar 4 and 0.07 in bar 5, between 0.035 and 0.105. A deviation that is not a number
// fails every comparison and also answers -1.
int HistogramBar(float deviation) {
  if (deviation < kEdges[0]) return 0;
  for (int k = 1; k < kHistogramBars - 1; ++k) {
    if (deviation > kEdges[k - 1] && deviation < kEdges[k]) return k;
  }
  if (deviation > kEdges[kHistogramBars - 2]) return kHistogramBars - 1;
  return -1;
}

KupfmullerHistogram SeriesHistogram(const KupfmullerSeries& s, float average) {
  // Each list is shifted so that the mean of its valid values falls on the average, which removes
  // a constant difference between the pairings. With average 0.30 and list mean 0.33 the offset is
  // 0.03; a value of 0.36 then deviates by 0.33 / 0.30 - 1 = 0.10 and lands in bar 5.
  const float sameOffset = ListMean(s.same, s.sameValid) - average;
  const float nextOffset = ListMean(s.next, s.nextValid) - average;
  int all[kHistogramBars] = {};
  int valid[kHistogramBars] = {};
  auto count = [&](float value, float offset, bool isValid) {
    const int bar = HistogramBar((value - offset) / average - 1.0f);
    if (bar < 0) return;
    ++all[bar];
    if (isValid) ++valid[bar];
  };
  // The valid values of both lists first, then the discarded ones.
  for (int i = 0; i < kPairValues; ++i) {
    if (s.sameValid[i]) count(s.same[i], sameOffset, true);
  }
  for (int i = 0; i < kPairValues; ++i) {
    if (s.nextValid[i]) count(s.next[i], nextOffset, true);
  }
  for (int i = 0; i < kPairValues; ++i) {
    if (!s.sameValid[i]) count(s.same[i], sameOffset, false);
  }
  for (int i = 0; i < kPairValues; ++i) {
    if (!s.nextValid[i]) count(s.next[i], nextOffset, false);
  }
  // Starting at 1 avoids a division by zero when no value fell into a bar. Both sets share this
  // divisor, so a valid bar is never higher than the full one.
  int fullest = 1;
  for (int n : all) fullest = n > fullest ? n : fullest;
  KupfmullerHistogram h;
  for (int p = 0; p < kHistogramBars; ++p) {
    h.all[p] = static_cast<float>(all[p]) / static_cast<float>(fullest);
    h.valid[p] = static_cast<float>(valid[p]) / static_cast<float>(fullest);
  }
  return h;
}

KupfmullerSeries ReadSeries(const MeasRecord& r) {
  KupfmullerSeries s;
  for (int i = 0; i < kPairValues; ++i) {
    s.same[i] = r.F32At(kSameValues + 4 * i);
    s.next[i] = r.F32At(kNextValues + 4 * i);
    s.sameValid[i] = r.U16At(kSameFlags + 2 * i) != 0;
    s.nextValid[i] = r.U16At(kNextFlags + 2 * i) != 0;
  }
  return s;
}

// The counts are derived from the flags at the moment of writing; code that changes flags in the
// record directly has to update them as well. ReadSeries does not look at them.
void WriteSeries(MeasRecord& r, const KupfmullerSeries& s) {
  for (int i = 0; i < kPairValues; ++i) {
    r.SetF32At(kSameValues + 4 * i, s.same[i]);
    r.SetF32At(kNextValues + 4 * i, s.next[i]);
    r.SetU16At(kSameFlags + 2 * i, s.sameValid[i] ? 1 : 0);
    r.SetU16At(kNextFlags + 2 * i, s.nextValid[i] ? 1 : 0);
  }
  // The eighth flag word of each list, at 0x130 and 0x140, is set although no value belongs to it.
  r.SetU16At(kSameFlags + 2 * kPairValues, 1);
  r.SetU16At(kNextFlags + 2 * kPairValues, 1);
  r.SetI16At(kSameCount, static_cast<int16_t>(CountValid(s.sameValid)));
  r.SetI16At(kNextCount, static_cast<int16_t>(CountValid(s.nextValid)));
}

void ShowKupfmullerStatistics(int32_t compact) {
  const MeasRecord& r = CurrentMeasRecord();
  const KupfmullerSeries s = ReadSeries(r);
  const float average = r.LxRatio();
  SetCursor(compact ? 150 : 40, compact ? 23 : 30);
  PrintText(txt::kLxLValue);
  HLine(20, compact ? 35 : 55, 120, 0);
  if (compact) SelectFont(kSmallFont);
  // The pairings: open n with short n, and open n + 1 with short n.
  const int32_t headY = compact ? 23 : 43;
  SetCursor(30, headY);
  PrintText(txt::kNN);
  SetCursor(100, headY);
  PrintText(txt::kNN1);
  for (int i = 0; i < kPairValues; ++i) {
    const int32_t y = compact ? 37 + 10 * i : 57 + 11 * i;
    if (!s.sameValid[i]) {
      SetCursor(20, y);
      DrawChar('*');
    }
    SetCursor(30, y);
    PrintFormatted("%6.4f", static_cast<double>(s.same[i]));
    if (!s.nextValid[i]) {
      SetCursor(90, y);
      DrawChar('*');
    }
    SetCursor(100, y);
    PrintFormatted("%6.4f", static_cast<double>(s.next[i]));
  }
  SelectFont(kNormalFont);
  // The average of the values it counts: the record's Lx/L has been corrected for the leads
  // by the time the result page shows it, the series has not.
  const float seriesAverage = SeriesAverage(s);
  if (seriesAverage >= 0.0f && seriesAverage <= 1.0f) {
    SetCursor(190, 121);
    PrintText(txt::kAvg);
    PrintFormatted("%6.4f ", static_cast<double>(seriesAverage));
    PrintText(txt::kOf);
    PrintFormatted(" %d", ValidCount(s));
  }
  DrawHistogram(SeriesHistogram(s, average));

  float lowest = s.same[0], highest = s.same[0];
  for (int i = 0; i < kPairValues; ++i) {
    lowest = std::fmin(lowest, std::fmin(s.same[i], s.next[i]));
    highest = std::fmax(highest, std::fmax(s.same[i], s.next[i]));
  }
  if (compact) SelectFont(kSmallFont);
  // The values end clear of the longest CABLE label of the distance lines beside them.
  const int32_t minX = compact ? 30 : kRangeValueX;
  const int32_t maxX = compact ? 100 : kRangeValueX;
  SetCursor(minX, compact ? 110 : 141);
  PrintTextRight(txt::kMin);
  SetCursor(minX, compact ? 110 : 141);
  PrintLx(lowest);
  SetCursor(maxX, compact ? 110 : 153);
  PrintTextRight(txt::kMax);
  SetCursor(maxX, compact ? 110 : 153);
  PrintLx(highest);
  SelectFont(kNormalFont);
  SetCursor(10, 180);
  PrintText(GetParameter(kParamInputMode) == kInputNoiseProtected ? txt::kProtected
                                                                  : txt::kSensitive);
}

// The flags go on as the compact switch, so any value other than 0 selects the compact page.
bool ShowKupfmullerResultValues(int32_t flags) {
  ShowKupfmullerStatistics(flags);
  return ShowFaultResistances();
}
