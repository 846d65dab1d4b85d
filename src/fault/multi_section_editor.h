// multi_section_editor.h: the MULTI SECTION CABLE screen: showing, applying and editing up to
// ten sections, and the read-only view of a stored result's sections. Leans on cable_models.
#pragma once

#include <cstdint>

constexpr int kMultiSectionShow = 1;
constexpr int kMultiSectionEdit = 2;
constexpr int kMultiSectionChoose = 3;  // the same as show in this editor

// Runs until ESC or APPLY; always 0. The cable data is what it was before when it returns.
uint32_t MultiSectionEditor(int mode);
// The snapshot's sections in grey under the editor's title and headings; returns at once.
void ShowMultiSectionSnapshot();
// The cable menus' MULTI SECTION CABLE: the editor for choosing, then the plain cable again
// when the first section is empty.
int ChooseMultiSectionCable(int32_t label);
