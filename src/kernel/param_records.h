// param_records.h: the tagged parameter record a stored result carries: items named by their
// StoredCode, writing that can stop and resume, reading that skips what it cannot place.
#pragma once

#include <cstdint>

#include "kernel/param_memory.h"

// Word 0 the record's length in words (header included), word 1 the tag, then the items:
// StoredCode, data word count n, n data words.
constexpr uint16_t kParamRecordTag = 0x6E;  // "n"
constexpr int32_t kParamRecordHeaderWords = 2;

struct StoredCodePair {
  uint32_t code = 0;
  uint32_t id = 0;
};
constexpr int kStoredCodeCount = 46;
// The numbers under which parameters and choice values travel, in the default item order.
extern const StoredCodePair kStoredCodeTable[kStoredCodeCount];

uint32_t StoredCodeToId(uint32_t code);
uint32_t IdToStoredCode(uint32_t id);

// Writes the parameters named by codes (StoredCodes; nullptr: the table order) from position
// start on, leaving out those in exclude. Returns 0 when complete, else the position of the
// item that did not fit in maxWords, to be passed as start with a fresh buffer; or
// kParamRecordNeverFits when that item does not fit even an empty record of maxWords (the
// record then ends before it, and calling again with a fresh buffer would not help).
constexpr int32_t kParamRecordNeverFits = -1;
int32_t WriteParamRecord(uint16_t* buffer, int32_t maxWords, IdList codes, IdList exclude,
                         int32_t start);
// Takes every item it can place into the parameters, then re-validates them all. capacity is
// the number of words readable at buffer: the record's length word is trusted only up to it.
void ReadParamRecord(const uint16_t* buffer, int32_t capacity);
