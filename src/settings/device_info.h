// device_info.h: the identity texts of the instrument (type, serial number, identifiers,
// calibration date, versions) and the ABOUT screen that lists them.
#pragma once

#include <cstdint>

struct DeviceInfo {
  char serialNumber[16] = "";
  char cpuCardNumber[16] = "";
  char calibrationDate[16] = "";
  char internalId[16] = "";
};

constexpr const char* kDeviceType = "TRELAN";
constexpr const char* SoftwareVersion = "0.01";
constexpr const char* WlanVersion = "1.0";
constexpr int kDeviceInfoLines = 8;

const DeviceInfo& GetDeviceInfo();
// Fills the record with the built-in values of the desktop edition.
void LoadDeviceInfoDefaults();
// Line i of the ABOUT screen as "label<TAB>value" (label in the current language) into
// buffer of size bytes; an empty text for i outside 0..7.
void DeviceInfoLine(char* buffer, int size, int i);
int AboutScreen();
