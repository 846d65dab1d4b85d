// layout_catalogue.cpp: the measurement layouts and the diagram label sets at the places and
// in the states the screens use them. Leans on meas_layout, layout_labels and meas_record.
#include "host/headless/layout_catalogue.h"

#include "fault/kupfmuller_screen.h"
#include "fault/murray_screen.h"
#include "gfx/draw.h"
#include "meas/layout_labels.h"
#include "meas/layout_text.h"
#include "meas/meas_layout.h"
#include "meas/meas_record.h"

namespace {

// The fault-location diagrams: the screens' own layouts, with the instrument box where their
// pages put it.
void MurrayResult(int32_t x, int32_t y) {
  // The nine and the 3 pick the result form of the layout. The box sits at a fixed offset from the
  // layout's corner, so the "Murray result" rows at 40, 30 get it at 45, 34.
  MurrayLayout(9, x, y, 3);
  DrawInstrumentBox(x + 5, y + 4);
}
// Same layout with 4 as its last argument and no instrument box. The only box added from here is
// the slave box, which DrawLayoutCase draws afterwards from the row's own fields.
void MurrayMeasuring(int32_t x, int32_t y) { MurrayLayout(9, x, y, 4); }
// Takes just a position, as each function stored in LayoutCase::diagram must. The plain row and
// the source voltages row share it, so what differs between them has to come from the record
// DrawLayoutCase has filled, not from arguments.
void KupfmullerBefore(int32_t x, int32_t y) {
  KupfmullerLayout(14, x, y, 0, 0);
  DrawInstrumentBox(x + 5, y);
}
void KupfmullerResult(int32_t x, int32_t y) {
  KupfmullerLayout(9, x, y, 3, 0);
  // The order matters: the fill goes over the finished layout but under the instrument box. Done
  // last, it would paint over whatever part of the box lies inside it. For the rows at 32, 30 the
  // fill starts at 32, 33 and the box at 37, 30.
  FillRectD(x, y + 3, 56, 81, 0);
  DrawInstrumentBox(x + 5, y);
}
// Fixes the two extra flags of LabelsMurray so that it fits the two-argument diagram pointer.
// HalfLoopShort does the same for LabelsHalfLoop.
void MurrayLabelsShort(int32_t x, int32_t y) { LabelsMurray(x, y, false, true); }
void HalfLoopShort(int32_t x, int32_t y) { LabelsHalfLoop(x, y, false, true); }
// Picture first, then the labels that lie on it, then the box. The box starts 5 above the
// picture's origin: the row at 40, 60 puts it at 45, 55.
void ThreePoint(int32_t x, int32_t y) {
  DrawPicture(215, x, y);
  Labels3Point(x, y, 1);
  DrawInstrumentBox(x + 5, y - 5);
}
void ThreePointResult(int32_t x, int32_t y) {
  // A non-zero wire flag selects the picture numbered 1000 higher. "3-point result" has flag 0 and
  // draws 216; "3-point result, b faulty" has flag 1 and draws 1216. The flag must therefore be in
  // the record before this runs.
  DrawPicture(CurrentMeasRecord().WireFlag() != 0 ? 1216 : 216, x, y);
  Labels3Point(x, y, 3);
  DrawInstrumentBox(x + 5, y - 3);
}
// Chosen by the row, not by a test of the record: nothing here looks for the source voltages. The
// rows naming this function also set emf, so that the record agrees with label set 4. Keep the two
// together when adding a row.
void ThreePointResultWithEmf(int32_t x, int32_t y) {
  DrawPicture(CurrentMeasRecord().WireFlag() != 0 ? 1275 : 275, x, y);
  Labels3Point(x, y, 4);
  DrawInstrumentBox(x + 5, y - 3);
}
// Picture and labels as in ThreePoint, but with the product name at the spot where that one puts
// the instrument box.
void ThreePointProductName(int32_t x, int32_t y) {
  DrawPicture(215, x, y);
  Labels3Point(x, y, 1);
  ProductName(x + 5, y - 5);
}

}  // namespace

