// stored_code_table.cpp: the StoredCodes of the parameters and choice values that travel in a
// tagged parameter record, in the default item order. Leans on param_records.h.
#include "kernel/param_records.h"

constexpr StoredCodePair kStoredCodeTable[kStoredCodeCount] = {
    {1, 267},     // parameter RESULT NAME
    {2, 297},     // parameter TIME of a stored result
    {4, 238},     // parameter OPERATOR'S NAME
    {5, 268},     // parameter SETUP NAME
    {6, 257},     // parameter TIME of a stored setup
    {10, 2},      // parameter MEASURING MODE
    {956, 4},     // choice VOLTAGE
    {975, 13},    // choice QUICK T
    {976, 14},    // choice QUALITY T
    {977, 15},    // choice TEST LEAD
    {978, 16},    // choice R 2W
    {979, 17},    // choice R 2W&GND
    {980, 18},    // choice R DIFF
    {981, 19},    // choice INSULATION
    {982, 20},    // choice C 2W
    {983, 21},    // choice C 2W&GND
    {984, 22},    // choice C BALANCE
    {985, 23},    // choice MURRAY
    {986, 24},    // choice DC KUEPFM
    {987, 25},    // choice AC KUEPFM
    {988, 1024},  // choice DC R KUEPFM
    {989, 1025},  // choice AC R KUEPFM
    {990, 28},    // choice INTERRUPT
    {991, 792},   // choice A 3 POINT
    {222, 837},   // choice CONDITION
    {47, 136},    // choice OFF
    {503, 34},    // choice NONE
    {938, 123},   // parameter SETUP TYPE
    {939, 124},   // choice SETUP
    {972, 126},   // choice CABLE
    {941, 127},   // parameter CABLE TYPE
    {953, 148},   // parameter WIRE DIAMETER
    {955, 153},   // parameter CABLE TEMPERATURE
    {964, 156},   // parameter MUTUAL CAPACITANCE
    {791, 157},   // parameter WIRE TO GND CAPAC
    {965, 159},   // parameter CABLE RESISTANCE 20C
    {966, 160},   // parameter WIRE MATERIAL
    {967, 161},   // choice Cu
    {968, 162},   // choice Al
    {963, 155},   // parameter CABLE LENGTH
    {219, 811},   // parameter INPUT MODE
    {220, 812},   // choice NOISE PROTECTED
    {221, 813},   // choice HIGH SENSITIVITY
    {463, 1131},  // parameter NOTES
    {1071, 375},  // parameter Serial number
    {1074, 376},  // parameter Software version
};
