// loaded_cable_location.cpp: the section and distance of a resistance on a loaded cable (coils
// at half a section, then every full section) and on a multi-section cable, and the result
// lines that show them. Leans on cable_models, wire_resistance, the record and gfx.
#include "fault/loaded_cable_location.h"

#include "fault/fault_location.h"
#include "gfx/draw.h"
#include "gfx/number_format.h"
#include "gfx/text_table.h"
#include "kernel/param_memory.h"
#include "meas/meas_record.h"
#include "meas/wire_resistance.h"
#include "gfx/text_ids.h"

namespace {
// mOhm/km to ohm/m.
constexpr float kWireResistanceScale = 1e-6f;
constexpr int32_t kOverlengthLabelEnd = 125;
constexpr int32_t kOverlengthGap = 4;
// Six pixels before the widest label of the result values on the right (FaE at 222).
constexpr int32_t kRightColumnLeft = 216;
// A fault resistance this small gives no distance to the fault.
constexpr float kSmallestFaultResistance = 1.0f;

// The index test comes first because table[i + 1] would otherwise be read past the end of a full
// table. The first empty row ends the cable, so sections must fill the table from the front
// without gaps.
bool LastSection(const SectionTable& table, int i) {
  return i == kSectionCount - 1 || table[i + 1].Empty();
}

float SectionOhmsPerKm(const CableSection& section, int16_t temperature) {
  return ResistanceAtTemperature(section.Resistance20(), temperature, section.Aluminium() != 0);
}

// The factor 0.001 turns the length from metres into kilometres: 500 m at 90 ohm/km gives 45 ohm.
float SectionOhms(const CableSection& section, int16_t temperature) {
  return static_cast<float>(section.Length()) * SectionOhmsPerKm(section, temperature) * 0.001f;
}

int16_t CableTemperature() {
  return static_cast<int16_t>(GetParameterFixed16(kParamCableTemperature));
}

float WirePerMetre() {
  return static_cast<float>(static_cast<int32_t>(GetParameter(kParamWireResistance))) *
         kWireResistanceScale;
}

// One EMF value on either wire is enough to choose the tight layout. The distance lines then stand
// at 179 and 191 instead of starting at 179 and 202.
bool CompactLayout() {
  const MeasRecord& r = CurrentMeasRecord();
  return Present(r.FaultEmfA()) || Present(r.FaultEmfB());
}

// "DTS/S2=value" (compact) or "DTS (S2) =" with the value on the line below (spread).
// Leaves the cursor where the value goes.
void SectionLabel(int32_t label, int32_t section, int32_t y, bool compact) {
  if (compact) {
    SetCursor(105, y);
    PrintText(label);
    PrintText(txt::kS1206);
    PrintFormatted("%d=", static_cast<int>(section));
  } else {
    SetCursor(110, y);
    PrintText(label);
    PrintText(txt::kS1207);
    PrintFormatted("%d) =", static_cast<int>(section));
    SetCursor(150, y + 12);
  }
}

// "DTS" (or DTF) ending at x = 125, a blank, then OVERLENGTH; a word too long for the room
// before the labels of the right column moves the pair left so that it ends there.
void OverlengthLine(int32_t label, int32_t y) {
  int32_t labelEnd = kOverlengthLabelEnd;
  const int32_t end = labelEnd + kOverlengthGap + TextIdWidth(txt::kOverlength);
  if (end > kRightColumnLeft) labelEnd -= end - kRightColumnLeft;
  SetCursor(labelEnd, y);
  PrintTextRight(label);
  SetCursor(labelEnd + kOverlengthGap, y);
  PrintText(txt::kOverlength);
}

}  // namespace

// Half a section before the first coil and half after the last make N coils span N full sections.
// With r = 210, two coils of 5 ohm leave 200 ohm of wire, so a section is 100 ohm. The result is
// negative when the coils alone exceed r. The division needs coils to be non-zero.
float LoadedSectionResistance(float r, int16_t coils, float rc) {
  const float n = static_cast<float>(coils);
  return (r - n * rc) / n;
}

LoadedFaultPosition LocateOnLoadedCable(float rx, float s, int16_t coils, float rc, float r) {
  const float half = s * 0.5f;
  if (half > rx) return {0, rx, rx / r};
  rx -= half;
  // d counts wire length alone; coil resistance is subtracted from rx but adds no metres.
  float d = half / r;
  for (int16_t k = 1; k <= coils; ++k) {
    // The coil and the section behind it go in one step. A negative rest means the point lies
    // before the next coil, and adding s back gives the resistance counted from coil k.
    rx = rx - rc - s;
    if (rx < 0.0f) return {k, rx + s, (rx + s) / r + d};
    d += s / r;
  }
  return {static_cast<int16_t>(coils + 1), rx, rx / r};
}

