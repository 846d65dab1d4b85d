// meas_layout.cpp: the layouts of the measurements, the quick-test and quality-test grids, the
// instrument box and the slave box. Leans on the drawing layer, markup text, layout_text and
// layout_labels, and on the record for the type, input mode, sub-mode and the slave in use.
#include "meas/meas_layout.h"

#include "gfx/draw.h"
#include "gfx/markup_text.h"
#include "meas/layout_labels.h"
#include "meas/layout_text.h"
#include "meas/meas_record.h"
#include "gfx/text_ids.h"

namespace {

// Pictures placed on byte columns: x rounded down to a multiple of 8.
int32_t ByteColumn(int32_t x) { return x / 8 * 8; }

// Only input mode 4 gives the protected name; every other value, including one that was never
// chosen, reads as sensitive.
int32_t InputModeName() {
  return CurrentMeasRecord().InputMode() == 4 ? txt::kProtected : txt::kSensitive;
}

// The title follows the record's type, not the selector given to DrawMeasLayout. The instrument
// box does the same, so a caller must set the record to the matching type before drawing.
void Title() { PrintTextCentredAt(160, 9, MeasTypeTitle(CurrentMeasRecord().Type())); }

// The second line is the text whose id follows the first. The two ids of such a pair must stay
// adjacent when the text table changes.
void TwoLines(int32_t first, int32_t y1, int32_t y2) {
  PrintTextCentredAt(160, y1, first);
  PrintTextCentredAt(160, y2, first + 1);
}

void OpenFarEnds() { TwoLines(txt::kOpenTheFarEndings, 175, 187); }

// The letters share one x and stand b, a, e from top to bottom. The parameters follow that order
// too, so yB comes before yA.
void Letters(int32_t x, int32_t yB, int32_t yA, int32_t yE) {
  PrintTextAt(x, yB, txt::kB914);
  PrintTextAt(x, yA, txt::kA912);
  PrintTextAt(x, yE, txt::kE);
}

// The capacitance and insulation triangles: the top label centred, the side labels outside.
void SideLabels(int32_t x, int32_t y, int32_t dy, int32_t left, int32_t right) {
  // The left label ends at x + 18 and the right one starts at x + 270, so longer texts grow away
  // from the triangle and not into it.
  PrintTextRightAt(x + 18, y + dy, left);
  PrintTextAt(x + 270, y + dy, right);
}

void TimeLeft() { PrintTextRightAt(190, 180, txt::kTimeLeft777); }

// Variant 0 adds the instruction and the status line; any other variant draws just the labelled
// picture, for use inside another page.
void Layout104(int32_t x, int32_t y, int variant) {
  DrawPicture(272, x, y);
  // The instrument name is printed directly because DrawInstrumentBox has no case for the
  // calibration type and would draw nothing.
  PrintBoxTextCentredAt(x + 26, y + 40, txt::kTrelan);
  Letters(x + 65, y - 1, y + 31, y + 63);
  PrintTextAt(x + 130, y - 2, txt::kRb);
  PrintTextAt(x + 130, y + 30, txt::kRa);
  PrintTextAt(x + 130, y + 62, txt::kRe932);
  if (variant == 0) {
    TwoLines(txt::kJoinTheFarEndings725, 175, 187);
    ShowLayoutStatusLine(214, txt::kContinueWithStartStop);
  }
}

// Labels2Wire adds the wire labels. Only variant 1 is a start page with instructions, and whether
// a slave is in use decides which joining text it shows.
void Layout105(int32_t x, int32_t y, int variant) {
  DrawPicture(225, x, y);
  DrawInstrumentBox(x + 5, y);
  Labels2Wire(x, y, true);
  if (variant == 1) {
    DrawMarkupText(SlaveInUse() ? txt::kJoinTheFarEndings798 : txt::kJoinTheFarEndings796);
    ShowLayoutStatusLine(214, txt::kStartTheMeasurementWith727);
  }
}

void Layout106And107(int32_t type, int32_t x, int32_t y, int variant) {
  DrawInstrumentBox(x, y);
  if (type == kMeasResistance2WireGnd) {
    DrawPicture(255, x, y);
  } else {
    // This picture snaps to a byte column while box and labels keep the exact x. With x = 45 it
    // lands at 40, five pixels left of where the labels expect it, so x should be a multiple of 8.
    DrawPicture(256, ByteColumn(x), y);
  }
  Letters(x + 9, y - 10, y + 22, y + 51);
  PrintTextAt(x + 76, y - 12, txt::kRb);
  PrintTextAt(x + 76, y + 20, txt::kRa);
  if (type == kMeasResistance2WireGnd) PrintTextAt(x + 76, y + 49, txt::kRe933);
  if (variant == 1) {
    DrawMarkupText(SlaveInUse() ? txt::kJoinTheFarEndings798 : txt::kJoinTheFarEndings797);
    ShowLayoutStatusLine(214, txt::kStartTheMeasurementWith727);
  }
}

void Layout108(int32_t x, int32_t y, int variant) {
  if (variant == 1) {
    // Picture and box have fixed places in variant 1 and only the letters follow x and y. Moving
    // the layout means changing these numbers along with the caller's position.
    DrawPicture(227, 32, 55);
    DrawInstrumentBox(37, 55);
    Letters(x - 3, y, y + 32, y + 64);
    return;
  }
  // Other variants keep just the title that DrawMeasLayout has already printed.
  if (variant != 2 && variant != 4) return;
  ClearLayoutLine(9);
  PrintTextCentredAt(160, 9, txt::kInsulationResistance856);
  bool physical = variant == 4;
  DrawPicture(physical ? 278 : 265, ByteColumn(x), y);
  PrintTextAt(x + 150, y, txt::kRiso906);
  SideLabels(x, y, 44, physical ? txt::kRae969 : txt::kRae908, physical ? txt::kRbe970 : txt::kRbe909);
}

// Variants 1 and 2 share the wiring picture, and 1 adds the instructions. Variant 3 is the result
// view, reduced to the single value Cm.
void Layout109(int32_t x, int32_t y, int variant) {
  if (variant == 1 || variant == 2) {
    if (variant == 1) {
      OpenFarEnds();
      ShowLayoutStatusLine(214, txt::kStartTheMeasurementWith727);
    }
    DrawInstrumentBox(x, y);
    DrawPicture(257, x, y);
    Letters(x + 5, y - 12, y + 20, y + 49);
    PrintTextAt(x + 78, y + 13, txt::kCm);
  } else if (variant == 3) {
    DrawPicture(259, x, y);
    // Picture 259 is the triangle that Layout110 shows with both side labels. Here its sides are
    // blanked after drawing, leaving screen columns 100 to 199. The fills use fixed x positions,
    // so they don't move with x.
    FillRectD(0, y, 100, 100, 0);
    FillRectD(200, y, 100, 100, 0);
    PrintTextCentredAt(x + 155, y, txt::kCm);
  }
}

// Variants 1 and 2 are the wiring picture with and without instructions; 3, 4 and 5 are result
// triangles that differ in picture and in the set of capacitance labels.
void Layout110(int32_t x, int32_t y, int variant) {
  switch (variant) {
    case 1:
    case 2:
      if (variant == 1) {
        OpenFarEnds();
        ShowLayoutStatusLine(214, txt::kStartTheMeasurementWith727);
      }
      DrawInstrumentBox(x, y);
      DrawPicture(258, ByteColumn(x), y);
      Letters(x + 5, y - 10, y + 22, y + 51);
      PrintTextAt(x + 63, y + 12, txt::kCaB);
      PrintTextAt(x + 49, y + 43, txt::kCaE);
      PrintTextAt(x + 122, y + 43, txt::kCbE);
      break;
    case 3:
      DrawPicture(259, ByteColumn(x), y);
      ClearLayoutLine(21);
      PrintTextCentredAt(160, 21, txt::kWithShortCircuit);
      PrintTextCentredAt(x + 155, y, txt::kCm);
      SideLabels(x, y, 42, txt::kCae945, txt::kCbe946);
      break;
    case 4:
      DrawPicture(279, ByteColumn(x), y);
      PrintTextCentredAt(x + 155, y, txt::kCm);
      SideLabels(x, y, 42, txt::kCae952, txt::kCbe953);
      break;
    case 5:
      // The added 80 is a multiple of 8, so the picture stays on a byte column: x = 45 gives 40 +
      // 80 = 120.
      DrawPicture(280, ByteColumn(x) + 80, y);
      PrintTextCentredAt(x + 145, y + 8, txt::kCaB);
      PrintTextRightAt(x + 106, y + 46, txt::kCaE);
      PrintTextAt(x + 180, y + 46, txt::kCbE);
      break;
    default:  // only the title
      break;
  }
}

void Layout111And124(int32_t type, int32_t x, int32_t y, int variant) {
  DrawInstrumentBox(x, y);
  DrawPicture(260, ByteColumn(x), y);
  Letters(x + 5, y - 11, y + 21, y + 50);
  // The second balance type shares picture and positions with the first and differs only in the
  // names of the two side capacitances.
  bool physical = type == kMeasCapacitiveBalance2;
  PrintTextRightAt(x + 74, y + 42, physical ? txt::kCae952 : txt::kCaE);
  PrintTextAt(x + 110, y + 42, physical ? txt::kCbe953 : txt::kCbE);
  if (variant == 1) {
    OpenFarEnds();
    ShowLayoutStatusLine(214, txt::kStartTheMeasurementWith727);
  }
}

void Layout117And125(int32_t type, int32_t x, int32_t y, int variant, int flag) {
  const MeasRecord& record = CurrentMeasRecord();
  DrawInstrumentBox(x, y);
  // Flag 1 selects the picture with b as the upper wire, any other value the one with a on top.
  // The letters and side labels below depend on the same test and must change together with it.
  DrawPicture(flag == 1 ? 261 : 1261, ByteColumn(x), y);
  DrawPicture(262, ByteColumn(x) + 88, y + 31);
  if (record.SubMode() != 0) DrawPicture(214, x + 163, y + 1);
  bool physical = type == kMeasInterruption2;
  int32_t labelAE = physical ? txt::kCae952 : txt::kCaE;
  int32_t labelBE = physical ? txt::kCbe953 : txt::kCbE;
  bool bOverA = flag == 1;
  PrintTextAt(x + 5, y - 11, bOverA ? txt::kB914 : txt::kA912);
  PrintTextAt(x + 5, y + 21, bOverA ? txt::kA912 : txt::kB914);
  // The left label belongs to the lower wire and the right one to the upper. With flag 1, a is the
  // lower wire, so its capacitance to e goes left.
  PrintTextRightAt(x + 62, y + 43, bOverA ? labelAE : labelBE);
  PrintTextAt(x + 129, y + 43, bOverA ? labelBE : labelAE);
  PrintTextAt(x + 5, y + 50, txt::kE);
  if (variant == 1) {
    // A non-zero sub-mode needs the far ends joined, sub-mode 0 needs them open; the same test
    // adds picture 214 above.
    TwoLines(record.SubMode() != 0 ? txt::kJoinTheFarEndings725 : txt::kOpenTheFarEndings, 175, 187);
    ShowLayoutStatusLine(214, txt::kStartTheMeasurementWith727);
  }
}

// The offsets are roughly the middles of three cells from GridCells, which lie at 27, 81 and 135.
// A change of the cell pitch has to be made here as well.
void GridColumnHeads(int32_t x, int32_t y) {
  PrintTextCentredAt(x + 28, y - 12, txt::kAb);
  PrintTextCentredAt(x + 83, y - 12, txt::kAeAe);
  PrintTextCentredAt(x + 136, y - 12, txt::kBeBe);
}

void GridCells(int32_t x, int32_t y, int count, int32_t h) {
  // Cells are 55 wide but only 54 apart, so neighbours share one border line. Three cells cover x
  // to x + 162, which is where the 162 of the row lines comes from.
  for (int i = 0; i < count; ++i) FrameD(x + 54 * i, y, 55, h, 1);
}

void QuickTestGrid(int32_t x, int32_t y, int variant) {
  PrintTextCentredAt(160, 9, txt::kAutomaticQuickTest);
  GridCells(x, y, 3, 56);
  // Lines at 14, 28 and 42 split the 56 high cells into four rows. The row names sit 2 below each
  // row's top, at 2, 16, 30 and 44.
  for (int32_t dy = 14; dy <= 42; dy += 14) HLineD(x, y + dy, 162, 1);
  PrintTextAt(5, 35, InputModeName());
  PrintTextRightAt(x - 3, y + 2, txt::kDc);
  PrintTextRightAt(x - 3, y + 16, txt::kAc);
  PrintTextRightAt(x - 3, y + 30, txt::kIso);
  PrintTextRightAt(x - 3, y + 44, txt::kC916);
  GridColumnHeads(x, y);
  GridCells(x, y + 95, 3, 14);
  PrintTextCentredAt(x + 81, y + 71, txt::kCapacitiveBalance638);
  PrintTextCentredAt(x + 81, y + 83, txt::kCaeCbe947);
  PrintTextCentredAt(x + 133, y + 83, txt::kBal);
  if (variant == 1) {
    // With a slave in use one markup text replaces the two plain lines about opening the far ends.
    if (SlaveInUse()) {
      DrawMarkupText(txt::kJoinTheFarEndings1163);
    } else {
      TwoLines(txt::kOpenTheFarEndings, 180, 192);
    }
    ShowLayoutStatusLine(214, txt::kStartTheMeasurementWith727);
  } else if (variant == 2) {
    TimeLeft();
    ShowLayoutStatusLine(214, txt::kMeasuringInProgress);
  }
}

void QualityTestGrid(int32_t x, int32_t y, int variant) {
  PrintTextCentredAt(160, 9, txt::kAutomaticQualityTest);
  GridCells(x, y, 3, 28);
  HLineD(x, y + 14, 162, 1);
  PrintTextAt(5, 28, InputModeName());
  PrintTextRightAt(x - 3, y + 2, txt::kIso);
  PrintTextRightAt(x - 3, y + 16, txt::kC916);
  GridColumnHeads(x, y);
  GridCells(x, y + 64, 3, 14);
  PrintTextCentredAt(x + 83, y + 40, txt::kCapacitiveBalance638);
  PrintTextCentredAt(x + 83, y + 52, txt::kCaeCbe947);
  PrintTextCentredAt(x + 136, y + 52, txt::kBal);
  // Starting one pitch to the left puts the middle three of the five cells under the three columns
  // above. The row runs from x - 54 to x + 216, so x has to leave room on both sides.
  GridCells(x - 54, y + 114, 5, 14);
  PrintTextCentredAt(x + 83, y + 90, txt::kResistanceDifference619);
  const int32_t heads[5] = {txt::kRl, txt::kRa, txt::kRb, txt::kDeltaR, txt::k2DeltaRRl};
  const int32_t headX[5] = {x - 26, x + 28, x + 83, x + 136, x + 190};
  for (int i = 0; i < 5; ++i) PrintTextCentredAt(headX[i], y + 102, heads[i]);
  // A variant outside 0 to 3 leaves the instruction lines as they are and draws the grid alone.
  if (variant < 0 || variant > 3) return;
  // When the caller keeps the screen, the previous variant's instructions are still there.
  // Clearing both lines first keeps the texts from mixing, and variant 0 relies on it to end up
  // with none.
  ClearLayoutLine(180);
  ClearLayoutLine(192);
  switch (variant) {
    case 0:
      ShowLayoutStatusLine(214, txt::kStartTheMeasurementWith727);
      break;
    case 1:
      TwoLines(txt::kOpenTheFarEndings, 180, 192);
      ShowLayoutStatusLine(214, txt::kStartTheMeasurementWith727);
      break;
    case 2:
      TimeLeft();
      ShowLayoutStatusLine(214, txt::kMeasuringInProgress);
      break;
    case 3:
      TwoLines(txt::kJoinTheFarEndings725, 180, 192);
      ShowLayoutStatusLine(214, txt::kContinueWithStartStop);
      break;
  }
}

}  // namespace

