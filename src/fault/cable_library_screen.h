// cable_library_screen.h: the CABLE LIBRARY screen over the standard cables: paging through a
// group, the group keys and copying the chosen row into the cable data. Leans on
// standard_cables and the parameter memory.
#pragma once

#include <cstdint>

#include "fault/standard_cables.h"

constexpr int kCableLibraryPageRows = 15;

// Where the selection and the page stand in a group of `rows` rows (absolute row numbers).
struct CableListCursor {
  int rows = 0;
  int top = 0;
  int selected = 0;
};
// Moves the cursor for UP, DOWN (also held), PAGE UP and PAGE DOWN; other keys change nothing.
void MoveCableListCursor(CableListCursor& cursor, int32_t key);

// Copies a row into the cable data and validates the parameter memory.
void ApplyStandardCable(const StandardCable& row);

// True when a standard cable was chosen and copied into the cable data; false on ESC.
bool CableLibraryScreen();
// STD of the CABLE DATA screen: 1 when a standard cable was taken. The argument is the one
// the parameter editor passes to an action and is not used.
uint32_t ChooseStandardCable(uint32_t argument = 0);