// name, type, selector, x, y, variant, flag, subMode, inputMode, slave in use, wireFlag, emf,
// slave picture and place, diagram.
const LayoutCase kLayoutCases[] = {
    {"104 before", 104, 104, 40, 50, 0, 0, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"104 result", 104, 104, 40, 50, 1, 0, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"105 before", 105, 105, 40, 45, 1, 0, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"105 before, slave", 105, 105, 40, 45, 1, 0, 0, 4, true, 0, false, 252, 256, 49, nullptr},
    {"105 result, slave", 105, 105, 40, 38, 2, 0, 0, 2, true, 0, false, 252, 256, 42, nullptr},
    {"106 before", 106, 106, 88, 45, 1, 0, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"106 result, slave", 106, 106, 88, 45, 2, 0, 0, 4, true, 0, false, 266, 246, 36, nullptr},
    {"107 before, slave", 107, 107, 88, 45, 1, 0, 0, 2, true, 0, false, 268, 246, 39, nullptr},
    {"107 result", 107, 107, 88, 45, 2, 0, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"108 variant 1", 108, 108, 96, 55, 1, 0, 1, 2, true, 0, false, 252, 248, 62, nullptr},
    {"108 variant 2", 108, 108, 16, 30, 2, 0, 0, 2, true, 0, false, 252, 269, 30, nullptr},
    {"108 variant 4", 108, 108, 16, 30, 4, 0, 1, 4, false, 0, false, 0, 0, 0, nullptr},
    {"109 before", 109, 109, 88, 45, 1, 0, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"109 variant 2, slave", 109, 109, 88, 45, 2, 0, 0, 2, true, 0, false, 252, 242, 42, nullptr},
    {"109 variant 3", 109, 109, 0, 40, 3, 0, 0, 2, true, 0, false, 252, 240, 72, nullptr},
    {"110 before", 110, 110, 88, 45, 1, 0, 2, 2, false, 0, false, 0, 0, 0, nullptr},
    {"110 variant 2, slave", 110, 110, 88, 45, 2, 0, 2, 2, true, 0, false, 268, 247, 39, nullptr},
    {"110 variant 3", 110, 110, 16, 35, 3, 0, 1, 2, true, 0, false, 252, 269, 22, nullptr},
    {"110 variant 4", 110, 110, 16, 35, 4, 0, 2, 4, false, 0, false, 0, 0, 0, nullptr},
    {"110 variant 5", 110, 110, 16, 35, 5, 0, 3, 2, false, 0, false, 0, 0, 0, nullptr},
    {"110 variant 6", 110, 110, 16, 35, 6, 0, 2, 2, false, 0, false, 0, 0, 0, nullptr},
    {"111 before", 111, 111, 88, 45, 1, 0, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"111 result, slave", 111, 111, 88, 45, 2, 0, 0, 2, true, 0, false, 252, 248, 42, nullptr},
    {"124 result", 124, 124, 88, 45, 2, 0, 0, 4, false, 0, false, 0, 0, 0, nullptr},
    {"117 before, open", 117, 117, 96, 45, 1, 1, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"117 before, joined", 117, 117, 96, 45, 1, 1, 1, 2, false, 0, false, 0, 0, 0, nullptr},
    {"117 result, a over b", 117, 117, 96, 45, 2, 0, 0, 2, false, 1, false, 0, 0, 0, nullptr},
    {"125 result", 125, 125, 96, 45, 2, 1, 1, 4, false, 0, false, 0, 0, 0, nullptr},
    {"112 layout", 112, 112, 40, 55, 0, 0, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"113 layout", 113, 113, 40, 60, 0, 0, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"115 layout", 115, 115, 40, 60, 0, 0, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"120 (ERROR)", 120, 120, 40, 60, 1, 0, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"quick test before", 102, 653, 75, 50, 1, 0, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"quick test before, slave", 102, 653, 75, 50, 1, 0, 0, 4, true, 0, false, 254, 264, 30,
     nullptr},
    {"quick test measuring", 102, 653, 75, 50, 2, 0, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"quality test 0", 103, 654, 77, 42, 0, 0, 0, 2, true, 0, false, 254, 264, 30, nullptr},
    {"quality test 1", 103, 654, 77, 42, 1, 0, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"quality test 2", 103, 654, 77, 42, 2, 0, 0, 4, false, 0, false, 0, 0, 0, nullptr},
    {"quality test 3", 103, 654, 77, 42, 3, 0, 0, 2, false, 0, false, 0, 0, 0, nullptr},
    {"Murray result", 112, 0, 40, 30, 0, 0, 0, 2, false, 0, false, 252, 260, 38, MurrayResult},
    {"Murray result, b faulty", 112, 0, 40, 30, 0, 0, 0, 2, false, 1, false, 1252, 260, 38,
     MurrayResult},
    {"Murray result, source voltages", 112, 0, 40, 30, 0, 0, 0, 2, false, 0, true, 269, 255, 38,
     MurrayResult},
    {"Murray result, source voltages, b faulty", 112, 0, 40, 30, 0, 0, 0, 2, false, 1, true, 1269,
     255, 38, MurrayResult},
    {"Murray measuring", 112, 0, 40, 55, 0, 0, 0, 4, true, 0, false, 252, 256, 63,
     MurrayMeasuring},
    {"Kupfmuller", 113, 0, 40, 60, 0, 0, 0, 4, true, 0, false, 252, 256, 68, KupfmullerBefore},
    {"Kupfmuller, source voltages", 113, 0, 40, 60, 0, 0, 0, 2, false, 0, true, 0, 0, 0,
     KupfmullerBefore},
    {"Kupfmuller result", 113, 0, 32, 30, 0, 0, 0, 2, false, 0, false, 274, 258, 28,
     KupfmullerResult},
    {"Kupfmuller result, source voltages", 113, 0, 32, 30, 0, 0, 0, 2, false, 0, true, 274, 258,
     28, KupfmullerResult},
    {"Murray labels, short", 112, 0, 40, 60, 0, 0, 0, 2, false, 0, false, 0, 0, 0,
     MurrayLabelsShort},
    {"half-loop labels, short", 112, 0, 40, 60, 0, 0, 0, 2, false, 1, false, 0, 0, 0,
     HalfLoopShort},
    {"3-point", 120, 0, 40, 60, 0, 0, 0, 2, true, 0, false, 254, 256, 64, ThreePoint},
    {"3-point result", 120, 0, 40, 30, 0, 0, 0, 2, false, 0, false, 276, 272, 27,
     ThreePointResult},
    {"3-point result, b faulty", 120, 0, 40, 30, 0, 0, 0, 2, false, 1, false, 0, 0, 0,
     ThreePointResult},
    {"3-point result, source voltages", 120, 0, 40, 30, 0, 0, 0, 4, false, 0, true, 276, 272, 27,
     ThreePointResultWithEmf},
    {"3-point result, source voltages, b faulty", 120, 0, 40, 30, 0, 0, 0, 2, false, 1, true, 0,
     0, 0, ThreePointResultWithEmf},
    {"3-point, product name", 120, 0, 40, 60, 0, 0, 0, 2, false, 0, false, 254, 256, 64,
     ThreePointProductName},
};
// Derived from the array, so a row added to the table is counted without further change. It is an
// int because the sheet's loop and its row arithmetic use int.
const int kLayoutCaseCount = static_cast<int>(sizeof kLayoutCases / sizeof kLayoutCases[0]);

