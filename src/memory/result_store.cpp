// result_store.cpp: up to 200 measurement results in the non-volatile words, appended,
// deleted by moving later ones down, and checked at every start-up. Leans on param_records,
// meas_record, the dialogs and the parameter editor's text fields.
#include "memory/result_store.h"


#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "kernel/key_map.h"
#include "kernel/param_memory.h"
#include "kernel/param_records.h"
#include "memory/memory_state.h"
#include "memory/store_observer.h"
#include "meas/result_screen.h"
#include "meas/wire_resistance.h"
#include "settings/device_info.h"
#include "settings/parameter_editor.h"
#include "ui/dialogs.h"
#include "ui/entry_editors.h"
#include "gfx/text_ids.h"

namespace {

constexpr ParamId kParamSerialNumber = 375;
constexpr ParamId kParamSoftwareVersion = 376;

// SETUP NAME, the TIME of a setup and SETUP TYPE belong to setups, not to results.
constexpr uint32_t kCodesLeftOutOfResults[] = {5, 6, 938, 0};

struct ModeOfType {
  int32_t type;
  uint32_t mode;
};
constexpr ModeOfType kMeasuringModes[] = {
    {kMeasVoltage, 4},
    {kMeasQuickTest, 13},
    {kMeasQualityTest, 14},
    {kMeasTestLeadCalibration, 15},
    {kMeasResistance2Wire, 16},
    {kMeasResistance2WireGnd, 17},
    {kMeasResistanceDifference, 18},
    {kMeasInsulation, 19},
    {kMeasMutualCapacitance, 20},
    {kMeasCapacitance2WireGnd, 21},
    {kMeasCapacitiveBalance, 22},
    {kMeasMurray, 23},
    {kMeasKuepfmueller, 24},
    {kMeasRepeatedDcKuepfmueller, 1024},
    {kMeasAcKuepfmueller, 25},
    {kMeasRepeatedAcKuepfmueller, 1025},
    {kMeasInterruption, 28},
    {kMeasThreePoint, 792},
    {kMeasSurvey, 837},
};

// A survey result keeps only the head of the record, and no cable snapshot beyond its
// version and kind.
constexpr int32_t kSurveyRecordBytes = 198;
constexpr int32_t kSnapshotHeadBytes = 4;

struct DeleteJournal {
  uint16_t mark = 0;
  uint16_t index = 0;
  uint16_t countBefore = 0;
  uint32_t moved = 0;
};

ResultStoreState& g_store = gMemoryFloor.resultStore;

uint16_t NvWord(int32_t offset) {
  return static_cast<uint16_t>(ReadNvWord(offset));
}

uint16_t RecordTag(const uint16_t* record) {
  return static_cast<uint16_t>(record[1] & kRecordTagMask);
}

void ReadHeader() {
  uint16_t words[kResultHeaderWords];
  ReadNvWords(words, kResultHeaderOffset, kResultHeaderWords);
  ResultStoreHeader& h = g_store.header;
  h.count = words[0];
  h.pending = words[1];
  for (int i = 0; i <= kMaxResults; ++i)
    h.start[i] = words[2 + 2 * i] | (static_cast<uint32_t>(words[3 + 2 * i]) << 16);
}

DeleteJournal ReadJournal() {
  uint16_t w[kDeleteJournalWords];
  ReadNvWords(w, kDeleteJournalOffset, kDeleteJournalWords);
  return {w[0], w[1], w[2], w[3] | (static_cast<uint32_t>(w[4]) << 16)};
}

void WriteJournal(const DeleteJournal& j) {
  const uint16_t w[kDeleteJournalWords] = {j.mark, j.index, j.countBefore,
                                           static_cast<uint16_t>(j.moved),
                                           static_cast<uint16_t>(j.moved >> 16)};
  WriteNvWords(kDeleteJournalOffset, w, kDeleteJournalWords);
}

void ClearJournal() {
  const uint16_t zero = 0;
  WriteNvWords(kDeleteJournalOffset, &zero, 1);
}

// Moves the results after result c down over it, from `moved` words on, then writes the
// header without it. The words go down in pieces no longer than result c, so a piece never
// overlaps its own source: a piece cut short by a power failure can be moved again from the
// same source, which the journal's count of moved words points at.
void MoveResultsDown(uint32_t c, uint32_t moved) {
  ResultStoreHeader& h = g_store.header;
  const uint32_t dst = h.start[c];
  const uint32_t src = h.start[c + 1];
  const uint32_t len = src - dst;
  const uint32_t total = h.start[h.count] - src;
  DeleteJournal journal{kDeleteJournalMark, static_cast<uint16_t>(c), h.count, moved};
  while (journal.moved < total) {
    uint32_t piece = total - journal.moved;
    if (piece > len) piece = len;
    MoveNvWords(static_cast<int32_t>(dst + journal.moved), static_cast<int32_t>(src + journal.moved),
                static_cast<int32_t>(piece));
    journal.moved += piece;
    WriteJournal(journal);
  }
  for (uint32_t j = c + 1; j < h.count; ++j) h.start[j] = h.start[j + 1] - len;
  h.count = static_cast<uint16_t>(h.count - 1);
  h.pending = 0;
  WriteResultHeader();
  ClearJournal();
}

// A delete cut short by a power failure: until its header is written the old header still
// describes the results before the move, so the move can be finished from the journal.
void FinishInterruptedDelete() {
  const DeleteJournal j = ReadJournal();
  if (j.mark != kDeleteJournalMark) return;
  const ResultStoreHeader& h = g_store.header;
  const uint32_t c = j.index;
  const bool moving = h.count == j.countBefore && c + 1 < h.count &&
                      h.start[c] < h.start[c + 1] && h.start[c + 1] <= h.start[h.count] &&
                      h.start[h.count] <= kResultAreaEnd &&
                      j.moved <= h.start[h.count] - h.start[c + 1];
  if (moving) {
    MoveResultsDown(c, j.moved);
  } else {
    ClearJournal();  // the header was written already, or the note does not fit this store
  }
}

// Walks the records of one result from begin to end: every length 2..512, the parameters
// first (at least one "n" record), then at least one data record, nothing else, and the last
// record ending exactly at end.
bool ResultIsSound(uint32_t begin, uint32_t end) {
  uint32_t o = begin;
  bool first = true;
  bool data = false;
  while (o < end) {
    const uint32_t len = NvWord(static_cast<int32_t>(o));
    if (len < kRecordMinWords || len > kRecordBufferWords) return false;
    const uint16_t tag = NvWord(static_cast<int32_t>(o + 1)) & kRecordTagMask;
    if (tag == kParamRecordTag) {
      if (data) return false;
    } else if (tag == kDataRecordTag) {
      if (first) return false;
      data = true;
    } else {
      return false;
    }
    first = false;
    o += len;
  }
  return o == end && data;
}

int32_t BuildDataRecord(uint16_t* record, const uint8_t* bytes, int32_t byteCount) {
  record[0] = static_cast<uint16_t>(kRecordMinWords + byteCount / 2);
  record[1] = kDataRecordTag;
  BytesToWords(record + kRecordMinWords, bytes, byteCount);
  return record[0];
}

// Copies the data words a record holds into a block, at most the block's size.
void CopyRecordData(const uint16_t* record, int32_t len, uint8_t* bytes, int32_t byteCount) {
  int32_t words = len - kRecordMinWords;
  if (words > byteCount / 2) words = byteCount / 2;
  WordsToBytes(bytes, record + kRecordMinWords, 2 * words);
}

int32_t MemoryFull(int32_t autoSave) {
  if (autoSave == 0) {
    ShowHelpPage(txt::kResultMemoryFull, txt::kTheTestResultCannot274);
    return 0;
  }
  return ConfirmYesNo(txt::kResultMemoryFull, txt::kTheTestResultCannot275) ? 1 : 0;
}

// The first half of a save: the result's parameters. 2 when they are in place.
int32_t SaveResultParams(int32_t autoSave) {
  SetParameter(kParamResultTime, GetClockSeconds());
  SetParameterText(kParamSerialNumber, GetDeviceInfo().serialNumber);
  SetParameterText(kParamSoftwareVersion, SoftwareVersion);
  ResultStoreHeader& h = g_store.header;
  if (h.count >= kMaxResults) return MemoryFull(autoSave);
  g_store.currentResult = h.count;
  h.start[h.count + 1] = h.start[h.count];
  int32_t position = 0;
  for (;;) {
    position = WriteParamRecord(g_store.recordBuffer, kRecordBufferWords, nullptr,
                                kCodesLeftOutOfResults, position);
    if (!AppendRecord(g_store.recordBuffer)) return MemoryFull(autoSave);
    // kParamRecordNeverFits: an item too long for any record is left out.
    if (position <= 0) return 2;
  }
}

void RedrawNotes() {
  PrintParameterValueById(kParamNotes, kListValueX, 80);
  DrawSoftKeyText(4, kParamNotes);
}

// Soft key 4 while the name is typed: the notes editor.
void EditNotesFromName() {
  EditParameterField(FindParameter(kParamNotes), kListValueX, 80, kKeyEnter);
  RedrawNotes();
}

// The SAVE RESULT dialog: false when the name entry was left with ESC.
bool AskResultNameAndNotes() {
  ClearScreen();
  SetCursor(160, 9);
  PrintTextCentred(txt::kSaveResult);
  SetCursor(10, 30);
  PrintText(kParamResultName);
  SetCursor(10, 80);
  PrintText(kParamNotes);
  RedrawNotes();
  SetSoftKey4Callback(EditNotesFromName);
  const uint32_t r =
      EditParameterField(FindParameter(kParamResultName), kListValueX, 30, kKeyEnter);
  SetSoftKey4Callback(nullptr);
  return (r & kEditChanged) != 0;
}

}  // namespace

