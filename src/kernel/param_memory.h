// param_memory.h: the parameter memory: every setting as a numbered, typed parameter, the map
// of the non-volatile words, the build stamp and the flat images of setups and working set.
#pragma once

#include <cstdint>

#include "kernel/nv_map.h"

using ParamId = uint32_t;
// An array of ids ended by 0: the choices of a Choice parameter (TextIds) or a list of
// parameters (ParamIds).
using IdList = const uint32_t*;
// The function of an Action parameter; it gets the row's min as its argument.
using ParamAction = uint32_t (*)(uint32_t argument);

enum class ParamType : uint8_t {
  None = 0,
  IntRange = 1,
  Text = 2,
  Switch = 3,
  Choice = 4,
  Action = 5,
  Placeholder = 6,
  DateTime = 7,
  Fixed16 = 13,
  Int32 = 14,
  Fixed32 = 17,
};

enum class AccessLevel : uint8_t { Hidden = 0, Blank = 1, ReadOnly = 2, Editable = 3 };

// Attribute bits: 0-4 type, 5-6 access level, 7-11 format, 12 none-allowed.
constexpr uint16_t kAttrTypeMask = 0x001F;
constexpr int kAttrLevelShift = 5;
constexpr int kAttrFormatShift = 7;
constexpr uint16_t kAttrNoneAllowed = 0x1000;
// Format bits of Action and Placeholder rows.
constexpr uint32_t kFormatButton = 4;
constexpr uint32_t kFormatActiveInView = 2;
// Format of a DateTime row that shows and sets the real-time clock.
constexpr uint32_t kFormatClock = 1;

constexpr uint16_t ParamAttributes(ParamType type, AccessLevel level, uint32_t format = 0,
                                   bool noneAllowed = false) {
  return static_cast<uint16_t>(
      static_cast<uint16_t>(type) | (static_cast<uint16_t>(level) << kAttrLevelShift) |
      ((format & 31) << kAttrFormatShift) | (noneAllowed ? kAttrNoneAllowed : 0));
}

// One parameter. value, min and max keep their documented meanings with two exceptions that
// a 64-bit desktop needs: the choices of a Choice row are referred to by `choices` (min is
// unused there), the function of an Action row by `action`; the value of a Text row is the
// offset of its buffer in the parameter memory's text pool (see ParameterText).
struct ParamDesc {
  uint32_t id = 0;
  uint32_t help = 0;
  uint32_t value = 0;
  uint32_t min = 0;
  uint32_t max = 0;
  uint32_t unit = 0;
  uint16_t attributes = 0;
  IdList choices = nullptr;
  ParamAction action = nullptr;
};

constexpr ParamType ParamTypeOf(const ParamDesc& row) {
  return static_cast<ParamType>(row.attributes & kAttrTypeMask);
}
constexpr AccessLevel ParamLevelOf(const ParamDesc& row) {
  return static_cast<AccessLevel>((row.attributes >> kAttrLevelShift) & 3);
}
constexpr uint32_t ParamFormatOf(const ParamDesc& row) {
  return (row.attributes >> kAttrFormatShift) & 31;
}
constexpr bool ParamNoneAllowed(const ParamDesc& row) {
  return (row.attributes & kAttrNoneAllowed) != 0;
}

// The constant table (data/param_table.cpp), ended by a row with id 0, and the instrument-wide
// parameters that a setup leaves out.
constexpr int kParamTableRows = 41;
extern const ParamDesc kParamTable[kParamTableRows + 1];
extern const uint32_t kGlobalParamList[];

