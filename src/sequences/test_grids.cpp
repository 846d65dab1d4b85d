// test_grids.cpp: the values of the quick-test and quality-test grids, cell by cell.
// Leans on meas_record, meas_layout, the value printers and the text table.
#include "sequences/test_grids.h"

#include <cmath>
#include <cstdio>

#include "gfx/draw.h"
#include "gfx/number_format.h"
#include "gfx/text_table.h"
#include "meas/meas_layout.h"
#include "meas/meas_record.h"
#include "gfx/text_ids.h"

namespace {

// Fills the value cells of the two automatic-test grids from the current measurement record and,
// where the mode asks for it, draws the empty grid first. DrawTestGrid chooses the quick or the
// quality routine by record type, and both share BalanceRow. Whether a voltage, balance or
// resistance-difference cell gets text, dashes or nothing is decided in functions that take plain
// numbers and touch no screen, so those rules can be followed apart from the layout. Readings at
// or above NO_VALUE count as missing.
constexpr float kCapLo = 5e-10f;
constexpr float kCapHi = 2e-5f;
constexpr float kVoltHi = 500.0f;
constexpr int32_t kDashShift = 8;

void Cell(int32_t x, int32_t y) { SetCursor(x, y); }

// A missing reading returns before the cursor moves, so neither a number nor a lone unit appears.
void VoltageCell(int32_t x, int32_t y, float v) {
  if (v >= NO_VALUE) return;
  char cell[kGridCellBytes];
  FormatGridVoltage(v, cell);
  Cell(x, y);
  DrawString(cell);
  PrintUnit(kUnitVolt);
}

void DashCell(int32_t x, int32_t y) {
  Cell(x + kDashShift, y);
  PrintText(txt::kMinusMinusMinus);
}

void BalanceRow(int32_t y, const int32_t x[3]) {
  const MeasRecord& r = CurrentMeasRecord();
  const BalanceCells cells =
      CapacitiveBalanceCells(r.CapAE(), r.CapBE(), r.CapRatio(), r.CapUnbalance());
  if (!cells.filled) return;
  if (cells.dashes) {
    // The shift applies to all three cells, even when only one of the two capacitances lies
    // outside the window.
    const int32_t shift = cells.moved ? kDashShift : 0;
    for (int i = 0; i < 3; ++i) {
      Cell(x[i] + shift, y);
      PrintText(txt::kMinusMinusMinus);
    }
    return;
  }
  Cell(x[0], y);
  PrintText(cells.relationText);
  Cell(x[1], y);
  DrawString(cells.ratio);
  Cell(x[2], y);
  // The balance text stays empty without a finite unbalance, so this cell can be blank beside a
  // filled ratio.
  DrawString(cells.balance);
}

void QuickValues() {
  const MeasRecord& r = CurrentMeasRecord();
  const int32_t col[3] = {76, 130, 184};
  // These columns sit 8 pixels right of col, the same distance as kDashShift, so moved dashes line
  // up with the ohm and farad values: 76 + 8 = 84.
  const int32_t valueCol[3] = {84, 138, 192};
  const float dc[3] = {r.UdcAB(), r.UdcAE(), r.UdcBE()};
  const float ac[3] = {r.UacAB(), r.UacAE(), r.UacBE()};
  const float iso[3] = {r.RisoAB(), r.RisoAE(), r.RisoBE()};
  const float cap[3] = {r.CapM(), r.CapAE(), r.CapBE()};
  for (int i = 0; i < 3; ++i) {
    VoltageCell(col[i], 52, dc[i]);
    VoltageCell(col[i], 66, ac[i]);
    Cell(valueCol[i], 80);
    PrintValueLimited(iso[i], kUnitOhm, 10000.0f, 3e8f, 3);
    Cell(valueCol[i], 94);
    PrintPositiveValue(cap[i], kUnitFarad, kCapLo, kCapHi, 4);
  }
  BalanceRow(147, col);
}

void QualityValues() {
  const MeasRecord& r = CurrentMeasRecord();
  const int32_t valueCol[3] = {86, 140, 194};
  const int32_t balanceCol[3] = {80, 134, 188};
  const float iso[3] = {r.RisoAB(), r.RisoAE(), r.RisoBE()};
  const float cap[3] = {r.CapM(), r.CapAE(), r.CapBE()};
  for (int i = 0; i < 3; ++i) {
    Cell(valueCol[i], 44);
    PrintValueLimited(iso[i], kUnitOhm, 10000.0f, 1e9f, 3);
    Cell(valueCol[i], 58);
    PrintPositiveValue(cap[i], kUnitFarad, kCapLo, kCapHi, 4);
  }
  BalanceRow(108, balanceCol);

  // Without both the ratio and the loop resistance the whole bottom row stays blank; past this
  // point only ResA and ResB can still be missing, and each then skips its own cell.
  if (r.LxRatio() >= NO_VALUE || r.LoopRes() >= NO_VALUE) return;
  const int32_t y = 158;
  const float loop[3] = {r.LoopRes(), r.ResA(), r.ResB()};
  const int32_t resCol[3] = {32, 86, 140};
  for (int i = 0; i < 3; ++i) {
    if (loop[i] >= NO_VALUE) continue;
    Cell(resCol[i], y);
    PrintSmallValue(loop[i], kUnitOhm, 1.0f, 10000.0f, 4);
  }
  const ResDiffCells cells = ResistanceDifferenceCells(r.LxRatio(), r.LoopRes(), r.ResDiff());
  if (cells.dashes) {
    DashCell(194, y);
    DashCell(249, y);
    return;
  }
  Cell(194, y);
  PrintSmallValue(r.ResDiff(), kUnitOhm, 1.0f, 10000.0f, ResDiffDigits(r.ResA(), r.ResB()));
  Cell(249, y);
  DrawString(cells.percent);
}

bool IsQuick(int32_t type) {
  return type == kMeasQuickTest || type == kMeasQuickTest2;
}

}  // namespace

