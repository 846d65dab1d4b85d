// meas_layout.cpp: the layouts of the measurements, the quick-test and quality-test grids, the
// instrument box and the slave box. Leans on the drawing layer, markup text, layout_text and
// layout_labels, and on the record for the type, input mode, sub-mode and the slave in use.
#include "meas/meas_layout.h"

#include "gfx/draw.h"
#include "gfx/markup_text.h"
#include "meas/layout_labels.h"
#include "meas/layout_text.h"
#include "meas/meas_record.h"
#include "meas/meas_texts.h"

namespace {

// Pictures placed on byte columns: x rounded down to a multiple of 8.
int32_t ByteColumn(int32_t x) { return x / 8 * 8; }

int32_t InputModeName() {
  return CurrentMeasRecord().InputMode() == 4 ? kTextProtected : kTextSensitive;
}

void Title() { PrintTextCentredAt(160, 9, MeasTypeTitle(CurrentMeasRecord().Type())); }

void TwoLines(int32_t first, int32_t y1, int32_t y2) {
  PrintTextCentredAt(160, y1, first);
  PrintTextCentredAt(160, y2, first + 1);
}

void OpenFarEnds() { TwoLines(kTextOpenFarEnds, 175, 187); }

void Letters(int32_t x, int32_t yB, int32_t yA, int32_t yE) {
  PrintTextAt(x, yB, kTextLetterB);
  PrintTextAt(x, yA, kTextLetterA);
  PrintTextAt(x, yE, kTextLetterE);
}

// The capacitance and insulation triangles: the top label centred, the side labels outside.
void SideLabels(int32_t x, int32_t y, int32_t dy, int32_t left, int32_t right) {
  PrintTextRightAt(x + 18, y + dy, left);
  PrintTextAt(x + 270, y + dy, right);
}

void TimeLeft() { PrintTextRightAt(190, 180, kTextTimeLeft); }

void Layout104(int32_t x, int32_t y, int variant) {
  DrawPicture(272, x, y);
  PrintBoxTextCentredAt(x + 26, y + 40, kTextProductName);
  Letters(x + 65, y - 1, y + 31, y + 63);
  PrintTextAt(x + 130, y - 2, kTextRb);
  PrintTextAt(x + 130, y + 30, kTextRa);
  PrintTextAt(x + 130, y + 62, kTextRe);
  if (variant == 0) {
    TwoLines(kTextJoinFarEnds, 175, 187);
    ShowLayoutStatusLine(214, kTextContinuePrompt);
  }
}

void Layout105(int32_t x, int32_t y, int variant) {
  DrawPicture(225, x, y);
  DrawInstrumentBox(x + 5, y);
  Labels2Wire(x, y, true);
  if (variant == 1) {
    DrawMarkupText(SlaveInUse() ? kTextPageJoinToSlave : kTextPageJoin);
    ShowLayoutStatusLine(214, kTextStartPrompt);
  }
}

void Layout106And107(int32_t type, int32_t x, int32_t y, int variant) {
  DrawInstrumentBox(x, y);
  if (type == 106) {
    DrawPicture(255, x, y);
  } else {
    DrawPicture(256, ByteColumn(x), y);
  }
  Letters(x + 9, y - 10, y + 22, y + 51);
  PrintTextAt(x + 76, y - 12, kTextRb);
  PrintTextAt(x + 76, y + 20, kTextRa);
  if (type == 106) PrintTextAt(x + 76, y + 49, kTextRE);
  if (variant == 1) {
    DrawMarkupText(SlaveInUse() ? kTextPageJoinToSlave : kTextPageJoinToGround);
    ShowLayoutStatusLine(214, kTextStartPrompt);
  }
}

void Layout108(int32_t x, int32_t y, int variant) {
  if (variant == 1) {
    DrawPicture(227, 32, 55);
    DrawInstrumentBox(37, 55);
    Letters(x - 3, y, y + 32, y + 64);
    return;
  }
  if (variant != 2 && variant != 4) return;
  ClearLayoutLine(9);
  PrintTextCentredAt(160, 9, kTextInsulationTitle);
  bool physical = variant == 4;
  DrawPicture(physical ? 278 : 265, ByteColumn(x), y);
  PrintTextAt(x + 150, y, kTextRiso);
  SideLabels(x, y, 44, physical ? kTextRAE : kTextRaE, physical ? kTextRBE : kTextRbE);
}

void Layout109(int32_t x, int32_t y, int variant) {
  if (variant == 1 || variant == 2) {
    if (variant == 1) {
      OpenFarEnds();
      ShowLayoutStatusLine(214, kTextStartPrompt);
    }
    DrawInstrumentBox(x, y);
    DrawPicture(257, x, y);
    Letters(x + 5, y - 12, y + 20, y + 49);
    PrintTextAt(x + 78, y + 13, kTextCm);
  } else if (variant == 3) {
    DrawPicture(259, x, y);
    FillRectD(0, y, 100, 100, 0);
    FillRectD(200, y, 100, 100, 0);
    PrintTextCentredAt(x + 155, y, kTextCm);
  }
}

void Layout110(int32_t x, int32_t y, int variant) {
  switch (variant) {
    case 1:
    case 2:
      if (variant == 1) {
        OpenFarEnds();
        ShowLayoutStatusLine(214, kTextStartPrompt);
      }
      DrawInstrumentBox(x, y);
      DrawPicture(258, ByteColumn(x), y);
      Letters(x + 5, y - 10, y + 22, y + 51);
      PrintTextAt(x + 63, y + 12, kTextCab);
      PrintTextAt(x + 49, y + 43, kTextCaEPhys);
      PrintTextAt(x + 122, y + 43, kTextCbEPhys);
      break;
    case 3:
      DrawPicture(259, ByteColumn(x), y);
      ClearLayoutLine(21);
      PrintTextCentredAt(160, 21, kTextWithShortCircuit);
      PrintTextCentredAt(x + 155, y, kTextCm);
      SideLabels(x, y, 42, kTextCaE, kTextCbE);
      break;
    case 4:
      DrawPicture(279, ByteColumn(x), y);
      PrintTextCentredAt(x + 155, y, kTextCm);
      SideLabels(x, y, 42, kTextCAE, kTextCBE);
      break;
    case 5:
      DrawPicture(280, ByteColumn(x) + 80, y);
      PrintTextCentredAt(x + 145, y + 8, kTextCab);
      PrintTextRightAt(x + 106, y + 46, kTextCaEPhys);
      PrintTextAt(x + 180, y + 46, kTextCbEPhys);
      break;
    default:  // only the title
      break;
  }
}

void Layout111And124(int32_t type, int32_t x, int32_t y, int variant) {
  DrawInstrumentBox(x, y);
  DrawPicture(260, ByteColumn(x), y);
  Letters(x + 5, y - 11, y + 21, y + 50);
  bool physical = type == 124;
  PrintTextRightAt(x + 74, y + 42, physical ? kTextCAE : kTextCaEPhys);
  PrintTextAt(x + 110, y + 42, physical ? kTextCBE : kTextCbEPhys);
  if (variant == 1) {
    OpenFarEnds();
    ShowLayoutStatusLine(214, kTextStartPrompt);
  }
}

void Layout117And125(int32_t type, int32_t x, int32_t y, int variant, int flag) {
  const MeasRecord& record = CurrentMeasRecord();
  DrawInstrumentBox(x, y);
  DrawPicture(flag == 1 ? 261 : 1261, ByteColumn(x), y);
  DrawPicture(262, ByteColumn(x) + 88, y + 31);
  if (record.SubMode() != 0) DrawPicture(214, x + 163, y + 1);
  bool physical = type == 125;
  int32_t labelAE = physical ? kTextCAE : kTextCaEPhys;
  int32_t labelBE = physical ? kTextCBE : kTextCbEPhys;
  bool bOverA = flag == 1;
  PrintTextAt(x + 5, y - 11, bOverA ? kTextLetterB : kTextLetterA);
  PrintTextAt(x + 5, y + 21, bOverA ? kTextLetterA : kTextLetterB);
  PrintTextRightAt(x + 62, y + 43, bOverA ? labelAE : labelBE);
  PrintTextAt(x + 129, y + 43, bOverA ? labelBE : labelAE);
  PrintTextAt(x + 5, y + 50, kTextLetterE);
  if (variant == 1) {
    TwoLines(record.SubMode() != 0 ? kTextJoinFarEnds : kTextOpenFarEnds, 175, 187);
    ShowLayoutStatusLine(214, kTextStartPrompt);
  }
}

void GridColumnHeads(int32_t x, int32_t y) {
  PrintTextCentredAt(x + 28, y - 12, kTextColumnAB);
  PrintTextCentredAt(x + 83, y - 12, kTextColumnAE);
  PrintTextCentredAt(x + 136, y - 12, kTextColumnBE);
}

void GridCells(int32_t x, int32_t y, int count, int32_t h) {
  for (int i = 0; i < count; ++i) FrameD(x + 54 * i, y, 55, h, 1);
}

void QuickTestGrid(int32_t x, int32_t y, int variant) {
  PrintTextCentredAt(160, 9, kTextQuickTest);
  GridCells(x, y, 3, 56);
  for (int32_t dy = 14; dy <= 42; dy += 14) HLineD(x, y + dy, 162, 1);
  PrintTextAt(5, 35, InputModeName());
  PrintTextRightAt(x - 3, y + 2, kTextDC);
  PrintTextRightAt(x - 3, y + 16, kTextAC);
  PrintTextRightAt(x - 3, y + 30, kTextISO);
  PrintTextRightAt(x - 3, y + 44, kTextC);
  GridColumnHeads(x, y);
  GridCells(x, y + 95, 3, 14);
  PrintTextCentredAt(x + 81, y + 71, kTextCapacitiveBalance);
  PrintTextCentredAt(x + 81, y + 83, kTextCaEOverCbE);
  PrintTextCentredAt(x + 133, y + 83, kTextBalance);
  if (variant == 1) {
    if (SlaveInUse()) {
      DrawMarkupText(kTextPageJoinToSlaveLower);
    } else {
      TwoLines(kTextOpenFarEnds, 180, 192);
    }
    ShowLayoutStatusLine(214, kTextStartPrompt);
  } else if (variant == 2) {
    TimeLeft();
    ShowLayoutStatusLine(214, kTextMeasuringInProgress);
  }
}

void QualityTestGrid(int32_t x, int32_t y, int variant) {
  PrintTextCentredAt(160, 9, kTextQualityTest);
  GridCells(x, y, 3, 28);
  HLineD(x, y + 14, 162, 1);
  PrintTextAt(5, 28, InputModeName());
  PrintTextRightAt(x - 3, y + 2, kTextISO);
  PrintTextRightAt(x - 3, y + 16, kTextC);
  GridColumnHeads(x, y);
  GridCells(x, y + 64, 3, 14);
  PrintTextCentredAt(x + 83, y + 40, kTextCapacitiveBalance);
  PrintTextCentredAt(x + 83, y + 52, kTextCaEOverCbE);
  PrintTextCentredAt(x + 136, y + 52, kTextBalance);
  GridCells(x - 54, y + 114, 5, 14);
  PrintTextCentredAt(x + 83, y + 90, kTextResistanceDifference);
  const int32_t heads[5] = {kTextRl, kTextRa, kTextRb, kTextDeltaR, kTextDeltaRPerRl};
  const int32_t headX[5] = {x - 26, x + 28, x + 83, x + 136, x + 190};
  for (int i = 0; i < 5; ++i) PrintTextCentredAt(headX[i], y + 102, heads[i]);
  if (variant < 0 || variant > 3) return;
  ClearLayoutLine(180);
  ClearLayoutLine(192);
  switch (variant) {
    case 0:
      ShowLayoutStatusLine(214, kTextStartPrompt);
      break;
    case 1:
      TwoLines(kTextOpenFarEnds, 180, 192);
      ShowLayoutStatusLine(214, kTextStartPrompt);
      break;
    case 2:
      TimeLeft();
      ShowLayoutStatusLine(214, kTextMeasuringInProgress);
      break;
    case 3:
      TwoLines(kTextJoinFarEnds, 180, 192);
      ShowLayoutStatusLine(214, kTextContinuePrompt);
      break;
  }
}

}  // namespace