// Ids of the parameters other subsystems read by name.
constexpr ParamId kParamResultName = 267;
constexpr ParamId kParamSetupName = 268;
constexpr ParamId kParamOperatorName = 238;
constexpr ParamId kParamDateTime = 236;
constexpr ParamId kParamSetupTime = 257;
constexpr ParamId kParamResultTime = 297;
constexpr ParamId kParamLanguage = 250;
constexpr ParamId kParamMeasuringMode = 2;
constexpr ParamId kParamSetupType = 123;
constexpr ParamId kParamCableType = 127;
constexpr ParamId kParamWireDiameter = 148;
constexpr ParamId kParamWireResistance = 151;
constexpr ParamId kParamCableTemperature = 153;
constexpr ParamId kParamCableLength = 155;
constexpr ParamId kParamMutualCapacitance = 156;
constexpr ParamId kParamWireToGroundCapacitance = 157;
constexpr ParamId kParamCableResistance20 = 159;
constexpr ParamId kParamWireMaterial = 160;
constexpr ParamId kParamNotes = 1131;

// The words of the non-volatile map owned here (kernel/nv_map.h).
constexpr int32_t kBuildStampOffset = kNvBuildStamp.first;
constexpr int32_t kBuildStampLength = 2 * kNvBuildStamp.count;
constexpr int32_t kSetupCountOffset = kNvSetupCount.first;
constexpr int32_t kSetupSlotsOffset = kNvSetupRegion.first;
constexpr int32_t kSetupRegionWords = kNvSetupRegion.count;
constexpr uint32_t kWorkingSetParked = 21930;

// IdList helpers.
int32_t IdListLength(IdList list);
int32_t IdListIndexOf(IdList list, uint32_t id);
uint32_t IdListAt(IdList list, int32_t index);

// Access by ParamId; each searches the RAM table from its first row.
int32_t FindParameter(ParamId id);
uint32_t GetParameter(ParamId id);
// A Fixed16 value: the low half of the value word, sign-extended.
int32_t GetParameterFixed16(ParamId id);
int32_t SetParameter(ParamId id, uint32_t value);
ParamType GetParameterType(ParamId id);
AccessLevel GetParameterLevel(ParamId id);
AccessLevel SetParameterLevel(ParamId id, uint32_t level);
void ValidateParameter(int32_t index);
void ValidateParameterById(ParamId id);
IdList GetChoiceList(ParamId id);
void SetChoiceList(ParamId id, IdList list);
// field 1 level, 2 value, 3 min, 4 max, 5 format; type and level < 0 match any.
void ApplyToParameters(IdList list, int32_t type, int32_t level, int32_t field, uint32_t x);

// The character buffer of a Text parameter (max bytes, zero-terminated), nullptr otherwise.
char* ParameterText(ParamId id);
// Puts text into a Text parameter, cut to the row's max (its field length, the terminating
// zero included); false for an id that is not a Text parameter.
bool SetParameterText(ParamId id, const char* text);
// A RAM row by index, nullptr outside the table.
ParamDesc* ParameterRow(int32_t index);
// Runs an Action parameter's function with its argument; 0 for other ids or no function.
uint32_t RunParameterAction(ParamId id);

// The program's build date and time, "Mmm dd yyyy hh:mm:ss" (20 characters).
const char* BuildStamp();

// Loading and storing.
bool LoadParameters(bool forceDefaults);
bool OpenSetupStore();
int32_t FullImageWords();
int32_t SetupImageWords();
int32_t SetupSlotCount();
// The slot number of the WorkingSlot (after the last setup slot) and its first word.
int32_t WorkingSlot();
int32_t SlotOffset(int32_t slot);
int32_t GetSetupCount();
void SetSetupCount(int32_t count);  // also writes the word
void ReadParamImage(int32_t slot, IdList filter);
void WriteParamImage(int32_t slot);

// Working-set protocol.
void ParkWorkingSetup();
void RestoreWorkingSetup();
void StoreWorkingSetup();
uint32_t GetWorkingSetMark();
void SetWorkingSetMark(uint32_t mark);

// Runs after LoadParameters and SetChoiceList have validated the parameters (the cable
// model derives the wire resistance there); set by the program's wiring.
void SetParameterValidationHook(void (*hook)());
// Runs the hook once more, as after an edit that may have changed the values it derives from.
void RunParameterValidationHook();
// At program start, after the kernel floor's state took its default: the RAM rows as the
// constant table gives them.
void StartParamMemory();