// The limit applies to the magnitude and leaves a margin of a tenth: 520 still prints as 520,
// while 560 becomes >500.
void FormatGridVoltage(float v, char* cell) {
  const char* mark = "";
  if (std::fabs(v) < 0.5f) v = 0.0f;
  if (std::fabs(v) > 1.1f * kVoltHi) {
    v = kVoltHi;
    mark = ">";
  }
  // Changing format at 99.9 keeps the text short: 99.96 prints as 100 instead of 100.0, and 99.8
  // keeps its decimal.
  std::snprintf(cell, kGridCellBytes, std::fabs(v) >= 99.9f ? "%s%3.0f" : "%s%3.1f", mark,
                static_cast<double>(v));
}

BalanceCells CapacitiveBalanceCells(float capAE, float capBE, float ratio, float unbalance) {
  BalanceCells c;
  if (capAE >= NO_VALUE || capBE >= NO_VALUE) return c;
  // The lower limit belongs to the window, the upper one does not. A NaN fails both comparisons
  // and so ends in dashes.
  const auto inWindow = [](float cap) { return cap >= kCapLo && cap < kCapHi; };
  if (!inWindow(capAE) || !inWindow(capBE)) {
    c.filled = c.dashes = c.moved = true;
    return c;
  }
  // A ratio out of a division by zero cannot be computed either.
  if (ratio >= CANNOT_COMPUTE || !std::isfinite(ratio)) {
    c.filled = c.dashes = true;
    return c;
  }
  // This has to follow the dash test: an infinite ratio also passes this comparison and would
  // leave the cells empty.
  if (ratio >= NO_VALUE) return c;
  c.filled = true;
  // A ratio of exactly 1 takes the second text.
  c.relationText = ratio < 1.0f ? txt::kCaeCbe1160 : txt::kCaeCbe1161;
  std::snprintf(c.ratio, kGridCellBytes, "%.3f", static_cast<double>(ratio));
  if (unbalance < NO_VALUE && std::isfinite(unbalance)) {
    std::snprintf(c.balance, kGridCellBytes, "%.1f%%", static_cast<double>(unbalance));
  }
  return c;
}

ResDiffCells ResistanceDifferenceCells(float lxRatio, float loopRes, float resDiff) {
  ResDiffCells c;
  // The comparisons are written as negated conditions so that a NaN in any argument leads to
  // dashes; the lower limit on loopRes also keeps the division below away from zero.
  if (!(lxRatio > 0.0f && loopRes > 0.1f && loopRes < NO_VALUE) || !(resDiff < NO_VALUE) ||
      !std::isfinite(resDiff)) {
    c.dashes = true;
    return c;
  }
  // A difference of 0.5 on a loop of 100 gives 2 * 0.5 / 100 * 100, shown as 1.0%.
  std::snprintf(c.percent, kGridCellBytes, "%.1f%%",
                static_cast<double>(2.0f * resDiff / loopRes * 100.0f));
  return c;
}

int ResDiffDigits(float resA, float resB) {
  const float whole = std::floor(std::fabs(resA - resB));
  // Differences below 1 and NaN both give 1 digit; 2.5 gives 2 and 37 is cut to 4.
  if (!(whole >= 1.0f)) return 1;
  return whole > 4.0f ? 4 : static_cast<int>(whole);
}

void DrawTestGrid(int32_t mode) {
  const int32_t type = CurrentMeasRecord().Type();
  const bool quick = IsQuick(type);
  if (mode != 2) {
    if (quick) {
      DrawMeasLayout(txt::kAutomaticQuickTest, 75, 50, 1, 0, 0);
    } else {
      DrawMeasLayout(txt::kAutomaticQualityTest, 77, 42, 1, -1, 0);
    }
  }
  // Quality is the fallback: a type other than the two quick ones is drawn with the quality
  // values.
  if (quick) {
    QuickValues();
  } else {
    QualityValues();
  }
}
