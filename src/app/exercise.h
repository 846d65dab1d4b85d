// exercise.h: a cable scenario as an exercise: the trainee's answers judged against the hidden
// faults, the reveal, and the stored results made on the scenario beside the truth. Leans on
// the cable plant, the result store and the measurement record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "meas/cable_scenario.h"

// The answers after which the faults are shown.
constexpr int kExerciseAnswersBeforeReveal = 3;
// Room for one line of the texts below, and for the whole fault list.
constexpr size_t kExerciseLineBytes = 200;
constexpr size_t kExerciseFaultsBytes = CableScenario::kMaxFaults * kExerciseLineBytes;

// Puts the scenario in use (nullptr: the demo readings) and starts its exercise over: no
// answers, hidden faults hidden, only results stored from now on listed.
void UseCableScenario(const CableScenario* scenario);

// Whether the faults of the scenario in use may be shown: it hides none, or they are revealed.
bool ExerciseFaultsShown();
int32_t ExerciseAnswerCount();
// The tolerance of an answer in metres: the scenario's, or 1 % of the length.
float ExerciseTolerance(const CableScenario& s);

// Judges an answer (wire 0 a, 1 b; metres from the near end) against the nearest fault on
// that wire (a short lies on both) and counts it; the third answer reveals the faults.
// line: "Answer 2: wire b at 2600.0 m is 50.0 m off (1.25 % of the length), outside the
// tolerance of 40.0 m." False (nothing counted) without a scenario in use.
bool JudgeExerciseAnswer(int wire, float metres, char* line, size_t size);
// Reveals the faults; false without a scenario in use.
bool RevealExercise();
// The faults of the scenario in use, one line each ("break in wire b at 2650.0 m"), whether
// hidden or not; "no fault" for a healthy cable.
void FormatScenarioFaults(char* out, size_t size);

// The stored results made since the scenario was loaded, and one of them as a line: its
// number in the store, its measurement, the distance it located (Lx/L of the cable's length)
// and the nearest fault on its wire while the faults are shown.
int32_t ExerciseResultCount();
void FormatExerciseResult(int32_t i, char* line, size_t size);
