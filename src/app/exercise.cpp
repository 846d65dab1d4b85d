// exercise.cpp: answers measured against the nearest fault on the wire, the fault list, and
// the stored results read straight from the store's words without disturbing the instrument.
// Leans on the cable plant, result_store, param_records and the text table.
#include "app/exercise.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/app_state.h"
#include "gfx/charset.h"
#include "gfx/language.h"
#include "gfx/text_table.h"
#include "kernel/param_records.h"
#include "meas/cable_plant.h"
#include "meas/meas_record.h"
#include "memory/result_store.h"

namespace {

// The exercise's answers, reveal flag and result baseline live in the app layer's state.
// UseCableScenario starts them over, JudgeExerciseAnswer and RevealExercise change them, and the
// other functions here only read them.
ExerciseState& State() { return gAppLayer.exercise; }

const char* KindName(FaultKind kind) {
  switch (kind) {
    case FaultKind::kLeak:
      return "leak";
    case FaultKind::kShort:
      return "short";
    case FaultKind::kBreak:
      return "break";
    case FaultKind::kJoint:
      return "joint";
  }
  return "fault";
}

char WireName(int wire) { return wire == 0 ? 'a' : 'b'; }

// A short joins both wires, so it counts for either one and its wire field is not looked at.
bool OnWire(const ScenarioFault& f, int wire) {
  return f.kind == FaultKind::kShort || f.wire == wire;
}

// The fault on wire nearest to metres; -1 when the wire has none.
int NearestFault(const CableScenario& s, int wire, float metres) {
  int best = -1;
  for (int i = 0; i < s.faultCount; ++i) {
    if (!OnWire(s.faults[i], wire)) continue;
    // The comparison is strict, so of two equally near faults the earlier in the list stays: for
    // faults at 100 m and 200 m, 150 m gives the one at 100 m.
    if (best < 0 || std::fabs(s.faults[i].atM - metres) < std::fabs(s.faults[best].atM - metres))
      best = i;
  }
  return best;
}

// "break in wire b at 2650.0 m", with the resistance of a leak, short or joint.
void FormatFault(const ScenarioFault& f, char* out, size_t size) {
  if (f.kind == FaultKind::kShort) {
    std::snprintf(out, size, "short between the wires at %.1f m, %g ohm", f.atM,
                  static_cast<double>(f.resistanceOhm));
  } else if (f.kind == FaultKind::kBreak) {
    std::snprintf(out, size, "break in wire %c at %.1f m", WireName(f.wire), f.atM);
  } else {
    std::snprintf(out, size, "%s in wire %c at %.1f m, %g ohm", KindName(f.kind),
                  WireName(f.wire), f.atM, static_cast<double>(f.resistanceOhm));
  }
}

// The measurement record of stored result index, read from the words; false when it has none.
bool StoredRecord(int32_t index, MeasRecord* record) {
  const ResultStoreHeader& h = ResultHeader();
  // The end of a result is the start of the next, so the index must be below count before
  // start[index + 1] is read.
  if (index < 0 || index >= h.count) return false;
  uint16_t buffer[kRecordBufferWords];
  int32_t o = static_cast<int32_t>(h.start[index]);
  const int32_t end = static_cast<int32_t>(h.start[index + 1]);
  while (o < end) {
    const int32_t len = ReadRecord(buffer, o);
    // A length of zero would keep the walk on the same word for good, and a record that crosses
    // the end would take in words of the next result.
    if (len == 0 || o + len > end) return false;
    // Parameter records are stepped over; the first record with another tag is taken as the
    // measurement.
    if ((buffer[1] & kRecordTagMask) != kParamRecordTag) {
      // The payload is what follows the first kRecordMinWords words, two bytes to a word. It is
      // cut to what MeasRecord holds; a shorter one fills only the front of it.
      int32_t bytes = 2 * (len - kRecordMinWords);
      if (bytes > MeasRecord::kBytes) bytes = MeasRecord::kBytes;
      WordsToBytes(record->bytes, buffer + kRecordMinWords, bytes);
      return true;
    }
    o += len;
  }
  return false;
}

// Lx/L of the fault that a stored result located; false for a measurement that locates none.
bool LocatedRatio(const MeasRecord& r, float* ratio) {
  float v = 0;
  switch (r.Type()) {
    case kMeasMurray:
    case kMeasOldMurray:
    case kMeasKuepfmueller:
    case kMeasOldKuepfmueller:
    case kMeasRepeatedDcKuepfmueller:
    case kMeasAcKuepfmueller:
    case kMeasOldAcKuepfmueller:
    case kMeasRepeatedAcKuepfmueller:
    case kMeasThreePoint:
    case kMeasOldThreePoint:
      v = r.LxRatio();
      break;
    case kMeasInterruption:
    case kMeasInterruption2:
      v = r.CapRatio();
      break;
    default:
      return false;
  }
  // NaN, infinity, a negative ratio and anything from NO_VALUE up count as no location, and the
  // caller's ratio is left as it was.
  if (!std::isfinite(v) || v < 0.0f || v >= NO_VALUE) return false;
  *ratio = v;
  return true;
}

// The title of a measurement type in the instrument's language, as UTF-8.
void TitleOf(int32_t type, char* out, size_t size) {
  size_t n = 0;
  out[0] = 0;
  const char* text = TextOf(MeasTypeTitle(type));
  if (text == nullptr) return;
  const bool russian = CurrentLanguage() == kLanguageRussian;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    n = AppendDecodedByte(out, n, size, *p, russian);
  }
}

}  // namespace

