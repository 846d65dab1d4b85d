// wlan_screen.cpp: the WLAN dialogue run over the demo network list, with the chosen SSID and
// password written to the non-volatile words 16..47. Leans on draw, text_table, key_input,
// entry_editors and device_services.
#include "settings/wlan_screen.h"

#include <cstdio>
#include <cstring>

#include "demo_wlan_password.h"  // generated from the build setting TRELAN_DEMO_WLAN_PASSWORD
#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "kernel/key_input.h"
#include "ui/entry_editors.h"
#include "gfx/text_ids.h"


namespace {

// Runs a Wi-Fi setup dialogue without a radio: the scan and the connection are each a text, an
// idle poll and a one-second sleep, and the networks come from a constant table. OpenWlan calls
// WlanScreen, which keeps one remembered SSID and password pair in a local variable and hands it
// to DrawDetail for display and to EnterPassword for editing. An accepted password replaces that
// pair and goes to non-volatile memory, while an open network stores nothing.
constexpr int32_t kListY = 35;
constexpr int32_t kDetailY = 160;
constexpr int32_t kPasswordY = 180;
constexpr int32_t kConnectingY = 200;

// Texts hold 31 characters, so that the stored text always ends inside its 32-byte field.
constexpr int kPasswordEntrySize = kWlanTextSize;

struct RememberedNetwork {
  char ssid[kWlanTextSize] = {};
  char password[kWlanTextSize] = {};
};

void Title() {
  ClearScreen();
  SetCursor(160, 9);
  PrintTextCentred(txt::kWlan);
}

void WriteTextField(int32_t offset, const char* text) {
  // At most 31 characters, the rest of the field zero: the stored text always ends inside it.
  char bytes[kWlanTextSize] = {};
  std::memcpy(bytes, text, strnlen(text, kWlanTextSize - 1));
  uint16_t words[kWlanFieldWords];
  PackTextWords(words, bytes, kWlanFieldWords);
  WriteNvWords(offset, words, kWlanFieldWords);
}

void DrawDetail(const DemoNetwork& network, const RememberedNetwork& remembered) {
  // The cleared band covers y 160 to 199, so it removes both the security line and the stars of
  // the previous selection and stops just above the connecting line at 200.
  FillRectColour(0, kDetailY, kScreenWidth, 40, CurrentDrawState().background);
  SetCursor(10, kDetailY);
  if (network.security == kWlanOpen) {
    PrintText(txt::kOpen);
    return;
  }
  PrintText(txt::kPassword);
  if (std::strcmp(network.name, remembered.ssid) == 0) {
    char masked[kWlanTextSize] = {};
    std::memset(masked, '*', std::strlen(remembered.password));
    SetCursor(10, kPasswordY);
    DrawString(masked);
  }
}

// Inverting a row twice restores it, so the same call sets and removes the highlight; row 2 starts
// at 35 + 22 = 57.
void BandAt(int sel) {
  InvertRect(5, kListY + 11 * sel, 310, 11);
}

// The password entry for a protected network; false when left with ESC.
bool EnterPassword(const DemoNetwork& network, RememberedNetwork* remembered) {
  // Editing works on a copy, so ESC leaves the remembered pair as it was; a network other than the
  // remembered one starts with an empty entry.
  char entry[kPasswordEntrySize] = {};
  if (std::strcmp(network.name, remembered->ssid) == 0) {
    std::snprintf(entry, sizeof entry, "%s", remembered->password);
  }
  SetTextEntryMasked(true);
  int32_t end = EditTextExtended(entry, 10, kPasswordY, kPasswordEntrySize);
  // Masking is a lasting setting of the text editors, so it is switched off before the result is
  // tested; otherwise ESC would leave later text entries showing stars.
  SetTextEntryMasked(false);
  if (end != kKeyEnter) return false;
  std::snprintf(remembered->ssid, sizeof remembered->ssid, "%s", network.name);
  std::snprintf(remembered->password, sizeof remembered->password, "%s", entry);
  WriteTextField(kWlanSsidOffset, remembered->ssid);
  WriteTextField(kWlanPasswordOffset, remembered->password);
  return true;
}

}  // namespace

constexpr DemoNetwork DemoNetworkList[kDemoNetworkCount] = {
    {"network1", kWlanProtected},
    {"network2", kWlanProtected},
    {"network3", kWlanOpen},
};

const char* DemoWlanPassword() {
  return kDemoWlanPasswordBytes;
}

int WlanScreen() {
  // Each run starts from the built-in network; the words that EnterPassword writes are not read
  // back here.
  RememberedNetwork remembered;
  std::snprintf(remembered.ssid, sizeof remembered.ssid, "%s", kBuiltInSsid);
  std::snprintf(remembered.password, sizeof remembered.password, "%s", DemoWlanPassword());

  Title();
  SetCursor(10, kListY);
  PrintTextCentred(txt::kScanningNetworks);
  IdlePoll();
  SleepMs(1000);

  Title();
  SetCursor(160, 20);
  PrintTextCentred(txt::kSelectNetwork);
  for (int i = 0; i < kDemoNetworkCount; ++i) {
    SetCursor(10, kListY + 11 * i);
    DrawString(DemoNetworkList[i].name);
  }
  int sel = 0;
  for (bool connect = false; !connect;) {
    DrawDetail(DemoNetworkList[sel], remembered);
    BandAt(sel);
    for (;;) {
      int32_t key = GetLogicalKey();
      if ((key == kKeyUp || key == kKeyUpHeld) && sel > 0) {
        // The band is removed from the old row before sel moves, and the break leads back to
        // drawing the detail and band of the new one.
        BandAt(sel--);
        break;
      }
      if ((key == kKeyDown || key == kKeyDownHeld) && sel < kDemoNetworkCount - 1) {
        BandAt(sel++);
        break;
      }
      if (key == kKeyEsc || key == kKeyPower) return 0;
      if (key == kKeyEnter) {
        const DemoNetwork& network = DemoNetworkList[sel];
        if (network.security != kWlanOpen) {
          // ESC in the password entry leaves the whole screen, not just the entry.
          if (!EnterPassword(network, &remembered)) return 0;
        }
        connect = true;
        break;
      }
    }
  }

  SetCursor(10, kConnectingY);
  PrintText(txt::kConnectingToNetwork);
  IdlePoll();
  SleepMs(1000);

  Title();
  SetCursor(10, 40);
  PrintText(txt::kUseThisUrlIn);
  SetCursor(10, 60);
  PrintFormatted("http://%s", kInstrumentAddress);
  return 1;
}

int OpenWlan(int32_t) {
  if (WlanScreen() == 1) {
    for (;;) {
      int32_t key = GetLogicalKey();
      if (key == kKeyEsc || key == kKeyPower) break;
    }
  }
  return 0;
}
