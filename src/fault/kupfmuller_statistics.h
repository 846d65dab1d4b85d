// kupfmuller_statistics.h: the statistics of a repeated Küpfmüller series: the fourteen Lx/L
// values of the open/short pairings, the small-value and outlier passes, the average, the
// histogram and the statistics page. Leans on the measurement record.
#pragma once

#include <cstdint>

struct MeasRecord;

constexpr int kPairValues = 7;  // in each of the two lists
constexpr int kHistogramBars = 9;

// Lx/L from an open-end ratio r1 = Ia / Ib and a short-end ratio r2.
float LxFromCurrentRatios(float r1, float r2);

// The two lists of a series and which of their values are still valid.
struct KupfmullerSeries {
  float same[kPairValues] = {};  // open n with short n, n = 1..7
  float next[kPairValues] = {};  // open n + 1 with short n, n = 0..6
  bool sameValid[kPairValues] = {};
  bool nextValid[kPairValues] = {};
};

// The fourteen values of the eight open-end and eight short-end ratios, all valid.
KupfmullerSeries PairSeries(const float open[8], const float shorted[8]);
int ValidCount(const KupfmullerSeries& s);
// Values below 0.01 are discarded, position by position, while at least 8 stay valid.
void DiscardSmallValues(KupfmullerSeries& s);
// Up to seven passes, each discarding the value of each list farthest from its list's mean
// when it lies more than 3 % of that mean away, while at least 8 stay valid.
void DiscardOutliers(KupfmullerSeries& s);
// The mean of every valid value, or NO_VALUE when none is valid.
float SeriesAverage(const KupfmullerSeries& s);

// The bar of a deviation from the average (a fraction: 0.07 is +7 %): 0 below -24.5 %, 1..7
// the bins centred on -21 .. +21 %, 8 above +24.5 %; -1 on a bin edge, which no bin holds.
int HistogramBar(float deviation);
// Bar heights as fractions of the fullest bar: all fourteen values, and the valid ones.
struct KupfmullerHistogram {
  float all[kHistogramBars] = {};
  float valid[kHistogramBars] = {};
};
KupfmullerHistogram SeriesHistogram(const KupfmullerSeries& s, float average);

// The statistics block in the record's raw area.
KupfmullerSeries ReadSeries(const MeasRecord& r);
void WriteSeries(MeasRecord& r, const KupfmullerSeries& s);

// The table, average, histogram, MIN and MAX and the input mode of the record's series;
// compact moves the block up and uses the small font.
void ShowKupfmullerStatistics(int32_t compact);
// The result page of types 114 and 116 up to the distances: the statistics, then the fault
// resistances; answers what the resistance list answered.
bool ShowKupfmullerResultValues(int32_t flags);
