// gif_recorder.cpp: the animated GIF of the display through giflib's encoder, into memory
// first and then into the file by the atomic file writer. Leans on the page cells, the visible
// page, the power state, the palette and the caption strip.
#include "host/headless/gif_recorder.h"

#include <gif_lib.h>

#include <algorithm>

#include "app/caption_strip.h"
#include "host/atomic_file.h"
#include "host/device_host.h"

namespace {

constexpr int kPagePixels = kScreenWidth * kScreenHeight;
// The index of the pixels a frame leaves as they were: outside the 16 colours.
constexpr int kTransparent = 16;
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
  picture_.assign(canvas_.size(), 0);
  held_.assign(canvas_.size(), 0);
  Encoder& e = *encoder_;
  e.gif = EGifOpen(&e.bytes, AppendBytes, &e.error);
  if (e.gif == nullptr) {
    if (e.error == 0) e.error = E_GIF_ERR_NOT_ENOUGH_MEM;
    return;
  }
  // The 16 colours, then 16 unused entries: a table has a power of two entries, and the
  // first of the unused ones is the transparent index of the frames after the first.
  GifColorType colours[32] = {};
  for (int i = 0; i < 16; ++i) colours[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
  ColorMapObject* map = GifMakeMapObject(32, colours);
  if (map == nullptr) {
    e.error = E_GIF_ERR_NOT_ENOUGH_MEM;
    return;
  }
  EGifSetGifVersion(e.gif, true);
  e.Check(EGifPutScreenDesc(e.gif, kScreenWidth * scale_, rows_ * scale_, 5, 0, map));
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
  ShowDisplay(ms, PageRect{0, 0, kScreenWidth, kScreenHeight});
}

void GifRecorder::ShowDisplay(uint64_t ms, const PageRect& changed) {
  // A change of the page shown, or of the power state (changes drawn while it hid them are
  // repainted later), is taken as a change of the whole display.
  PageRect rect = changed;
  if (VisiblePage() != lastVisible_ || GetPowerState() != lastPower_)
    rect = PageRect{0, 0, kScreenWidth, kScreenHeight};
  lastVisible_ = VisiblePage();
  lastPower_ = GetPowerState();
  int x0 = std::clamp(rect.x, 0, kScreenWidth), x1 = std::clamp(rect.x + rect.width, x0, kScreenWidth);
  int y0 = std::clamp(rect.y, 0, kScreenHeight), y1 = std::clamp(rect.y + rect.height, y0, kScreenHeight);
  const uint32_t* cells = VisiblePage() == 0 ? FrameCells() : nullptr;
  for (int y = y0; y < y1; ++y) {
    uint8_t* line = &picture_[static_cast<size_t>(y) * kScreenWidth];
    if (cells == nullptr) {
      std::fill(line + x0, line + x1, 0);
      continue;
    }
    const uint32_t* source = cells + y * kScreenWidth;
    for (int x = x0; x < x1; ++x) line[x] = static_cast<uint8_t>(source[x] & 15);
  }
  Area area{x0, y0, x1, y1};
  if (rows_ > kScreenHeight) {
    RenderCaptionStrip(&picture_[kPagePixels]);
    area = Union(area, Area{0, kScreenHeight, kScreenWidth, rows_});
  }
  ShowPicture(area, ms);
}

void GifRecorder::ShowCaptions(uint64_t ms) {
  if (rows_ > kScreenHeight) RenderCaptionStrip(&picture_[kPagePixels]);
  ShowPicture(Area{0, kScreenHeight, kScreenWidth, rows_}, ms);
}

void GifRecorder::Show(const uint8_t* indices, uint64_t ms) {
  std::copy(indices, indices + picture_.size(), picture_.begin());
  ShowPicture(Area{0, 0, kScreenWidth, rows_}, ms);
}

GifRecorder::Area GifRecorder::Union(const Area& a, const Area& b) {
  if (a.x1 <= a.x0 || a.y1 <= a.y0) return b;
  if (b.x1 <= b.x0 || b.y1 <= b.y0) return a;
  return Area{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
              std::max(a.y1, b.y1)};
}

// The part of area in which the picture differs from the held one; empty when none does.
GifRecorder::Area GifRecorder::Differing(const std::vector<uint8_t>& a,
                                         const std::vector<uint8_t>& b, const Area& area) {
  Area out{area.x1, area.y1, area.x0, area.y0};
  for (int y = area.y0; y < area.y1; ++y) {
    const uint8_t* p = &a[static_cast<size_t>(y) * kScreenWidth];
    const uint8_t* q = &b[static_cast<size_t>(y) * kScreenWidth];
    if (std::equal(p + area.x0, p + area.x1, q + area.x0)) continue;
    int first = area.x0, last = area.x1 - 1;
    while (p[first] == q[first]) ++first;
    while (p[last] == q[last]) --last;
    out.x0 = std::min(out.x0, first), out.x1 = std::max(out.x1, last + 1);
    out.y0 = std::min(out.y0, y), out.y1 = y + 1;
  }
  return out.x1 > out.x0 ? out : Area{};
}

// picture_ differs from held_ only inside area.
void GifRecorder::ShowPicture(const Area& area, uint64_t ms) {
  if (finished_) return;
  uint64_t at = SinceStart(ms);
  Area changed = Differing(picture_, held_, area);
  if (haveHeld_) {
    if (changed.x1 <= changed.x0) return;
    if (at - heldStartMs_ >= kShortestFrameMs) {
      // At least 20 ms between the ends gives at least 2 cs between their rounded values.
      WriteHeld(CsOf(at) - CsOf(heldStartMs_));
      heldStartMs_ = at;
    }
    // Else too short to be seen: the new picture takes the held one's place and start.
  } else {
    changed = Area{0, 0, kScreenWidth, rows_};
    heldStartMs_ = at;
    haveHeld_ = true;
  }
  for (int y = changed.y0; y < changed.y1; ++y) {
    size_t row = static_cast<size_t>(y) * kScreenWidth;
    std::copy(picture_.begin() + row + changed.x0, picture_.begin() + row + changed.x1,
              held_.begin() + row + changed.x0);
  }
  unwritten_ = Union(unwritten_, changed);
}

// Writes the held picture as one frame lasting delayCs (more frames when that is longer than
// one frame can say): the rectangle in which it differs from the canvas, at the scale, with
// the pixels that did not change inside it transparent.
void GifRecorder::WriteHeld(int delayCs) {
  Encoder& e = *encoder_;
  if (e.gif == nullptr || e.error != 0) return;
  Area area = framesWritten_ == 0 ? Area{0, 0, kScreenWidth, rows_}
                                  : Differing(held_, canvas_, unwritten_);
  unwritten_ = Area{};
  // A picture back to the canvas (a shorter one in between was dropped) still needs a frame
  // for its time: one unchanged pixel.
  if (area.x1 <= area.x0) area = Area{0, 0, 1, 1};
  const bool transparent = framesWritten_ > 0;
  std::vector<GifPixelType> line;
  for (bool first = true; delayCs > 0 || first; first = false) {
    int delay = std::min(delayCs, kLongestDelayCs);
    delayCs -= delay;
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delay;
    gcb.TransparentColor = transparent || !first ? kTransparent : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    size_t length = EGifGCBToExtension(&gcb, extension);
    if (!e.Check(
            EGifPutExtension(e.gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension)))
      return;
    int width = (area.x1 - area.x0) * scale_, height = (area.y1 - area.y0) * scale_;
    if (!e.Check(EGifPutImageDesc(e.gif, area.x0 * scale_, area.y0 * scale_, width, height,
                                  false, nullptr)))
      return;
    line.resize(width);
    for (int y = area.y0; y < area.y1; ++y) {
      const uint8_t* source = &held_[static_cast<size_t>(y) * kScreenWidth];
      const uint8_t* shown = &canvas_[static_cast<size_t>(y) * kScreenWidth];
      // An unchanged pixel continues the run before it: its own colour after that colour,
      // else transparent. Longer runs make shorter codes.
      int previous = -1;
      for (int x = area.x0, col = 0; x < area.x1; ++x) {
        GifPixelType pixel = source[x];
        if ((transparent || !first) && pixel == shown[x] && previous != pixel)
          pixel = kTransparent;
        previous = pixel;
        for (int k = 0; k < scale_; ++k) line[col++] = pixel;
      }
      for (int k = 0; k < scale_; ++k)
        if (!e.Check(EGifPutLine(e.gif, line.data(), width))) return;
    }
    for (int y = area.y0; y < area.y1; ++y) {
      size_t row = static_cast<size_t>(y) * kScreenWidth;
      std::copy(held_.begin() + row + area.x0, held_.begin() + row + area.x1,
                canvas_.begin() + row + area.x0);
    }
    ++framesWritten_;
    // The rest of a long delay: one unchanged pixel a frame.
    area = Area{0, 0, 1, 1};
  }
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