// Numbers sections from 1. With sections of 40 and 60 ohm, 50 ohm leaves 10 after the first and
// lands in section 2. Exactly 40 ohm also counts as section 2, since the test is for a negative
// rest. The last section takes whatever is left, however large.
int SectionOfResistance(const SectionTable& table, int16_t temperature, float r) {
  for (int i = 0; i < kSectionCount - 1; ++i) {
    if (LastSection(table, i)) return i + 1;
    r -= SectionOhms(table[i], temperature);
    if (r < 0.0f) return i + 1;
  }
  return kSectionCount;
}

// Sums the whole sections before the point, then converts the rest with the ohm/km of the section
// it lies in. For 1000 m at 40 ohm/km followed by a section at 50 ohm/km, 50 ohm gives 10 / 50 *
// 1000 + 1000 = 1200 m. Beyond the last section it extrapolates with that section's wire.
float DistanceOnSections(const SectionTable& table, int16_t temperature, float r) {
  float sumLength = 0.0f;
  float sumOhms = 0.0f;
  // Declared outside the loop because the return line needs the section where the walk stopped;
  // with a full table that can be the last index, which the loop does not visit.
  int i = 0;
  for (; i < kSectionCount - 1; ++i) {
    if (LastSection(table, i)) break;
    const float ohms = SectionOhms(table[i], temperature);
    // The boundary must match SectionOfResistance, or the printed section number and distance
    // would disagree for a point on a joint.
    if (r - sumOhms - ohms < 0.0f) break;
    sumLength += static_cast<float>(table[i].Length());
    sumOhms += ohms;
  }
  return (r - sumOhms) / SectionOhmsPerKm(table[i], temperature) * 1000.0f + sumLength;
}

float LoadedSectionResistance(float r) {
  const CableSnapshot& snapshot = CurrentCableSnapshot();
  return LoadedSectionResistance(r, snapshot.CoilCount(), snapshot.CoilResistance());
}

LoadedFaultPosition LocateOnLoadedCable(float rx, float s) {
  const CableSnapshot& snapshot = CurrentCableSnapshot();
  return LocateOnLoadedCable(rx, s, snapshot.CoilCount(), snapshot.CoilResistance(),
                             WirePerMetre());
}

int SectionOfResistance(float r) {
  return SectionOfResistance(SnapshotSections(), CableTemperature(), r);
}

float DistanceOnSections(float r) {
  return DistanceOnSections(SnapshotSections(), CableTemperature(), r);
}

void ShowMultiSectionDistances() {
  const MeasRecord& rec = CurrentMeasRecord();
  const bool compact = CompactLayout();
  SetCursor(120, 155);
  PrintText(txt::kMsCable);
  const float r = FaultyWireResistance();
  SectionLabel(txt::kDts, SectionOfResistance(r), 179, compact);
  PrintValue4(DistanceOnSections(r), txt::kM);
  if (!Present(rec.ResX())) return;
  const float rx = rec.ResX();
  SectionLabel(txt::kDtf, SectionOfResistance(rx), compact ? 191 : 202, compact);
  if (rx <= kSmallestFaultResistance) {
    PrintDash();
  } else {
    PrintValue4(DistanceOnSections(rx), txt::kM);
  }
}

void ShowLoadedDistances() {
  const MeasRecord& rec = CurrentMeasRecord();
  const bool compact = CompactLayout();
  SetCursor(120, 155);
  PrintText(txt::kLdCable);
  const float r = FaultyWireResistance();
  const float s = LoadedSectionResistance(r);
  const bool fits = s > 0.0f;
  if (fits) {
    const LoadedFaultPosition p = LocateOnLoadedCable(r, s);
    SectionLabel(txt::kDts, p.coil + 1, 179, compact);
    PrintValue4(p.distance, txt::kM);
  } else {
    OverlengthLine(txt::kDts, 179);
  }
  if (!Present(rec.ResX())) return;
  const float rx = rec.ResX();
  const int32_t y = compact ? 191 : 202;
  if (!fits) {
    OverlengthLine(txt::kDtf, y);
    return;
  }
  const LoadedFaultPosition p = LocateOnLoadedCable(rx, s);
  SectionLabel(txt::kDtf, p.coil + 1, y, compact);
  if (rx <= kSmallestFaultResistance) {
    PrintDash();
  } else {
    PrintValue4(p.distance, txt::kM);
  }
}
