// pair_survey.h: TEST SEQUENCES > PAIR CONDITION: the fifteen survey steps into the survey
// table, their evaluation into one result page, and its drawing. Leans on meas_record,
// acquisition and the result screen.
#pragma once

#include <cstdint>

#include "meas/meas_record.h"

// One step of the survey: step number, flags (16 discharge, 32 release the slave relays
// before it), acquisition mode, slave relay setting, settling and measurement counts.
struct SurveyStep {
  uint8_t step, flags, mode, relays, settling, count;
};
constexpr uint8_t kSurveyDischarge = 16;
constexpr uint8_t kSurveyRelease = 32;
// The table of the survey, ended by a mode of 0.
extern const SurveyStep kSurveySteps[16];

// Menu action (type 121); returns 0.
int PairSurvey(int32_t label);
// Executes the steps of table into the survey rows; an automatic input mode measures the
// first ten with automatic input and then the whole table with protected input.
void RunSurvey(const SurveyStep* table);
// The demo values of a step into survey row `row`; nothing unless Type is 121 or 126.
void SurveyStepValues(int32_t step, int32_t row);
// The evaluation and result page (types 121, 126), in a result-screen mode.
void ShowSurveyResult(int32_t mode);

// The picture of the survey with its letters and labels, the product box and the slave box.
void DrawSurveyLayout(int32_t titleY, int32_t x, int32_t y, int32_t modeTextId);
void ProductBox(int32_t x, int32_t y, int32_t textId);
void SurveySlaveBox(int32_t x, int32_t y);

// The parts of the evaluation, for the page and the tests.
// The first row of the last pass in the table.
int32_t SurveyLastPassStart(const SurveyTable& table);
// Steps 1..14 of the last pass into the record (before the demo replacements).
void EvaluateSurvey(MeasRecord& record, const SurveyTable& table);
// The values this edition puts in place of some evaluated ones.
void ApplySurveyDemoValues(MeasRecord& record);
// A fault source voltage is kept only from 5 V on with a fault resistance up to 5e6 ohm.
float SurveySourceVoltage(float emf, float faultRes);
// The loop and wire resistances corrected for the insulation leakage through the second
// fault resistances a (A) and b (B); NO_VALUE for all three when Rl, Ra or A is missing,
// CANNOT_COMPUTE for all three when the correction has no finite answer.
struct CorrectedLoop {
  float loop, a, b;
};
CorrectedLoop LeakageCorrectedLoop(float rl, float ra, float rb, float faultA, float faultB);
// Whether the page marks a fault between a and b.
bool SurveyFaultMarker(float faultResBE, float faultResAE2, float faultResBE2, float risoAB,
                       float correctedLoop);
