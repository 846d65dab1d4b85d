// layout_catalogue.h: every measurement layout and label set as the screens draw them, one
// case a row, for the review sheet and the layout tests. Leans on meas_layout, layout_labels.
#pragma once

#include <cstdint>

struct LayoutCase {
  const char* name;  // what the case shows, for the sheet
  int16_t type;      // the record's Type while it is drawn
  int32_t selector;  // DrawMeasLayout selector, or 0: diagram draws a label set on its picture
  int32_t x, y;
  int variant, flag;
  int16_t subMode;
  uint16_t inputMode;
  bool slaveInUse;
  uint16_t wireFlag;
  bool emf;                // both fault source voltages present
  uint32_t slavePicture;   // 0: no slave box
  int32_t slaveX, slaveY;
  void (*diagram)(int32_t x, int32_t y);  // for selector 0
};

extern const LayoutCase kLayoutCases[];
extern const int kLayoutCaseCount;

// Sets up the record for the case, clears the display and draws the case as the screen does.
void DrawLayoutCase(const LayoutCase& c);
