// layout_labels.cpp: the label sets of the diagrams, placed relative to the picture's corner;
// which wire is faulty comes from the record's WireFlag. Leans on layout_text and meas_record.
#include "meas/layout_labels.h"

#include "gfx/draw.h"
#include "meas/layout_text.h"
#include "meas/meas_record.h"
#include "gfx/text_ids.h"

// Prints the letters and quantity names around a wiring diagram whose corner is at x, y. Positions
// are fixed offsets from that corner, so labels move with the picture but must be adjusted when
// its drawing changes. The half-loop and 3-point sets also ask FaultyWireIsB which wire is faulty
// and swap letters and fault names to match. Nothing is stored between calls, so a changed record
// shows at the next drawing.
void Labels2Wire(int32_t x, int32_t y, bool on) {
  if (!on) return;
  PrintTextAt(x + 61, y - 4, txt::kB914);
  PrintTextAt(x + 61, y + 28, txt::kA912);
  PrintTextAt(x + 61, y + 57, txt::kE);
  PrintTextCentredAt(x + 137, y - 5, txt::kRb);
  PrintTextCentredAt(x + 137, y + 27, txt::kRa);
}

// The taller form moves only the a and E letters, each 16 down (32 to 48, 61 to 77). With lengths,
// the lower Rx and Ry drop from y + 30 to y + 50, which frees the rows at y + 17 and y + 26 for L,
// Lx and Ly.
void LabelsMurray(int32_t x, int32_t y, bool taller, bool withLengths) {
  PrintTextAt(x - 7, y, txt::kB914);
  PrintTextAt(x - 7, y + (taller ? 48 : 32), txt::kA912);
  PrintTextAt(x - 7, y + (taller ? 77 : 61), txt::kE);
  PrintTextCentredAt(x + 32, y - 2, txt::kRx);
  PrintTextCentredAt(x + 119, y - 2, txt::kRy);
  if (withLengths) {
    PrintTextAt(x + 47, y + 17, txt::kL);
    PrintTextAt(x + 24, y + 26, txt::kLx);
    PrintTextAt(x + 104, y + 26, txt::kLy);
    PrintTextCentredAt(x + 32, y + 50, txt::kRx);
    PrintTextCentredAt(x + 127, y + 50, txt::kRy);
  } else {
    PrintTextCentredAt(x + 32, y + 30, txt::kRx);
    PrintTextCentredAt(x + 119, y + 30, txt::kRy);
  }
  PrintTextRightAt(x + 70, y + 54, txt::kFae);
  PrintTextAt(x + 91, y + 54, txt::kFbe);
}

void LabelsKupfmuller(int32_t x, int32_t y, bool sources) {
  PrintTextAt(x - 9, y, txt::kB914);
  PrintTextAt(x - 9, y + 32, txt::kA912);
  PrintTextAt(x - 9, y + 77, txt::kE);
  PrintTextCentredAt(x + 32, y - 2, txt::kRx);
  PrintTextCentredAt(x + 119, y - 2, txt::kRy);
  PrintTextCentredAt(x + 38, y + 16, txt::kRx);
  PrintTextCentredAt(x + 111, y + 16, txt::kRy);
  PrintTextRightAt(x + 60, y + 54, txt::kFae);
  PrintTextAt(x + 91, y + 54, txt::kFbe);
  if (!sources) return;
  PrintTextRightAt(x + 56, y + 35, txt::kVaE);
  PrintTextAt(x + 98, y + 35, txt::kVbE);
}

namespace {

// Zero means wire a is faulty; any other value means b.
bool FaultyWireIsB() { return CurrentMeasRecord().WireFlag() != 0; }

// The faulty wire's letter on the upper line: "B " while a is faulty, else "A"; the other one
// on the lower line.
void HalfLoopLetters(int32_t x, int32_t y, int32_t lowerY) {
  // The upper line takes the wire that is not faulty: with flag 0, b goes to y and a to lowerY.
  if (FaultyWireIsB()) {
    PrintTextAt(x, y, txt::kA912);
    PrintTextAt(x, lowerY, txt::kB914);
  } else {
    PrintTextAt(x, y, txt::kB914);
    DrawChar(' ');
    PrintTextAt(x, lowerY, txt::kA912);
  }
}

}  // namespace

