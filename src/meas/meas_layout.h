// meas_layout.h: the connection layout of each measurement (picture, instrument box, letters,
// quantity labels and the state texts), the instrument box and the slave box.
#pragma once

#include <cstdint>

// selector: a MeasType (104..125) or the title TextId of the quick test (653) or the quality
// test (654). keepScreen 0 clears the display first; variant picks the state texts; flag is
// the interruption layout's wire order (1: b over a).
void DrawMeasLayout(int32_t selector, int32_t x, int32_t y, int keepScreen, int variant,
                    int flag);
// The box standing for the instrument, sized and placed by the record's Type.
void DrawInstrumentBox(int32_t x, int32_t y);
// A slave picture at (x, y) with the slave's name where that picture has room for it.
void DrawSlaveBox(uint32_t picture, int32_t x, int32_t y);
