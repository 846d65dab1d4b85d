// wlan_screen.h: the WLAN screen over the built-in demo networks: a pretended scan, the
// network list, the password entry, a pretended connection and the instrument's address.
#pragma once

#include <cstdint>

#include "kernel/nv_map.h"

constexpr int kWlanTextSize = 32;  // bytes of the SSID and password fields
constexpr int32_t kWlanSsidOffset = kNvWlanSsid.first;
constexpr int32_t kWlanPasswordOffset = kNvWlanPassword.first;
constexpr int32_t kWlanFieldWords = kNvWlanSsid.count;
static_assert(kNvWlanPassword.count == kWlanFieldWords && 2 * kWlanFieldWords == kWlanTextSize);

// Security kinds of a network: 7 is open, any other kind asks for a password.
constexpr uint16_t kWlanOpen = 7;
constexpr uint16_t kWlanProtected = 8;

struct DemoNetwork {
  const char* name = "";
  uint16_t security = kWlanOpen;
};
constexpr int kDemoNetworkCount = 3;
extern const DemoNetwork DemoNetworkList[kDemoNetworkCount];

// The network the screen starts with, and its password: a build setting
// (TRELAN_DEMO_WLAN_PASSWORD), never shown in clear.
constexpr const char* kBuiltInSsid = "network1";
const char* DemoWlanPassword();

// The web address under which the instrument's pages open once connected.
constexpr const char* kInstrumentAddress = "192.168.4.1";

// 1 when the (simulated) connection was made, 0 when the user left.
int WlanScreen();
// The main menu's WLAN item: after a connection the address stays until ESC.
int OpenWlan(int32_t label);