// The fault path's name follows the same flag as the letters, so it names the wire on the lower
// line. Unlike in LabelsMurray, the lengths are only added here; Rx and Ry stay at y + 50.
void LabelsHalfLoop(int32_t x, int32_t y, bool taller, bool withLengths) {
  HalfLoopLetters(x + 61, y, y + (taller ? 48 : 32));
  PrintTextAt(x + 61, y + (taller ? 77 : 61), txt::kE);
  PrintTextCentredAt(x + 135, y - 2, txt::kRl2);
  PrintTextCentredAt(x + 95, y + 50, txt::kRx);
  PrintTextCentredAt(x + 190, y + 50, txt::kRy);
  PrintTextRightAt(x + 134, y + 54, FaultyWireIsB() ? txt::kFbe : txt::kFae);
  if (withLengths) {
    PrintTextAt(x + 122, y + 17, txt::kL);
    PrintTextAt(x + 100, y + 28, txt::kLx);
    PrintTextAt(x + 164, y + 28, txt::kLy);
  }
}

// Rx and Ry sit at y + 34 instead of y + 50, level with the source's label and clear of the fault
// path's at y + 54.
void LabelsHalfLoopEmf(int32_t x, int32_t y) {
  HalfLoopLetters(x + 61, y, y + 32);
  PrintTextAt(x + 61, y + 77, txt::kE);
  PrintTextCentredAt(x + 135, y - 2, txt::kRl2);
  PrintTextCentredAt(x + 95, y + 34, txt::kRx);
  PrintTextRightAt(x + 138, y + 36, FaultyWireIsB() ? txt::kVbE : txt::kVaE);
  PrintTextCentredAt(x + 190, y + 34, txt::kRy);
  PrintTextRightAt(x + 144, y + 54, FaultyWireIsB() ? txt::kFbe : txt::kFae);
}

// Variant 1 has fixed letters and ignores the flag. Variants 3 and 4 follow it, and 4 adds the
// source's label at y + 62, moving the fault path's from y + 69 to y + 76. Other variants print
// nothing.
void Labels3Point(int32_t x, int32_t y, int variant) {
  if (variant == 1) {
    PrintTextAt(x + 65, y, txt::kB914);
    PrintTextAt(x + 65, y + 32, txt::kA912);
    PrintTextAt(x + 65, y + 52, txt::kE);
    PrintTextAt(x + 65, y + 80, txt::kC916);
    PrintTextCentredAt(x + 135, y - 2, txt::kRb);
    PrintTextCentredAt(x + 135, y + 32, txt::kRa);
    PrintTextCentredAt(x + 95, y + 50, txt::kRx);
    PrintTextCentredAt(x + 190, y + 50, txt::kRy);
    PrintTextRightAt(x + 134, y + 52, txt::kFae);
    return;
  }
  if (variant != 3 && variant != 4) return;
  bool withEmf = variant == 4;
  PrintTextAt(x + 61, y - 5, txt::kC916);
  // Read once for both letters, the resistance, the fault path and the source, so they agree. With
  // flag 0, b and Rb go on top, a below, with the a-E names.
  bool faultyB = FaultyWireIsB();
  PrintTextAt(x + 61, y + 15, faultyB ? txt::kA912 : txt::kB914);
  PrintTextAt(x + 61, y + 63, faultyB ? txt::kB914 : txt::kA912);
  PrintTextCentredAt(x + 136, y + 12, faultyB ? txt::kRa : txt::kRb);
  PrintTextRightAt(x + 141, y + (withEmf ? 76 : 69), faultyB ? txt::kFbe : txt::kFae);
  if (withEmf) PrintTextRightAt(x + 139, y + 62, faultyB ? txt::kVbE : txt::kVaE);
  PrintTextCentredAt(x + 206, y + 48, txt::kRy);
  PrintTextAt(x + 61, y + 76, txt::kE);
  PrintTextAt(x + 115, y + 32, txt::kL);
  PrintTextAt(x + 90, y + 40, txt::kLx);
  PrintTextAt(x + 160, y + 40, txt::kLy);
  PrintTextCentredAt(x + (withEmf ? 99 : 102), y + 65, txt::kRx);
}

void ProductName(int32_t x, int32_t y) { PrintBoxTextCentredAt(x + 22, y + 22, txt::kTrelan); }
