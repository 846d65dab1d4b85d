// fault_state.h: the mutable state of the fault-location floor, one plain struct, as the
// program starts; ResetProgramState assigns it its default. Leans on nothing.
#pragma once

#include <cstdint>

// Which lines the distance block on the page holds, so that an entry can clear exactly those.
enum class BlockLines { kNone, kLength, kCable };
struct DistanceBlock {
  BlockLines shown = BlockLines::kNone;
  uint32_t page = 0;  // ScreenClears() when it was drawn: on another page it is gone
};

struct FaultFloorState {
  DistanceBlock distanceBlock;
};

inline FaultFloorState gFaultFloor;
