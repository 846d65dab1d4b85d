// gif_recorder.cpp: the animated GIF of the display through giflib's encoder, into memory
// first and then into the file by the atomic file writer. Leans on the page cells, the visible page and the palette.
#include "host/headless/gif_recorder.h"

#include <gif_lib.h>

#include <algorithm>

#include "app/caption_strip.h"
#include "host/atomic_file.h"
#include "host/device_host.h"

namespace {

constexpr int kPagePixels = kScreenWidth * kScreenHeight;
// The longest delay one frame can carry (16 bits of centiseconds).
constexpr int kLongestDelayCs = 65535;

// Centiseconds since the start, rounded; a frame's delay is the difference of its ends, so the
// delays add up to the recorded time however each one rounds.
int CsOf(uint64_t sinceStartMs) {
  return static_cast<int>(std::min<uint64_t>((sinceStartMs + 5) / 10, INT32_MAX));
}

int AppendBytes(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + count);
  return count;
}

}  // namespace

// giflib's output state; the GIF bytes collect in memory until Finish writes them.
struct GifRecorder::Encoder {
  std::vector<uint8_t> bytes;
  GifFileType* gif = nullptr;
  int error = 0;  // the first giflib error, 0 while all went well

  bool Check(int result) {
    if (result == GIF_ERROR && error == 0)
      error = gif->Error != 0 ? gif->Error : E_GIF_ERR_WRITE_FAILED;
    return result != GIF_ERROR;
  }
};

GifRecorder::GifRecorder(int scale, uint64_t startMs, bool captions)
    : scale_(std::clamp(scale, 1, 4)),
      rows_(kScreenHeight + (captions ? kCaptionStripHeight : 0)),
      startMs_(startMs),
      encoder_(std::make_unique<Encoder>()) {
  canvas_.assign(static_cast<size_t>(kScreenWidth) * rows_, 0);
  display_.assign(kPagePixels, 0);
  Encoder& e = *encoder_;
  e.gif = EGifOpen(&e.bytes, AppendBytes, &e.error);
  if (e.gif == nullptr) {
    if (e.error == 0) e.error = E_GIF_ERR_NOT_ENOUGH_MEM;
    return;
  }
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
  ColorMapObject* map = GifMakeMapObject(16, colours);
  if (map == nullptr) {
    e.error = E_GIF_ERR_NOT_ENOUGH_MEM;
    return;
  }
  EGifSetGifVersion(e.gif, true);
  e.Check(EGifPutScreenDesc(e.gif, kScreenWidth * scale_, rows_ * scale_, 4, 0, map));
  GifFreeMapObject(map);
  // Browsers play the animation again and again, as the key movie plays.
  GifByteType loop[3] = {1, 0, 0};
  e.Check(EGifPutExtensionLeader(e.gif, APPLICATION_EXT_FUNC_CODE));
  e.Check(EGifPutExtensionBlock(e.gif, 11, "NETSCAPE2.0"));
  e.Check(EGifPutExtensionBlock(e.gif, 3, loop));
  e.Check(EGifPutExtensionTrailer(e.gif));
}

GifRecorder::~GifRecorder() {
  if (encoder_->gif != nullptr) EGifCloseFile(encoder_->gif, nullptr);
}

uint64_t GifRecorder::SinceStart(uint64_t ms) const {
  return ms > startMs_ ? ms - startMs_ : 0;
}

void GifRecorder::ShowDisplay(uint64_t ms) {
  std::fill(display_.begin(), display_.end(), 0);
  if (VisiblePage() == 0) {
    const uint32_t* cells = FrameCells();
    for (int i = 0; i < kPagePixels; ++i) display_[i] = static_cast<uint8_t>(cells[i] & 15);
  }
  ShowCaptions(ms);
}

void GifRecorder::ShowCaptions(uint64_t ms) {
  std::vector<uint8_t> picture(display_);
  if (rows_ > kScreenHeight) {
    picture.resize(static_cast<size_t>(kScreenWidth) * rows_);
    RenderCaptionStrip(picture.data() + kPagePixels);
  }
  Show(picture.data(), ms);
}

void GifRecorder::Show(const uint8_t* indices, uint64_t ms) {
  if (finished_) return;
  uint64_t at = SinceStart(ms);
  if (haveHeld_) {
    if (std::equal(held_.begin(), held_.end(), indices)) return;
    if (at - heldStartMs_ < kShortestFrameMs) {
      // Too short to be seen: the new picture takes the held one's place and start.
      held_.assign(indices, indices + held_.size());
      return;
    }
    // At least 20 ms between the ends gives at least 2 cs between their rounded values.
    WriteHeld(CsOf(at) - CsOf(heldStartMs_));
  }
  held_.assign(indices, indices + canvas_.size());
  heldStartMs_ = at;
  haveHeld_ = true;
}

// Writes the held picture as one frame lasting delayCs (more frames when that is longer than
// one frame can say): the rectangle in which it differs from the canvas, at the scale.
void GifRecorder::WriteHeld(int delayCs) {
  Encoder& e = *encoder_;
  if (e.gif == nullptr || e.error != 0) return;
  int left = kScreenWidth, top = rows_, right = -1, bottom = -1;
  for (int y = 0; y < rows_; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (framesWritten_ > 0 && held_[y * kScreenWidth + x] == canvas_[y * kScreenWidth + x])
        continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  // A picture back to the canvas (a shorter one in between was dropped) still needs a frame
  // for its time: one unchanged pixel.
  if (right < 0) left = top = right = bottom = 0;
  std::vector<GifPixelType> line;
  for (bool first = true; delayCs > 0 || first; first = false) {
    int delay = std::min(delayCs, kLongestDelayCs);
    delayCs -= delay;
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delay;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    size_t length = EGifGCBToExtension(&gcb, extension);
    if (!e.Check(
            EGifPutExtension(e.gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension)))
      return;
    int width = (right - left + 1) * scale_, height = (bottom - top + 1) * scale_;
    if (!e.Check(
            EGifPutImageDesc(e.gif, left * scale_, top * scale_, width, height, false, nullptr)))
      return;
    line.resize(width);
    for (int row = 0; row < height; ++row) {
      const uint8_t* source = &held_[(top + row / scale_) * kScreenWidth];
      for (int col = 0; col < width; ++col) line[col] = source[left + col / scale_];
      if (!e.Check(EGifPutLine(e.gif, line.data(), width))) return;
    }
    ++framesWritten_;
    // The rest of a long delay: one unchanged pixel a frame.
    left = top = right = bottom = 0;
  }
  canvas_ = held_;
}

bool GifRecorder::Finish(uint64_t ms, const std::string& path, std::string* why) {
  if (finished_) {
    *why = "the recording has ended";
    return false;
  }
  finished_ = true;
  // The last picture gets a frame however short it was, at least the shortest one a viewer shows.
  if (haveHeld_)
    WriteHeld(std::max(CsOf(SinceStart(ms)) - CsOf(heldStartMs_), CsOf(kShortestFrameMs)));
  Encoder& e = *encoder_;
  if (e.gif != nullptr) {
    int closeError = 0;
    if (EGifCloseFile(e.gif, &closeError) == GIF_ERROR && e.error == 0) e.error = closeError;
    e.gif = nullptr;
  }
  if (e.error != 0) {
    const char* text = GifErrorString(e.error);
    *why = std::string("the GIF encoder failed: ") + (text != nullptr ? text : "unknown error");
    return false;
  }
  return WriteFileAtomically(path, e.bytes.data(), e.bytes.size(), why);
}
