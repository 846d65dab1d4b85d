// test_grids.h: the result grids of the automatic quick and quality tests: the cell rules and
// the values on the grid pages of types 102/122 and 103/123. Leans on the value printers.
#pragma once

#include <cstdint>

// One grid cell as text: what the value printers would put there, without the unit for the
// voltages and the balance cells. An empty text means the cell stays empty.
constexpr int kGridCellBytes = 24;

// DC or AC voltage: magnitude below 0.5 V is 0, above 550 V ">500"; "%3.0f" from 99.9 V on,
// else "%3.1f". The unit follows on the page.
void FormatGridVoltage(float volts, char* cell);

// The three capacitive-balance cells (relation, C/C, BAL). moved is set when the cells show
// "---" moved 8 pixels right because a capacitance lies outside 5e-10 .. 2e-5 F.
struct BalanceCells {
  int32_t relationText = 0;  // 1160 CaE<CbE, 1161 CaE>CbE, 1165 "---", 0 empty
  char ratio[kGridCellBytes] = {};
  char balance[kGridCellBytes] = {};
  bool dashes = false;  // all three cells "---"
  bool moved = false;   // the dashes sit 8 pixels to the right
  bool filled = false;  // anything shown at all
};
BalanceCells CapacitiveBalanceCells(float capAE, float capBE, float capRatio, float unbalance);

// The quality grid's delta-R and 2dR/Rl cells; dashes (moved 8 right) unless LxRatio > 0 and
// 0.1 < LoopRes < 1e20.
struct ResDiffCells {
  bool dashes = false;
  char percent[kGridCellBytes] = {};
};
ResDiffCells ResistanceDifferenceCells(float lxRatio, float loopRes, float resDiff);
// The significant digits of the delta-R cell: the whole part of |ResA - ResB|, kept to 1..4.
int ResDiffDigits(float resA, float resB);

// The grid page of the record's type (102/122 quick, 103/123 quality) in a result-screen
// mode: modes 0 and 1 draw the grid itself first, draw-only adds the values to the grid that
// the running test shows.
void DrawTestGrid(int32_t mode);
