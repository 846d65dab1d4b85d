// gif_recorder.cpp: the animated GIF of the display, each frame coded by gif_lzw the shortest of
// a few ways, into memory first and then into the file by the atomic file writer. Leans on
// gif_lzw, the page cells, the visible page, the power state, the palette and the caption strip.
#include "host/headless/gif_recorder.h"

#include <algorithm>

#include "app/caption_strip.h"
#include "host/atomic_file.h"
#include "host/device_host.h"

namespace {

constexpr int kPagePixels = kScreenWidth * kScreenHeight;
// The longest delay one frame can carry (16 bits of centiseconds).
constexpr int kLongestDelayCs = 65535;
constexpr uint8_t kDisposeNot = 1;  // a frame stays on the canvas under the next one

// The unchanged pixels inside a frame's rectangle are coded one of two ways, whichever codes
// the frame shorter: all given, or transparent where at least kLongGap of them follow each other
// in a row. New text on a plain background codes shortest with the background given, most other
// frames with the short gaps between changes given and the long stretches transparent.
constexpr int kLongGap = 16;
// Marks of the pixels: the second way leaves the pixels marked kInLongGap transparent.
constexpr uint8_t kInLongGap = 1, kGiven = 2;
// The codes sent with a full table before it is cleared, when that codes the frame shorter.
constexpr int kKeepFullFor = 2000;

// Centiseconds since the start, rounded; a frame's delay is the difference of its ends, so the
// delays add up to the recorded time however each one rounds.
int CsOf(uint64_t sinceStartMs) {
  return static_cast<int>(std::min<uint64_t>((sinceStartMs + 5) / 10, INT32_MAX));
}

void PutWord(std::vector<uint8_t>* out, int value) {
  out->push_back(static_cast<uint8_t>(value));
  out->push_back(static_cast<uint8_t>(value >> 8));
}

// The bits that hold index 0..largest; the format's codes start at 2.
int BitsFor(int largest) {
  int bits = 2;
  while ((1 << bits) <= largest) ++bits;
  return bits;
}

}  // namespace

GifRecorder::GifRecorder(int scale, uint64_t startMs, bool captions)
    : scale_(std::clamp(scale, 1, 4)),
      rows_(kScreenHeight + (captions ? kCaptionStripHeight : 0)),
      startMs_(startMs) {
  canvas_.assign(static_cast<size_t>(kScreenWidth) * rows_, 0);
  picture_.assign(canvas_.size(), 0);
  held_.assign(canvas_.size(), 0);
  for (int i = 0; i < 16; ++i) {
    sameColour_[i] = static_cast<uint8_t>(i);
    for (int j = 0; j < i; ++j)
      if (kPalette[j].r == kPalette[i].r && kPalette[j].g == kPalette[i].g &&
          kPalette[j].b == kPalette[i].b) {
        sameColour_[i] = static_cast<uint8_t>(j);
        break;
      }
    tableIndex_[i] = -1;
  }
}

GifRecorder::~GifRecorder() = default;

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
  std::transform(indices, indices + picture_.size(), picture_.begin(),
                 [](uint8_t i) { return static_cast<uint8_t>(i & 15); });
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

void GifRecorder::IndexNewColours(const Area& area) {
  unsigned present = 0;
  for (int y = area.y0; y < area.y1; ++y) {
    const uint8_t* line = &held_[static_cast<size_t>(y) * kScreenWidth];
    for (int x = area.x0; x < area.x1; ++x) present |= 1u << line[x];
  }
  for (int colour = 0; colour < 16; ++colour) {
    if ((present >> colour & 1) == 0 || tableIndex_[colour] >= 0) continue;
    // Two palette indices of one colour (both blacks) share an entry: a run of both codes as
    // one run.
    const int same = sameColour_[colour];
    if (tableIndex_[same] < 0) {
      tableIndex_[same] = tableSize_;
      tableColours_[tableSize_++] = kPalette[same];
    }
    tableIndex_[colour] = tableIndex_[same];
  }
}

