// recording_sample_source.h: a sample source for the measurement tests that answers every
// sample with slot i = mode * 10 + i + 1 and remembers the modes in the order asked.
// Leans on the acquisition layer's seam and the key queue.
#pragma once

#include <vector>

#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "meas/acquisition.h"
#include "meas/sample_source.h"

struct RecordingSource final : SampleSource {
  std::vector<AcqMode> modes;
  int32_t sleepMs = 0;  // each sample waits this long, so a scripted key can land mid-step
  AcqMode pressAt = 0;  // the first sample of this mode presses `press`
  const char* press = nullptr;
  bool ReadManualSample(float*, float*) override { return true; }
  int32_t ReadSample(float* const slots[7]) override {
    const AcqMode mode = CurrentAcqMode();
    if (modes.empty() || modes.back() != mode) modes.push_back(mode);
    if (mode == pressAt && press != nullptr) {
      PutKey(KeyReportCode(FrontPanelKeyByName(press), 1));
      press = nullptr;
    }
    for (int i = 0; i < 7; ++i) {
      if (slots[i] != nullptr) *slots[i] = static_cast<float>(mode * 10 + i + 1);
    }
    if (sleepMs > 0) SleepMs(sleepMs);
    return kSampleNew;
  }
};