// The selector is either the title text id of one of the two grids or a measurement type. The
// first switch handles the layouts that print their own title or none and returns; the rest get
// the title from the record and go to their layout function. The variant's meaning belongs to each
// layout, and flag matters only to the interruption types.
void DrawMeasLayout(int32_t selector, int32_t x, int32_t y, int keepScreen, int variant,
                    int flag) {
  if (keepScreen == 0) ClearScreen();
  SetNormalColours();
  switch (selector) {
    case txt::kAutomaticQuickTest:
      QuickTestGrid(x, y, variant);
      return;
    case txt::kAutomaticQualityTest:
      QualityTestGrid(x, y, variant);
      return;
    case kMeasMurray:
      DrawPicture(201, ByteColumn(x), y);
      Letters(x + 5, y - 11, y + 21, y + 50);
      return;
    case kMeasKuepfmueller:
    case kMeasAcKuepfmueller:
      DrawPicture(203, ByteColumn(x), y);
      return;
    default:
      break;
  }
  Title();
  switch (selector) {
    case kMeasTestLeadCalibration:
      Layout104(x, y, variant);
      break;
    case kMeasResistance2Wire:
      Layout105(x, y, variant);
      break;
    case kMeasResistance2WireGnd:
    case kMeasResistanceDifference:
      Layout106And107(selector, x, y, variant);
      break;
    case kMeasInsulation:
      Layout108(x, y, variant);
      break;
    case kMeasMutualCapacitance:
      Layout109(x, y, variant);
      break;
    case kMeasCapacitance2WireGnd:
      Layout110(x, y, variant);
      break;
    case kMeasCapacitiveBalance:
    case kMeasCapacitiveBalance2:
      Layout111And124(selector, x, y, variant);
      break;
    case kMeasInterruption:
    case kMeasInterruption2:
      Layout117And125(selector, x, y, variant, flag);
      break;
    default:
      // An unknown selector still gets the record's title, with the error text below it.
      PrintTextCentredAt(160, 100, txt::kError);
      break;
  }
}