const ResultStoreHeader& ResultHeader() {
  return g_store.header;
}

uint32_t CurrentResult() {
  return g_store.currentResult;
}

void SetCurrentResult(uint32_t index) {
  g_store.currentResult = index;
}

int32_t StoredResultCount() {
  return g_store.header.count;
}

uint32_t MeasuringModeOf(int32_t measType) {
  for (const ModeOfType& row : kMeasuringModes)
    if (row.type == measType) return row.mode;
  return 0;
}

void WriteResultHeader() {
  const ResultStoreHeader& h = g_store.header;
  uint16_t words[kResultHeaderWords];
  words[0] = h.count;
  words[1] = h.pending;
  for (int i = 0; i <= kMaxResults; ++i) {
    words[2 + 2 * i] = static_cast<uint16_t>(h.start[i]);
    words[3 + 2 * i] = static_cast<uint16_t>(h.start[i] >> 16);
  }
  WriteNvWords(kResultHeaderOffset, words, kResultHeaderWords);
}

bool ClearResultStore(bool confirm) {
  if (confirm && !ConfirmYesNo(txt::kEmpty, txt::kAllStoredResultsWill)) return false;
  ResultStoreHeader& h = g_store.header;
  h.count = 0;
  h.pending = 0;
  h.start[0] = kResultAreaStart;
  WriteResultHeader();
  ClearJournal();
  if (confirm && CurrentStoreObserver().resultsEmptied) CurrentStoreObserver().resultsEmptied();
  return true;
}