// Works through the shared current record, which the drawing code reads, and leaves that record
// and the slave state as the case set them. Each call assigns the same fields again, so one row's
// values do not carry over to the next. A row with selector 0 must have a diagram, since the
// pointer is called without a check.
void DrawLayoutCase(const LayoutCase& c) {
  MeasRecord& record = CurrentMeasRecord();
  // The type is set before the reset and not again, so the reset has to leave it in place for the
  // row to be drawn under its own type.
  record.SetType(c.type);
  ResetMeasRecord();
  // The row's remaining values go in after the reset, which could otherwise undo them.
  record.SetSubMode(c.subMode);
  record.SetInputMode(c.inputMode);
  record.SetWireFlag(c.wireFlag);
  // The two voltages are both present or both NO_VALUE; a row cannot ask for just one.
  record.SetFaultEmfA(c.emf ? 2.5f : NO_VALUE);
  record.SetFaultEmfB(c.emf ? 1.5f : NO_VALUE);
  // Independent of whether a slave box is drawn: "Murray result" has no slave in use, yet its
  // slavePicture of 252 still draws a box below.
  SetSlaveInUse(c.slaveInUse);
  if (c.selector != 0) {
    // The selector is often the type, but not for the tests: "quick test before" has type 102 and
    // selector 653.
    DrawMeasLayout(c.selector, c.x, c.y, 0, c.variant, c.flag);
  } else {
    // The clear has to come before the title and the diagram, or it would wipe them.
    ClearScreen();
    // The title follows the type even though the selector is 0, so a diagram row still needs the
    // right type: the 3-point rows carry 120.
    PrintTextCentredAt(160, 9, MeasTypeTitle(c.type));
    c.diagram(c.x, c.y);
  }
  // Shared by both branches and drawn last, on top of the layout. Its place is absolute, not
  // relative to x and y: "Murray measuring" lies at 40, 55 and its slave box at 256, 63.
  if (c.slavePicture != 0) DrawSlaveBox(c.slavePicture, c.slaveX, c.slaveY);
}