void DrawMeasLayout(int32_t selector, int32_t x, int32_t y, int keepScreen, int variant,
                    int flag) {
  if (keepScreen == 0) ClearScreen();
  SetNormalColours();
  switch (selector) {
    case kTextQuickTest:
      QuickTestGrid(x, y, variant);
      return;
    case kTextQualityTest:
      QualityTestGrid(x, y, variant);
      return;
    case 112:
      DrawPicture(201, ByteColumn(x), y);
      Letters(x + 5, y - 11, y + 21, y + 50);
      return;
    case 113:
    case 115:
      DrawPicture(203, ByteColumn(x), y);
      return;
    default:
      break;
  }
  Title();
  switch (selector) {
    case 104:
      Layout104(x, y, variant);
      break;
    case 105:
      Layout105(x, y, variant);
      break;
    case 106:
    case 107:
      Layout106And107(selector, x, y, variant);
      break;
    case 108:
      Layout108(x, y, variant);
      break;
    case 109:
      Layout109(x, y, variant);
      break;
    case 110:
      Layout110(x, y, variant);
      break;
    case 111:
    case 124:
      Layout111And124(selector, x, y, variant);
      break;
    case 117:
    case 125:
      Layout117And125(selector, x, y, variant, flag);
      break;
    default:
      PrintTextCentredAt(160, 100, kTextError);
      break;
  }
}

