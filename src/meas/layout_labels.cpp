// layout_labels.cpp: the label sets of the diagrams, placed relative to the picture's corner;
// which wire is faulty comes from the record's WireFlag. Leans on layout_text and meas_record.
#include "meas/layout_labels.h"

#include "gfx/draw.h"
#include "meas/layout_text.h"
#include "meas/meas_record.h"
#include "meas/meas_texts.h"

void Labels2Wire(int32_t x, int32_t y, bool on) {
  if (!on) return;
  PrintTextAt(x + 61, y - 4, kTextLetterB);
  PrintTextAt(x + 61, y + 28, kTextLetterA);
  PrintTextAt(x + 61, y + 57, kTextLetterE);
  PrintTextCentredAt(x + 137, y - 5, kTextRb);
  PrintTextCentredAt(x + 137, y + 27, kTextRa);
}

void LabelsMurray(int32_t x, int32_t y, bool taller, bool withLengths) {
  PrintTextAt(x - 7, y, kTextLetterB);
  PrintTextAt(x - 7, y + (taller ? 48 : 32), kTextLetterA);
  PrintTextAt(x - 7, y + (taller ? 77 : 61), kTextLetterE);
  PrintTextCentredAt(x + 32, y - 2, kTextRx);
  PrintTextCentredAt(x + 119, y - 2, kTextRy);
  if (withLengths) {
    PrintTextAt(x + 47, y + 17, kTextL);
    PrintTextAt(x + 24, y + 26, kTextLx);
    PrintTextAt(x + 104, y + 26, kTextLy);
    PrintTextCentredAt(x + 32, y + 50, kTextRx);
    PrintTextCentredAt(x + 127, y + 50, kTextRy);
  } else {
    PrintTextCentredAt(x + 32, y + 30, kTextRx);
    PrintTextCentredAt(x + 119, y + 30, kTextRy);
  }
  PrintTextRightAt(x + 70, y + 54, kTextFaE);
  PrintTextAt(x + 91, y + 54, kTextFbE);
}

void LabelsKupfmuller(int32_t x, int32_t y, bool sources) {
  PrintTextAt(x - 9, y, kTextLetterB);
  PrintTextAt(x - 9, y + 32, kTextLetterA);
  PrintTextAt(x - 9, y + 77, kTextLetterE);
  PrintTextCentredAt(x + 32, y - 2, kTextRx);
  PrintTextCentredAt(x + 119, y - 2, kTextRy);
  PrintTextCentredAt(x + 38, y + 16, kTextRx);
  PrintTextCentredAt(x + 111, y + 16, kTextRy);
  PrintTextRightAt(x + 60, y + 54, kTextFaE);
  PrintTextAt(x + 91, y + 54, kTextFbE);
  if (!sources) return;
  PrintTextRightAt(x + 56, y + 35, kTextVaE);
  PrintTextAt(x + 98, y + 35, kTextVbE);
}

namespace {

bool FaultyWireIsB() { return CurrentMeasRecord().WireFlag() != 0; }

// The faulty wire's letter on the upper line: "B " while a is faulty, else "A"; the other one
// on the lower line.
void HalfLoopLetters(int32_t x, int32_t y, int32_t lowerY) {
  if (FaultyWireIsB()) {
    PrintTextAt(x, y, kTextLetterA);
    PrintTextAt(x, lowerY, kTextLetterB);
  } else {
    PrintTextAt(x, y, kTextLetterB);
    DrawChar(' ');
    PrintTextAt(x, lowerY, kTextLetterA);
  }
}

}  // namespace

void LabelsHalfLoop(int32_t x, int32_t y, bool taller, bool withLengths) {
  HalfLoopLetters(x + 61, y, y + (taller ? 48 : 32));
  PrintTextAt(x + 61, y + (taller ? 77 : 61), kTextLetterE);
  PrintTextCentredAt(x + 135, y - 2, kTextHalfLoop);
  PrintTextCentredAt(x + 95, y + 50, kTextRx);
  PrintTextCentredAt(x + 190, y + 50, kTextRy);
  PrintTextRightAt(x + 134, y + 54, FaultyWireIsB() ? kTextFbE : kTextFaE);
  if (withLengths) {
    PrintTextAt(x + 122, y + 17, kTextL);
    PrintTextAt(x + 100, y + 28, kTextLx);
    PrintTextAt(x + 164, y + 28, kTextLy);
  }
}

void LabelsHalfLoopEmf(int32_t x, int32_t y) {
  HalfLoopLetters(x + 61, y, y + 32);
  PrintTextAt(x + 61, y + 77, kTextLetterE);
  PrintTextCentredAt(x + 135, y - 2, kTextHalfLoop);
  PrintTextCentredAt(x + 95, y + 34, kTextRx);
  PrintTextRightAt(x + 138, y + 36, FaultyWireIsB() ? kTextVbE : kTextVaE);
  PrintTextCentredAt(x + 190, y + 34, kTextRy);
  PrintTextRightAt(x + 144, y + 54, FaultyWireIsB() ? kTextFbE : kTextFaE);
}

void Labels3Point(int32_t x, int32_t y, int variant) {
  if (variant == 1) {
    PrintTextAt(x + 65, y, kTextLetterB);
    PrintTextAt(x + 65, y + 32, kTextLetterA);
    PrintTextAt(x + 65, y + 52, kTextLetterE);
    PrintTextAt(x + 65, y + 80, kTextLetterC);
    PrintTextCentredAt(x + 135, y - 2, kTextRb);
    PrintTextCentredAt(x + 135, y + 32, kTextRa);
    PrintTextCentredAt(x + 95, y + 50, kTextRx);
    PrintTextCentredAt(x + 190, y + 50, kTextRy);
    PrintTextRightAt(x + 134, y + 52, kTextFaE);
    return;
  }
  if (variant != 3 && variant != 4) return;
  bool withEmf = variant == 4;
  PrintTextAt(x + 61, y - 5, kTextLetterC);
  bool faultyB = FaultyWireIsB();
  PrintTextAt(x + 61, y + 15, faultyB ? kTextLetterA : kTextLetterB);
  PrintTextAt(x + 61, y + 63, faultyB ? kTextLetterB : kTextLetterA);
  PrintTextCentredAt(x + 136, y + 12, faultyB ? kTextRa : kTextRb);
  PrintTextRightAt(x + 141, y + (withEmf ? 76 : 69), faultyB ? kTextFbE : kTextFaE);
  if (withEmf) PrintTextRightAt(x + 139, y + 62, faultyB ? kTextVbE : kTextVaE);
  PrintTextCentredAt(x + 206, y + 48, kTextRy);
  PrintTextAt(x + 61, y + 76, kTextLetterE);
  PrintTextAt(x + 115, y + 32, kTextL);
  PrintTextAt(x + 90, y + 40, kTextLx);
  PrintTextAt(x + 160, y + 40, kTextLy);
  PrintTextCentredAt(x + (withEmf ? 99 : 102), y + 65, kTextRx);
}

void ProductName(int32_t x, int32_t y) { PrintBoxTextCentredAt(x + 22, y + 22, kTextProductName); }
