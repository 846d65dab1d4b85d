// cable_models.cpp: the working copies of the multi-section and loaded cables, their stored
// copies in the calibration block, the start-up check and the copy into a result's snapshot.
// Leans on the calibration block, cable_data, wire_resistance and the measurement record.
#include "meas/cable_models.h"

#include <cstring>

#include "kernel/param_memory.h"
#include "meas/cable_data.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "meas/wire_resistance.h"
#include "meas/meas_state.h"

namespace {

// Keeps the multi-section and loaded cable definitions in three places: a working copy for the
// editors, a stored image in the calibration block, and the snapshot of a result. At start-up the
// stored sections are checked and both working copies are filled from the block. The stored images
// are handed out and taken back by value, so a change reaches the block only through a setter. A
// new result takes its model from the working copies, while the fill helpers bring the current
// cable parameters into a section or a loaded-cable record.
constexpr int16_t kDefaultCoilCount = 4;
constexpr float kDefaultCoilResistance = 5.0f;
constexpr int kShortNameLength = 8;

CableModelsState& g_models = gMeasFloor.models;

void CopyNameField(uint8_t* field, const char* name) {
  // The field is cleared before the name is read, so name must not point into the same field. The
  // last byte stays zero as terminator, and a null name leaves the field empty.
  std::memset(field, 0, kCableNameBytes);
  if (name == nullptr) return;
  for (int i = 0; i < kCableNameBytes - 1 && name[i] != 0; ++i) {
    field[i] = static_cast<uint8_t>(name[i]);
  }
}

}  // namespace

void CableSection::SetName(const char* name) {
  CopyNameField(bytes + kName, name);
}

void LoadedCableData::SetName(const char* name) {
  CopyNameField(bytes + kName, name);
}

SectionTable& WorkingSections() {
  return g_models.sections;
}

LoadedCableData& WorkingLoadedCable() {
  return g_models.loaded;
}

SectionTable StoredSections() {
  SectionTable table;
  std::memcpy(&table, CurrentCalibration().bytes + CalibrationBlock::kSectionTable,
              sizeof(table));
  return table;
}

void SetStoredSections(const SectionTable& table) {
  std::memcpy(CurrentCalibration().bytes + CalibrationBlock::kSectionTable, &table,
              sizeof(table));
}

LoadedCableData StoredLoadedCable() {
  LoadedCableData data;
  std::memcpy(data.bytes, CurrentCalibration().bytes + CalibrationBlock::kLoadedCableData,
              sizeof(data.bytes));
  return data;
}

void SetStoredLoadedCable(const LoadedCableData& data) {
  std::memcpy(CurrentCalibration().bytes + CalibrationBlock::kLoadedCableData, data.bytes,
              sizeof(data.bytes));
}

void ApplyLoadedCableDefault() {
  // The setters below and TakeCurrentCable together write all 30 bytes of the record. Only the
  // stored image changes; the working copy follows when CheckSectionsAndLoadCableModels runs after
  // this.
  LoadedCableData data;
  data.SetCoilCount(kDefaultCoilCount);
  data.SetCoilResistance(kDefaultCoilResistance);
  TakeCurrentCable(data);
  SetStoredLoadedCable(data);
}

void CheckSectionsAndLoadCableModels() {
  SectionTable table = StoredSections();
  bool bad = false;
  for (CableSection& section : table.sections) {
    if (section.Length() < 0 || section.Length() > kSectionLengthMax) bad = true;
    // The flag stays set for the rest of the loop: lengths 500, 12000, 300 become 500, 0, 0. Only
    // the length is cleared, which is enough to make a section empty.
    if (bad) section.SetLength(0);
  }
  SetStoredSections(table);
  g_models.sections = table;
  g_models.loaded = StoredLoadedCable();
}

void ShortCableName(char buffer[kCableNameBytes]) {
  std::memset(buffer, 0, kCableNameBytes);
  const char* name = ParameterText(kParamCableType);
  if (name != nullptr) {
    for (int i = 0; i < kCableNameBytes - 1 && name[i] != 0; ++i) buffer[i] = name[i];
  }
  // A ninth character means the name is too long: "ABCDEFGHIJ" becomes "ABCDEFG.", while
  // "ABCDEFGH" stays whole. The test has to come before the loop that clears everything past the
  // eighth.
  if (buffer[kShortNameLength] != 0) {
    buffer[kShortNameLength - 1] = '.';
  }
  for (int i = kShortNameLength; i < kCableNameBytes; ++i) buffer[i] = 0;
  for (int i = 0; i < kShortNameLength; ++i) {
    if (buffer[i] == 0) buffer[i] = ' ';
  }
}

void FillSectionFromCurrentCable(CableSection& section) {
  char name[kCableNameBytes];
  ShortCableName(name);
  section.SetName(name);
  const uint32_t material = GetParameter(kParamWireMaterial);
  // The current wire resistance holds at the cable temperature, so it is converted to 20 C with
  // the same material that sets the aluminium flag below.
  section.SetResistance20(ResistanceAt20(static_cast<int32_t>(GetParameter(kParamWireResistance)),
                                         static_cast<int16_t>(GetParameterFixed16(
                                             kParamCableTemperature)),
                                         material));
  section.SetDiameter(static_cast<int16_t>(GetParameterFixed16(kParamWireDiameter)));
  section.SetAluminium(material == kMaterialAluminium ? 1 : 0);
}

void TakeCurrentCable(LoadedCableData& data) {
  // Takes the full name, not the eight-character form that a section gets. Coil count and coil
  // resistance are left alone.
  data.SetName(ParameterText(kParamCableType));
  data.SetDistance(0.0f);
  data.SetDiameter(static_cast<int16_t>(GetParameterFixed16(kParamWireDiameter)));
  data.SetMaterial(static_cast<uint16_t>(GetParameter(kParamWireMaterial)));
}

void CopyCableModelToSnapshot() {
  CableSnapshot& snapshot = CurrentCableSnapshot();
  const int32_t model = MeasuredCableModel();
  // For a plain cable this is all that is written; the other snapshot bytes keep what they held,
  // so the kind decides whether they mean anything.
  snapshot.SetKind(static_cast<uint16_t>(model));
  if (model == kMultiSectionCable) {
    for (int i = 0; i < kSectionCount; ++i) {
      const CableSection& from = g_models.sections[i];
      CableSection to = from;
      // Writes the name again into the copy, which zeroes whatever stood behind its terminator.
      // The source must be the other object, as SetName clears its field first.
      to.SetName(from.Name());
      std::memcpy(snapshot.SectionBytes(i), to.bytes, sizeof(to.bytes));
    }
  } else if (model == kLoadedCable) {
    // The coils of the working record, so that a stored result opened in between does not
    // lend its own coils to the new one.
    snapshot.SetCoilCount(g_models.loaded.CoilCount());
    snapshot.SetCoilResistance(g_models.loaded.CoilResistance());
    std::memset(snapshot.bytes + CableSnapshot::kTailReserved, 0,
                CableSnapshot::kTailReservedBytes);
  }
}

SectionTable SnapshotSections() {
  SectionTable table;
  const CableSnapshot& snapshot = CurrentCableSnapshot();
  for (int i = 0; i < kSectionCount; ++i) {
    // Copies the bytes whatever the snapshot's kind is; they are sections only when the kind is
    // multi-section.
    std::memcpy(table[i].bytes, snapshot.SectionBytes(i), sizeof(table[i].bytes));
  }
  return table;
}

bool MultiSectionFirstSectionEmpty() {
  // One look is enough, because the first empty section ends the cable.
  return g_models.sections[0].Empty();
}
