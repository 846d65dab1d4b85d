// layout_labels.h: the terminal letters and quantity labels that the fault-location diagrams
// and the 2-wire resistance picture carry, and the product name of the instrument box.
#pragma once

#include <cstdint>

void Labels2Wire(int32_t x, int32_t y, bool on);
void LabelsMurray(int32_t x, int32_t y, bool taller, bool withLengths);
// With sources the V a-E and V b-E of the sources in the fault paths.
void LabelsKupfmuller(int32_t x, int32_t y, bool sources);
void LabelsHalfLoop(int32_t x, int32_t y, bool taller, bool withLengths);
void LabelsHalfLoopEmf(int32_t x, int32_t y);
void Labels3Point(int32_t x, int32_t y, int variant);
void ProductName(int32_t x, int32_t y);
