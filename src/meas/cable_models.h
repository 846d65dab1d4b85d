// cable_models.h: the multi-section and loaded cable definitions: their byte images, the
// working copies, their stored copies in the calibration block and the result's snapshot.
// Leans on le_bytes, the calibration block, the cable data and the measurement record.
#pragma once

#include <cstdint>

#include "meas/le_bytes.h"

constexpr int kSectionCount = 10;
constexpr int16_t kSectionLengthMax = 10000;  // m
constexpr int kCableNameBytes = 16;

// One section of a multi-section cable, 26 bytes.
struct CableSection : LeImage<26> {
  TRELAN_LE_FIELD(int16_t, Length, 0)  // m; 0 = empty section
  static constexpr int kName = 2;      // 16 bytes, zero-terminated
  TRELAN_LE_FIELD(int16_t, Diameter, 18)  // 0.01 mm, -32768 not given
  TRELAN_LE_FIELD(uint16_t, Aluminium, 20)  // 1 aluminium, 0 copper
  TRELAN_LE_FIELD(float, Resistance20, 22)  // one wire, ohm/km at 20 C

  bool Empty() const { return Length() == 0; }
  const char* Name() const { return reinterpret_cast<const char*>(bytes + kName); }
  // Copies name up to its terminator (at most 15 characters); the rest of the field is zero.
  void SetName(const char* name);
};
static_assert(sizeof(CableSection) == 26);

// Ten sections in a row; the first empty one ends the cable.
struct SectionTable {
  CableSection sections[kSectionCount];

  CableSection& operator[](int i) { return sections[i]; }
  const CableSection& operator[](int i) const { return sections[i]; }
};
static_assert(sizeof(SectionTable) == 260);

// A loaded cable: N coils of RC ohm, and the cable chosen last in its editor. 30 bytes.
struct LoadedCableData : LeImage<30> {
  TRELAN_LE_FIELD(int16_t, CoilCount, 0)
  TRELAN_LE_FIELD(float, CoilResistance, 2)  // ohm
  static constexpr int kName = 6;            // 16 bytes
  TRELAN_LE_FIELD(float, Distance, 22)       // always 0
  TRELAN_LE_FIELD(int16_t, Diameter, 26)     // 0.01 mm
  TRELAN_LE_FIELD(uint16_t, Material, 28)    // TextId 161 or 162

  void SetName(const char* name);
};
static_assert(sizeof(LoadedCableData) == 30);

// The copies the editors show and change.
SectionTable& WorkingSections();
LoadedCableData& WorkingLoadedCable();

// The stored copies inside the calibration block's RAM copy.
SectionTable StoredSections();
void SetStoredSections(const SectionTable& table);
LoadedCableData StoredLoadedCable();
void SetStoredLoadedCable(const LoadedCableData& data);

// Start-up: a rebuilt calibration block gets 4 coils of 5.0 ohm with the current cable.
void ApplyLoadedCableDefault();
// Start-up: the first stored section with a length out of 0..10000 and every later one are
// emptied; then both working copies are taken from the block.
void CheckSectionsAndLoadCableModels();

// The cable name cut to eight characters (seven and a point when longer), padded with
// spaces; 16 bytes, zero after the eighth.
void ShortCableName(char buffer[kCableNameBytes]);
// Name, 20 C resistance, diameter and material of the current cable; the length stays.
void FillSectionFromCurrentCable(CableSection& section);
// Name, diameter and material of the current cable into the loaded-cable record.
void TakeCurrentCable(LoadedCableData& data);

// For every new fault-location result: the cable model in use into the result's snapshot.
void CopyCableModelToSnapshot();

// The sections of the result's snapshot.
SectionTable SnapshotSections();

// True when the working multi-section cable has no first section (it cannot be applied).
bool MultiSectionFirstSectionEmpty();
