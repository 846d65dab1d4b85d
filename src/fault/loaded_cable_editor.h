// loaded_cable_editor.h: the LOADED CABLE screen: the number of coils and their resistance,
// the cable they sit on, viewing a stored result's coils. Leans on cable_models.
#pragma once

#include <cstdint>

constexpr int kLoadedCableView = 0;    // from a stored result: its own coils, read only
constexpr int kLoadedCableShow = 1;
constexpr int kLoadedCableEdit = 2;
constexpr int kLoadedCableChoose = 3;  // show, with APPLY

// Runs until ESC or APPLY; always 0. On leaving the cable data is what it was before, and the
// result's snapshot takes the N and RC the screen showed last; the view of a stored result
// shows that result's N and RC and leaves everything as it was.
uint32_t LoadedCableEditor(int mode);
// The cable menus' LOADED CABLE: the editor for choosing.
int ChooseLoadedCable(int32_t label);
// The result screen's C.LIBR. on a stored result: the sections of a multi-section snapshot
// (kind 1) until ESC, or the loaded-cable editor in its view mode (kind 2), left with ESC.
void ShowCableSnapshotView(int32_t kind);
