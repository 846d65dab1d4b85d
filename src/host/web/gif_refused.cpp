// gif_refused.cpp: the runner's GIF recording for the node build of the runner, which leaves
// the GIF coder out: the recording is kept but refused when it is written, with the reason.
// Implements gif_recorder.h.
#include "host/headless/gif_recorder.h"

#include "app/caption_strip.h"
#include "host/device_host.h"

GifRecorder::GifRecorder(int scale, uint64_t startMs, bool captions)
    : scale_(scale),
      rows_(kScreenHeight + (captions ? kCaptionStripHeight : 0)),
      startMs_(startMs) {}
GifRecorder::~GifRecorder() = default;

void GifRecorder::ShowDisplay(uint64_t) {}
void GifRecorder::ShowDisplay(uint64_t, const PageRect&) {}
void GifRecorder::ShowCaptions(uint64_t) {}
void GifRecorder::Show(const uint8_t*, uint64_t) {}

bool GifRecorder::Finish(uint64_t, const std::string& path, std::string* why) {
  if (finished_) {
    *why = "the recording was already written";
    return false;
  }
  finished_ = true;
  *why = "this build of the runner writes no GIF files (" + path + ")";
  return false;
}
