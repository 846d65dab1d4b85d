// saved_host.h: keeps the host and the text trace installed when it is made and puts them back
// on every way out, while a headless run installs its own. Leans on the device host half.
#pragma once

#include "app/text_trace.h"
#include "gfx/draw.h"
#include "host/device_host.h"

class SavedHost {
 public:
  SavedHost() : host_(HasHost() ? &CurrentHost() : nullptr), trace_(CurrentTextTraceSink()) {}
  ~SavedHost() {
    SetTextTraceSink(trace_);
    SetHost(host_);
  }
  SavedHost(const SavedHost&) = delete;
  SavedHost& operator=(const SavedHost&) = delete;

 private:
  Host* host_;
  TextTraceSink* trace_;
};
