// meas_texts.h: the TextIds that the measurement layouts print: terminal letters, quantity
// labels with their subscripts, the wiring instructions and the prompts. Leans on data/texts.
#pragma once

#include <cstdint>

// Terminal letters.
constexpr int32_t kTextLetterA = 912;
constexpr int32_t kTextLetterB = 914;
constexpr int32_t kTextLetterC = 916;
constexpr int32_t kTextLetterE = 918;
// Resistances.
constexpr int32_t kTextRa = 925;
constexpr int32_t kTextRb = 927;
constexpr int32_t kTextRe = 932;
constexpr int32_t kTextRE = 933;
constexpr int32_t kTextRiso = 906;
constexpr int32_t kTextRaE = 908;
constexpr int32_t kTextRbE = 909;
constexpr int32_t kTextRAE = 969;
constexpr int32_t kTextRBE = 970;
constexpr int32_t kTextRx = 929;
constexpr int32_t kTextRy = 930;
constexpr int32_t kTextHalfLoop = 874;  // "Rl/2"
constexpr int32_t kTextRl = 873;
constexpr int32_t kTextDeltaR = 897;
constexpr int32_t kTextDeltaRPerRl = 898;
// Capacitances.
constexpr int32_t kTextCm = 943;
constexpr int32_t kTextCaE = 945;
constexpr int32_t kTextCbE = 946;
constexpr int32_t kTextCaEOverCbE = 947;
constexpr int32_t kTextCab = 948;  // a–b
constexpr int32_t kTextCaEPhys = 949;  // a–E
constexpr int32_t kTextCbEPhys = 950;  // b–E
constexpr int32_t kTextCAE = 952;
constexpr int32_t kTextCBE = 953;
// Faults, source voltages and lengths.
constexpr int32_t kTextFaE = 904;
constexpr int32_t kTextFbE = 905;
constexpr int32_t kTextVaE = 939;
constexpr int32_t kTextVbE = 940;
constexpr int32_t kTextL = 956;
constexpr int32_t kTextLx = 957;
constexpr int32_t kTextLy = 958;
// Names in the boxes.
constexpr int32_t kTextProductName = 1187;  // "TRELAN"
constexpr int32_t kTextSlaveName = 1188;    // "QDR45"
constexpr int32_t kTextSensitive = 840;
constexpr int32_t kTextProtected = 841;
// Grid captions.
constexpr int32_t kTextDC = 870;
constexpr int32_t kTextAC = 871;
constexpr int32_t kTextISO = 934;
constexpr int32_t kTextC = 916;
constexpr int32_t kTextColumnAB = 919;
constexpr int32_t kTextColumnAE = 1183;
constexpr int32_t kTextColumnBE = 1184;
constexpr int32_t kTextCapacitiveBalance = 638;
constexpr int32_t kTextBalance = 720;
constexpr int32_t kTextResistanceDifference = 619;
constexpr int32_t kTextQuickTest = 653;
constexpr int32_t kTextQualityTest = 654;
// Titles and instructions.
constexpr int32_t kTextInsulationTitle = 856;
constexpr int32_t kTextWithShortCircuit = 1166;
constexpr int32_t kTextError = 709;
constexpr int32_t kTextOpenFarEnds = 723;  // and its second line 724
constexpr int32_t kTextJoinFarEnds = 725;  // and its second line 726
constexpr int32_t kTextStartPrompt = 727;
constexpr int32_t kTextContinuePrompt = 729;
constexpr int32_t kTextMeasuringInProgress = 731;
constexpr int32_t kTextTimeLeft = 777;
constexpr int32_t kTextPageJoin = 796;
constexpr int32_t kTextPageJoinToGround = 797;
constexpr int32_t kTextPageJoinToSlave = 798;
constexpr int32_t kTextPageJoinToSlaveHigher = 1162;  // the lines of 798 at 170 and 182
constexpr int32_t kTextPageJoinToSlaveLower = 1163;
