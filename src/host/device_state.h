// device_state.h: the mutable state of the device layer, one plain struct per module gathered
// in DeviceLayerState, as the program starts; ResetProgramState assigns it its default. The
// host the shell installed is not part of it. Leans on device_host.h and key_movie.h.
#pragma once

#include <cstdint>
#include <string>

#include "host/device_host.h"
#include "host/device_services.h"
#include "host/key_captions.h"
#include "host/key_movie.h"

// The three large arrays (the cells, the cells shown, the words: a megabyte) carry no
// initializer of their own: the program's copy starts zeroed with the program image, untouched
// until used, and the reset's DeviceLayerState{} zeroes them as every member of an aggregate
// without one. Written out, the start-up code would write the megabyte before main.
struct DeviceServicesState {
  uint32_t cells[kScreenWidth * kScreenHeight];
  bool displayChanged = false;
  // The cells changed since the windows were last asked to repaint: columns x0..x1-1, rows
  // y0..y1-1; empty when x1 is 0.
  int32_t changedX0 = 0, changedY0 = 0, changedX1 = 0, changedY1 = 0;
  // The cells as the windows were last asked to show them: a redraw of the same picture
  // (a meter's unchanged reading) asks for no repaint. A page selection repaints all.
  uint32_t shown[kScreenWidth * kScreenHeight];
  bool pageSelected = false;
  int visiblePage = -1;
  int32_t keyQueue[kKeyQueueSize] = {};
  int readIndex = 0, writeIndex = 0;
  uint32_t ticks = 0;
  uint32_t clockSeconds = 0;
  uint16_t nvWords[kNvWordCount];
  PowerState power = PowerState::Off;
  KeyRecorder recordKey = nullptr;
  TimerStep movieStep = nullptr;
  bool poweringOff = false;  // the pending power state was ordered while the instrument ran
  // Test seam of the power failure: the writes (WriteNvWords and MoveNvWords calls) done so
  // far, and how many may still change the words, negative for no limit.
  int32_t nvWrites = 0;
  int32_t nvWriteLimit = -1;
  // The logic read the tick counter since the message pump last returned; the pump under way
  // returns to a caller that cannot tell one fast timer period from the next.
  bool ticksRead = false;
  bool fastTimerUnseen = false;
  // The tick the logic's next look at the counter waits for (AwaitTicks), for one pump.
  bool ticksAwaited = false;
  bool awaitedDuringPump = false;
  uint32_t awaitedTick = 0;
};

struct MovieRecorder {
  MovieState state = MovieState::Idle;
  int32_t tick = 0;
  long position = 0;  // byte offset of the next record; 0 = nothing read yet
  int32_t nextKey = 0;
  int32_t nextTime = 0;
  bool delivered = false;  // the next key was put; waiting to read the record after it
  bool atEnd = false;      // the last record was played; the movie starts over next step
  int loops = 0;           // ends of the movie reached since Play
  std::string path = kMovieFileName;
  void (*failureHook)(const std::string&) = nullptr;
};

struct MemoryFileState {
  enum class Pending { None, Open, Defaults };
  std::string path;  // the file in use; empty for none
  bool readOnly = false;  // the file in use is read, never written
  int lock = -1;          // holds the lock on the file in use
  // The words came from a memory file of this program's stored formats (kMemoryFileVersion).
  bool storesFromFile = false;
  Pending pending = Pending::None;
  std::string pendingPath;
  bool (*powerOffStore)() = nullptr;
};

// The soft-key labels as the logic last drew them and the last key captions.
struct KeyCaptionState {
  KeyCaption softKeys[5];               // 1..4 the labels shown
  KeyCaption shown[kKeyCaptionsShown];  // oldest first
  int count = 0;
  uint32_t version = 0;
  LessonCaption lesson;                 // the lesson's caption, empty for none
};

struct DeviceLayerState {
  DeviceServicesState services;
  KeyCaptionState captions;
  MovieRecorder movie;
  MemoryFileState memoryFile;
  InstrumentEntry instrument = nullptr;  // the start-up routine, set by the program's wiring
};

inline DeviceLayerState gDeviceLayer;