void UseCableScenario(const CableScenario* scenario) {
  InstallCableScenario(scenario);
  // The reset comes before the baseline is taken; the other way round it would wipe the baseline,
  // and older results would count as the exercise's own.
  State() = ExerciseState{};
  State().resultsAtLoad = StoredResultCount();
}

bool ExerciseFaultsShown() {
  const CableScenario* s = ActiveCableScenario();
  return s != nullptr && (!s->hidden || State().revealed);
}

int32_t ExerciseAnswerCount() { return State().answers; }

// Without a positive tolerance of its own, a scenario gets one hundredth of its length: 50 m for
// 5000 m.
float ExerciseTolerance(const CableScenario& s) {
  return s.toleranceM > 0.0f ? s.toleranceM : s.lengthM * 0.01f;
}

bool JudgeExerciseAnswer(int wire, float metres, char* line, size_t size) {
  const CableScenario* s = ActiveCableScenario();
  if (s == nullptr) return false;
  // The answer is counted before a fault is looked for, so one given for a wire without faults
  // also brings the reveal nearer.
  const int answer = ++State().answers;
  const int f = NearestFault(*s, wire, metres);
  if (f < 0) {
    std::snprintf(line, size, "Answer %d: wire %c at %.1f m: there is no fault on wire %c.",
                  answer, WireName(wire), metres, WireName(wire));
  } else {
    const float off = std::fabs(s->faults[f].atM - metres);
    const float tolerance = ExerciseTolerance(*s);
    // With a length of 5000 m, a fault at 2650 m and an answer of 2680 m, the line says 30.0 m
    // off, 0.60 % and within 50.0 m. The verdict compares unrounded values and includes the limit,
    // so 50.04 m prints as 50.0 m and is still outside.
    std::snprintf(line, size,
                  "Answer %d: wire %c at %.1f m is %.1f m off (%.2f %% of the length), %s the "
                  "tolerance of %.1f m.",
                  answer, WireName(wire), metres, off, off / s->lengthM * 100.0f,
                  off <= tolerance ? "within" : "outside", tolerance);
  }
  if (answer >= kExerciseAnswersBeforeReveal) State().revealed = true;
  return true;
}

bool RevealExercise() {
  if (ActiveCableScenario() == nullptr) return false;
  State().revealed = true;
  return true;
}

void FormatScenarioFaults(char* out, size_t size) {
  const CableScenario* s = ActiveCableScenario();
  out[0] = 0;
  if (s == nullptr) return;
  if (s->faultCount == 0) {
    std::snprintf(out, size, "no fault");
    return;
  }
  size_t n = 0;
  // snprintf returns the length it wanted even when it cut the text, so n can pass size. This test
  // then ends the loop before size - n could wrap round.
  for (int i = 0; i < s->faultCount && n + 1 < size; ++i) {
    char one[kExerciseLineBytes];
    FormatFault(s->faults[i], one, sizeof one);
    const int written = std::snprintf(out + n, size - n, "%s%s", i > 0 ? "\n" : "", one);
    if (written < 0) break;
    n += static_cast<size_t>(written);
  }
}

int32_t ExerciseResultCount() {
  const int32_t count = StoredResultCount() - State().resultsAtLoad;
  // If fewer results are stored now than at loading, the difference is negative and zero is
  // returned.
  return count > 0 ? count : 0;
}

void FormatExerciseResult(int32_t i, char* line, size_t size) {
  // i counts from zero among the results since loading, while the printed number is the place in
  // the whole store: with 3 results at loading, i = 0 prints as Result 4.
  const int32_t index = State().resultsAtLoad + i;
  MeasRecord r;
  const CableScenario* s = ActiveCableScenario();
  if (s == nullptr || !StoredRecord(index, &r)) {
    std::snprintf(line, size, "Result %d: unreadable", static_cast<int>(index + 1));
    return;
  }
  char title[64];
  TitleOf(r.Type(), title, sizeof title);
  float ratio = 0;
  if (!LocatedRatio(r, &ratio)) {
    std::snprintf(line, size, "Result %d, %s: locates no fault", static_cast<int>(index + 1),
                  title);
    return;
  }
  const int wire = r.WireFlag() != 0 ? 1 : 0;
  const float located = ratio * s->lengthM;
  const int n = std::snprintf(line, size, "Result %d, %s: wire %c at %.1f m",
                              static_cast<int>(index + 1), title, WireName(wire), located);
  // After a cut line, line + n would lie outside the buffer. While the faults are hidden the line
  // also ends here, as the comparison below would give the answer away.
  if (n < 0 || static_cast<size_t>(n) >= size || !ExerciseFaultsShown()) return;
  const int f = NearestFault(*s, wire, located);
  if (f < 0) {
    std::snprintf(line + n, size - static_cast<size_t>(n), "; no fault on wire %c",
                  WireName(wire));
  } else {
    // The sign is kept: a result at 2660 m for a fault at 2650 m shows +10.0 m, and one short of
    // the fault shows a minus.
    const float off = located - s->faults[f].atM;
    std::snprintf(line + n, size - static_cast<size_t>(n), "; the %s at %.1f m (%+.1f m)",
                  KindName(s->faults[f].kind), s->faults[f].atM, off);
  }
}