int GifRecorder::CodeArea(const Area& area, bool transparent) {
  // Locals, which the stores into the pixels cannot be taken to change.
  const int x0 = area.x0, y0 = area.y0, x1 = area.x1, y1 = area.y1;
  const int width = x1 - x0, height = y1 - y0;
  uint8_t index[16];
  for (int colour = 0; colour < 16; ++colour)
    index[colour] = static_cast<uint8_t>(std::max(tableIndex_[colour], 0));
  // Every pixel as its table index and its mark, with the table indices of the pixels in long
  // gaps and of the others.
  const size_t pixels = static_cast<size_t>(width) * height;
  given_.resize(pixels);
  marks_.resize(pixels);
  unsigned gapColours = 0, otherColours = 0;
  for (int y = y0; y < y1; ++y) {
    const uint8_t* source = &held_[static_cast<size_t>(y) * kScreenWidth];
    const uint8_t* shown = &canvas_[static_cast<size_t>(y) * kScreenWidth];
    uint8_t* given = &given_[static_cast<size_t>(y - y0) * width];
    uint8_t* marks = &marks_[static_cast<size_t>(y - y0) * width];
    for (int x = x0; x < x1;) {
      int end = x;
      if (transparent)
        while (end < x1 && source[end] == shown[end]) ++end;
      if (end - x >= kLongGap) {
        for (; x < end; ++x) {
          given[x - x0] = index[source[x]];
          gapColours |= 1u << given[x - x0];
          marks[x - x0] = kInLongGap;
        }
      }
      for (; x < x1 && (x < end || !transparent || source[x] != shown[x]); ++x) {
        given[x - x0] = index[source[x]];
        otherColours |= 1u << given[x - x0];
        marks[x - x0] = kGiven;
      }
    }
  }

  size_t shortest = SIZE_MAX;
  int bestTransparent = -1, bestLargest = 0;
  LzwPicture chosen;
  bool filled = false;
  // The way that won the last frame first: frames in a row tend to code best alike, and the
  // other then gives up as soon as it comes out longer.
  const int ways = gapColours != 0 ? 2 : 1;
  for (int n = 0; n < ways; ++n) {
    const int way = ways == 2 ? (lastWay_ + n) % 2 : 0;
    const unsigned given = way == 0 ? gapColours | otherColours : otherColours;
    int largest = 0;
    for (int i = 0; i < 16; ++i)
      if (given >> i & 1) largest = i;
    // The transparent index is the first one no given pixel uses, a colour of other frames or
    // one past the colours, whichever keeps this frame's codes narrow.
    int clearIndex = -1;
    if (way == 1) {
      clearIndex = 0;
      while (given >> clearIndex & 1) ++clearIndex;
      largest = std::max(largest, clearIndex);
    }
    const LzwPicture picture{given_.data(), width, height, 1, BitsFor(largest), marks_.data(),
                             static_cast<uint8_t>(way == 1 ? kInLongGap : 0),
                             static_cast<uint8_t>(std::max(clearIndex, 0))};
    // The ways are weighed at scale 1, a sixteenth of the work at scale 4 and most often in the
    // same order.
    trial_.clear();
    if (!lzw_.Encode(picture, 0, shortest == SIZE_MAX ? SIZE_MAX : shortest - 1, &trial_))
      continue;
    std::swap(trial_, coded_);
    shortest = coded_.size();
    chosen = picture;
    bestTransparent = clearIndex;
    bestLargest = largest;
    lastWay_ = way;
    filled = lzw_.TableFilled();
  }
  chosen.scale = scale_;
  if (scale_ > 1) {
    coded_.clear();
    lzw_.Encode(chosen, 0, SIZE_MAX, &coded_);
    filled = lzw_.TableFilled();
  }
  // A full table kept for a while codes a screen's repeated rows shorter as often as not.
  trial_.clear();
  if (filled && lzw_.Encode(chosen, kKeepFullFor, coded_.size() - 1, &trial_))
    std::swap(trial_, coded_);
  largestIndex_ = std::max(largestIndex_, bestLargest);
  return bestTransparent;
}

// Writes the held picture as one frame lasting delayCs (more frames when that is longer than
// one frame can say): the rectangle in which it differs from the canvas, at the scale.
void GifRecorder::WriteHeld(int delayCs) {
  Area area = framesWritten_ == 0 ? Area{0, 0, kScreenWidth, rows_}
                                  : Differing(held_, canvas_, unwritten_);
  unwritten_ = Area{};
  // A picture back to the canvas (a shorter one in between was dropped) still needs a frame
  // for its time: one unchanged pixel.
  if (area.x1 <= area.x0) area = Area{0, 0, 1, 1};
  for (bool first = true; delayCs > 0 || first; first = false) {
    int delay = std::min(delayCs, kLongestDelayCs);
    delayCs -= delay;
    IndexNewColours(area);
    int clearIndex = CodeArea(area, framesWritten_ > 0);
    const uint8_t control[] = {0x21, 0xF9, 4,
                               static_cast<uint8_t>((kDisposeNot << 2) | (clearIndex >= 0 ? 1 : 0)),
                               static_cast<uint8_t>(delay), static_cast<uint8_t>(delay >> 8),
                               static_cast<uint8_t>(std::max(clearIndex, 0)), 0};
    frames_.insert(frames_.end(), std::begin(control), std::end(control));
    frames_.push_back(0x2C);
    PutWord(&frames_, area.x0 * scale_);
    PutWord(&frames_, area.y0 * scale_);
    PutWord(&frames_, (area.x1 - area.x0) * scale_);
    PutWord(&frames_, (area.y1 - area.y0) * scale_);
    frames_.push_back(0);  // no colour table of its own, not interlaced
    frames_.insert(frames_.end(), coded_.begin(), coded_.end());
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
  // The table covers every index a frame used, transparent ones too, in a power of two of
  // entries; the entries past the colours are black.
  int bits = 1;
  while ((1 << bits) < std::max(tableSize_, largestIndex_ + 1)) ++bits;
  std::vector<uint8_t> file = {'G', 'I', 'F', '8', '9', 'a'};
  PutWord(&file, kScreenWidth * scale_);
  PutWord(&file, rows_ * scale_);
  file.push_back(static_cast<uint8_t>(0x80 | (7 << 4) | (bits - 1)));  // 8 bits a primary
  file.push_back(0);  // background: the first colour
  file.push_back(0);  // square pixels
  for (int i = 0; i < 1 << bits; ++i) {
    Rgb c = i < tableSize_ ? tableColours_[i] : Rgb{0, 0, 0};
    file.insert(file.end(), {c.r, c.g, c.b});
  }
  // Browsers play the animation again and again, as the key movie plays.
  static const char kLoop[] = "\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00";
  file.insert(file.end(), kLoop, kLoop + sizeof kLoop - 1);
  file.insert(file.end(), frames_.begin(), frames_.end());
  file.push_back(0x3B);
  return WriteFileAtomically(path, file.data(), file.size(), why);
}
