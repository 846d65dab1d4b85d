// status_bar.h: the top nine rows: date and time on the left, the battery on the right,
// redrawn without disturbing the drawing state underneath.
#pragma once

void SetStatusBarMode(int mode);
int StatusBarMode();
void DrawStatusBar();
void SetBatteryLevel(int percent);
int BatteryLevel();