// Box size and text places depend on the record's type, since each wiring picture leaves room for
// the box elsewhere. For a 2-wire resistance at (50, 60) the box has its corner at (36, 60) and is
// 80 high; both texts are centred at x = 68, at y 72 and 126.
void DrawInstrumentBox(int32_t x, int32_t y) {
  struct Box {
    int32_t dx, dy, h;       // box corner and height (width 65)
    int32_t textX, nameY, modeY;  // both texts centred at textX
  };
  Box box;
  switch (CurrentMeasRecord().Type()) {
    case kMeasResistance2Wire:
    case kMeasInsulation:
      box = {-14, 0, 80, 18, 12, 66};
      break;
    case kMeasResistance2WireGnd:
    case kMeasResistanceDifference:
    case kMeasMutualCapacitance:
    case kMeasCapacitance2WireGnd:
    case kMeasCapacitiveBalance:
    case kMeasInterruption:
    case kMeasCapacitiveBalance2:
    case kMeasInterruption2:
      box = {-65, -6, 80, -34, 6, 60};
      break;
    case kMeasMurray:
    case kMeasKuepfmueller:
      box = {-14, 0, 90, 18, 12, 76};
      break;
    case kMeasThreePoint:
      box = {-14, 4, 94, 18, 18, 82};
      break;
    // Types without a place get no box. Returning here also keeps the unset box values from being
    // used below.
    default:
      return;
  }
  // The fill comes first because it would cover the frame and the texts.
  FillRectD(x + box.dx, y + box.dy, 65, box.h, 8);
  FrameD(x + box.dx, y + box.dy, 65, box.h, 1);
  PrintBoxTextCentredAt(x + box.textX, y + box.nameY, txt::kTrelan);
  PrintBoxTextCentredAt(x + box.textX, y + box.modeY, InputModeName());
}

void DrawSlaveBox(uint32_t picture, int32_t x, int32_t y) {
  struct NamePlace {
    uint32_t picture;
    int32_t dx, dy;
  };
  static constexpr NamePlace kPlaces[] = {
      {274, 42, 51}, {276, 42, 41}, {254, 48, 22},  {266, 56, 23}, {268, 48, 20},
      {252, 48, 17}, {1252, 48, 17}, {269, 45, 32}, {1269, 45, 32},
  };
  DrawPicture(picture, x, y);
  // This is the name's place for pictures not in the table. For a listed one the row's offsets
  // replace it: picture 254 at (100, 50) gives 100 + 48 and 50 + 22, so the name is right-aligned
  // at (148, 72).
  int32_t dx = 5, dy = 10;
  for (const NamePlace& place : kPlaces) {
    if (place.picture == picture) {
      dx = place.dx;
      dy = place.dy;
    }
  }
  PrintBoxTextRightAt(x + dx, y + dy, txt::kQdr451188);
}
