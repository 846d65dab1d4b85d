// device_info.cpp: the identity record filled from built-in values at start-up, its lines as
// label and value, and the ABOUT screen. Leans on text_table, draw, key_input.
#include "settings/device_info.h"

#include <cstdio>
#include <cstring>

#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "kernel/key_input.h"
#include "settings/settings_state.h"
#include "gfx/text_ids.h"

namespace {

// Keeps the identity texts in the shared settings state and turns them into lines for the ABOUT
// screen. LoadDeviceInfoDefaults fills the record, DeviceInfoLine joins label and value with a
// tab, and DrawAbout splits them again into two columns. An empty line is the end signal between
// the last two.
DeviceInfo& g_deviceInfo = gSettingsFloor.deviceInfo;
constexpr int kLineBufSize = 160;

// The order must match the values array in DeviceInfoLine, since one index picks from both.
constexpr int32_t kLineLabels[kDeviceInfoLines] = {384, 396, 397, 398, 389, 401, 1129, 385};

// Taking the array by reference keeps its size known to sizeof; longer values are cut to 15
// characters and stay terminated.
void CopyField(char (&dest)[16], const char* value) {
  std::snprintf(dest, sizeof dest, "%s", value);
}

void DrawAbout() {
  ClearScreen();
  SetCursor(160, 9);
  PrintTextCentred(txt::kAbout);
  char line[kLineBufSize];
  // The loop has no limit of its own: it ends when DeviceInfoLine returns an empty text at index
  // 8.
  for (int i = 0;; ++i) {
    DeviceInfoLine(line, sizeof line, i);
    if (line[0] == '\0') break;
    char* tab = std::strchr(line, '\t');
    const char* value = "";
    if (tab != nullptr) {
      *tab = '\0';
      value = tab + 1;
    }
    SetCursor(10, 35 + 11 * i);
    DrawString(line);
    SetCursor(170, 35 + 11 * i);
    DrawString(value);
  }
  DrawSoftKeyText(4, txt::kSave);
}

}  // namespace

const DeviceInfo& GetDeviceInfo() {
  return g_deviceInfo;
}

void LoadDeviceInfoDefaults() {
  CopyField(g_deviceInfo.serialNumber, "1234567890");
  CopyField(g_deviceInfo.cpuCardNumber, "12345");
  CopyField(g_deviceInfo.calibrationDate, "01.02.2010");
  CopyField(g_deviceInfo.internalId, "00E");
}

void DeviceInfoLine(char* buffer, int size, int i) {
  if (size <= 0) return;
  // Emptied before the range check, so that an index outside the list yields the end signal.
  buffer[0] = '\0';
  if (i < 0 || i >= kDeviceInfoLines) return;
  char boot[16] = "";
  const char* values[kDeviceInfoLines] = {
      kDeviceType,
      g_deviceInfo.serialNumber,
      g_deviceInfo.internalId,
      g_deviceInfo.cpuCardNumber,
      g_deviceInfo.calibrationDate,
      boot,
      WlanVersion,
      SoftwareVersion,
  };
  // The array already points at boot, so filling the buffer now is enough; the version is fetched
  // only for the line that shows it.
  if (i == 5) GetBootVersion(boot);
  std::snprintf(buffer, static_cast<size_t>(size), "%s\t%s", TextOf(kLineLabels[i]), values[i]);
}

int AboutScreen() {
  DrawAbout();
  for (;;) {
    int32_t key = GetLogicalKey();
    if (key == kKeyEsc || key == kKeyPower) return 0;
    // F1 and F4 draw the screen again; the demo edition has nothing to save.
    if (key == kKeySoft1 || key == kKeySoft4) DrawAbout();
  }
}