void CheckResultStore() {
  ReadHeader();
  ResultStoreHeader& h = g_store.header;
  if (h.count > kMaxResults || h.start[0] != kResultAreaStart) {
    ClearResultStore(false);
    return;
  }
  FinishInterruptedDelete();
  const bool pendingCounted = h.pending != 0 && h.count < kMaxResults;
  const uint32_t n = h.count + (pendingCounted ? 1u : 0u);
  uint32_t o = kResultAreaStart;
  uint32_t i = 0;
  while (i < n) {
    const uint32_t next = h.start[i + 1];
    if (h.start[i] != o || next <= o || next > kResultAreaEnd) break;
    if (!ResultIsSound(o, next)) break;
    o = next;
    ++i;
  }
  if (i < h.count) h.count = static_cast<uint16_t>(i);
  if (pendingCounted && i == n) return;
  h.pending = 0;
  WriteResultHeader();
}

int32_t ReadRecord(uint16_t* buffer, int32_t offset) {
  buffer[0] = 0;
  buffer[1] = 0;
  if (offset < kResultAreaStart || offset + kRecordMinWords > kResultAreaEnd) return 0;
  const int32_t len = NvWord(offset);
  if (len < kRecordMinWords || len > kRecordBufferWords || offset + len > kResultAreaEnd) return 0;
  ReadNvWords(buffer, offset, len);
  return len;
}

bool AppendRecord(const uint16_t* record) {
  const uint32_t len = record[0];
  if (len < kRecordMinWords || len > kRecordBufferWords) return false;
  ResultStoreHeader& h = g_store.header;
  const uint32_t c = g_store.currentResult;
  if (c >= kMaxResults) return false;
  if (h.start[c + 1] + len > kResultAreaEnd) return false;
  WriteNvWords(static_cast<int32_t>(h.start[c + 1]), record, static_cast<int32_t>(len));
  h.start[c + 1] += len;
  WriteResultHeader();
  return true;
}

