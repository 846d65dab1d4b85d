// sample_source.h: the one seam between the acquisition layer and what produces samples: the
// demo source of this edition, or a test's source. Leans on nothing.
#pragma once

#include <cstdint>

struct SampleSource {
  // True when a new continuous sample was produced (its values in the slots given).
  virtual bool ReadManualSample(float* out1, float* out2) = 0;
  // One sample of a sequenced measurement into the seven slots (each may be null); the
  // status 0 none yet, 1 new, 2 new but overdriven, 3 hardware error.
  virtual int32_t ReadSample(float* const slots[7]) = 0;
  virtual ~SampleSource() = default;
};

// The fixed readings and waits of the demo edition.
SampleSource& DemoSampleSource();
// Every sample request goes to source from now on; nullptr puts the demo source back. The
// program start is with the demo source.
void SetSampleSource(SampleSource* source);
SampleSource& CurrentSampleSource();
