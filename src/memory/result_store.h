// result_store.h: up to 200 measurement results in the non-volatile words, appended, deleted
// by moving later ones down, and checked at every start-up. Leans on param_records, meas_record.
#pragma once

#include <cstdint>

#include "kernel/nv_map.h"
#include "meas/meas_record.h"

constexpr int32_t kResultHeaderOffset = kNvResultStoreHeader.first;
constexpr int32_t kResultHeaderWords = kNvResultStoreHeader.count;
constexpr int32_t kResultAreaStart = kNvResultArea.first;
constexpr int32_t kResultAreaEnd = kNvResultArea.end();
constexpr int32_t kMaxResults = 200;
constexpr int32_t kDeleteJournalOffset = kNvResultDeleteJournal.first;
constexpr int32_t kDeleteJournalWords = kNvResultDeleteJournal.count;
constexpr uint16_t kDeleteJournalMark = 0x4D44;

// StoreRecord: word 0 the length in words (2..512, header included), word 1 the tag in bits
// 0-6 (bit 7 reserved), then the data.
constexpr int32_t kRecordBufferWords = 512;
constexpr int32_t kRecordMinWords = 2;
constexpr uint16_t kDataRecordTag = 0x12;
constexpr uint16_t kRecordTagMask = 0x7F;

struct ResultStoreHeader {
  uint16_t count = 0;
  uint16_t pending = 0;
  // start[i]: the word where result i begins; start[count]: where the next one goes.
  uint32_t start[kMaxResults + 1] = {kResultAreaStart};
};

// The RAM copy of the header, the result being written, opened or deleted.
const ResultStoreHeader& ResultHeader();
uint32_t CurrentResult();
void SetCurrentResult(uint32_t index);
int32_t StoredResultCount();

// MEASURING MODE of a MeasType, 0 for a type that leaves it unchanged.
uint32_t MeasuringModeOf(int32_t measType);

// With confirm, asks "EMPTY" first; false on NO. The records themselves stay.
bool ClearResultStore(bool confirm);
// Reads the header, finishes a delete that a power failure interrupted, and cuts the count
// back to the results that are sound.
void CheckResultStore();
// autoSave 1: the pre-save at START/STOP; 0: the SAVE RESULT dialog. 0 nothing saved, 1 the
// store is full and the user tests anyway, 2 saved (or, pre-save, the result fits).
int32_t SaveResult(int32_t autoSave);
// Deletes CurrentResult; with confirm, asks "DELETE" first.
bool DeleteResult(bool confirm);
// Loads result index into the parameters and the measurement blocks, without showing it.
// False for an index outside the store.
bool LoadStoredResult(int32_t index);
// LoadStoredResult, then the result screen in its stored-result mode until it is left.
void OpenStoredResult(int32_t index);
// Reads the StoreRecord at offset into buffer (kRecordBufferWords words). Returns its length,
// or 0 (and an empty record in buffer) when no sound record starts there.
int32_t ReadRecord(uint16_t* buffer, int32_t offset);
// Appends record to the result being written; false when it would pass the area's end.
bool AppendRecord(const uint16_t* record);
void WriteResultHeader();