int32_t SaveResult(int32_t autoSave) {
  const int32_t type = CurrentMeasRecord().Type();
  if (const uint32_t mode = MeasuringModeOf(type)) SetParameter(kParamMeasuringMode, mode);
  if (autoSave == 0 && !AskResultNameAndNotes()) return 0;
  const int32_t r = SaveResultParams(autoSave);
  if (r != 2) return r;

  uint16_t* record = g_store.recordBuffer;
  const bool survey = type == kMeasSurvey;
  BuildDataRecord(record, CurrentMeasRecord().bytes,
                  survey ? kSurveyRecordBytes : MeasRecord::kBytes);
  bool ok = AppendRecord(record);
  if (ok) {
    const CableSnapshot& snapshot = CurrentCableSnapshot();
    const bool headOnly =
        survey || (snapshot.Kind() == CableSnapshot::kKindNone && autoSave == 0);
    BuildDataRecord(record, snapshot.bytes, headOnly ? kSnapshotHeadBytes : CableSnapshot::kBytes);
    ok = AppendRecord(record);
  }
  if (ok && survey) {
    BuildDataRecord(record, CurrentSurveyTable().bytes, SurveyTable::kBytes);
    ok = AppendRecord(record);
  }
  if (!ok) return MemoryFull(autoSave);
  // A pre-save leaves its records beyond start[count], uncounted; the next save overwrites them.
  if (autoSave != 0) return 2;

  ResultStoreHeader& h = g_store.header;
  h.count = static_cast<uint16_t>(g_store.currentResult + 1);
  h.pending = 0;
  WriteResultHeader();
  if (CurrentStoreObserver().resultSaved)
    CurrentStoreObserver().resultSaved(static_cast<int32_t>(g_store.currentResult));
  ClearScreen();
  SetCursor(160, 120);
  PrintTextCentred(txt::kSavingResult);
  SleepMs(1000);
  return 2;
}

bool DeleteResult(bool confirm) {
  if (confirm && !ConfirmYesNo(txt::kDelete, txt::kTheSelectedStoredResult)) return false;
  ResultStoreHeader& h = g_store.header;
  const uint32_t c = g_store.currentResult;
  if (c >= h.count) return false;
  if (c + 1 < h.count) {
    // The old header stays in force while the words move; the journal lets a start-up after
    // a power failure finish the move before it checks the chain.
    WriteJournal({kDeleteJournalMark, static_cast<uint16_t>(c), h.count, 0});
    MoveResultsDown(c, 0);
  } else {
    h.count = static_cast<uint16_t>(h.count - 1);
    h.pending = 0;
    WriteResultHeader();
  }
  if (CurrentStoreObserver().resultDeleted)
    CurrentStoreObserver().resultDeleted(static_cast<int32_t>(c));
  return true;
}

bool LoadStoredResult(int32_t index) {
  const ResultStoreHeader& h = g_store.header;
  if (index < 0 || index >= h.count) return false;
  g_store.currentResult = static_cast<uint32_t>(index);
  uint16_t* record = g_store.recordBuffer;
  int32_t o = static_cast<int32_t>(h.start[index]);
  const int32_t end = static_cast<int32_t>(h.start[index + 1]);
  int32_t len = 0;
  while (o < end && (len = ReadRecord(record, o)) > 0 && o + len <= end &&
         RecordTag(record) == kParamRecordTag) {
    ReadParamRecord(record, len);
    o += len;
  }
  UpdateWireResistance();
  // The record, the cable snapshot and (survey) the survey table, in this order; a shorter
  // record leaves the rest of its block as it was.
  struct Block {
    uint8_t* bytes;
    int32_t size;
  };
  const Block blocks[] = {
      {CurrentMeasRecord().bytes, MeasRecord::kBytes},
      {CurrentCableSnapshot().bytes, CableSnapshot::kBytes},
      {CurrentSurveyTable().bytes, SurveyTable::kBytes},
  };
  for (const Block& block : blocks) {
    if (o >= end) break;
    len = ReadRecord(record, o);
    if (len == 0 || o + len > end) break;
    CopyRecordData(record, len, block.bytes, block.size);
    o += len;
  }
  return true;
}

void OpenStoredResult(int32_t index) {
  if (LoadStoredResult(index)) ShowResult(kResultStored);
}