void DrawInstrumentBox(int32_t x, int32_t y) {
  struct Box {
    int32_t dx, dy, h;       // box corner and height (width 65)
    int32_t textX, nameY, modeY;  // both texts centred at textX
  };
  Box box;
  switch (CurrentMeasRecord().Type()) {
    case 105:
    case 108:
      box = {-14, 0, 80, 18, 12, 66};
      break;
    case 106:
    case 107:
    case 109:
    case 110:
    case 111:
    case 117:
    case 124:
    case 125:
      box = {-65, -6, 80, -34, 6, 60};
      break;
    case 112:
    case 113:
      box = {-14, 0, 90, 18, 12, 76};
      break;
    case 120:
      box = {-14, 4, 94, 18, 18, 82};
      break;
    default:
      return;
  }
  FillRectD(x + box.dx, y + box.dy, 65, box.h, 8);
  FrameD(x + box.dx, y + box.dy, 65, box.h, 1);
  PrintBoxTextCentredAt(x + box.textX, y + box.nameY, kTextProductName);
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
  int32_t dx = 5, dy = 10;
  for (const NamePlace& place : kPlaces) {
    if (place.picture == picture) {
      dx = place.dx;
      dy = place.dy;
    }
  }
  PrintBoxTextRightAt(x + dx, y + dy, kTextSlaveName);
}
