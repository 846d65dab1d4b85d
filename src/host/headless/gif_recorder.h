// gif_recorder.h: what the display showed, as an animated GIF on virtual time, encoded while the
// run goes on. Leans on gif_lzw, the page cells, the visible page, the palette and the caption
// strip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/device_host.h"
#include "host/headless/gif_lzw.h"
#include "host/host.h"

// Frames come from the pictures shown: a picture equal to the one before is merged into it,
// and each frame lasts until the next different picture. A picture shown for less than
// kShortestFrameMs of virtual time is dropped (browsers would stretch it to a tenth of a
// second); the rule is applied to the exact times, before they are rounded to centiseconds.
// Frames after the first carry only the rectangle that changed and leave the rest in place;
// inside it the pixels that stayed as they were may be transparent, whichever way codes
// shortest. The colour table holds the colours shown, in the order they first appear, so that a
// frame of few colours codes in few bits.
class GifRecorder {
 public:
  static constexpr uint64_t kShortestFrameMs = 20;

  // scale 1 to 4: each display pixel becomes scale x scale pixels. startMs is the virtual
  // time at which the recording starts. With captions every picture carries the key caption
  // strip below the display.
  GifRecorder(int scale, uint64_t startMs, bool captions = false);
  ~GifRecorder();
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  // The display at virtual time ms: the page through the palette while it is lit, else dark,
  // and the caption strip when the recording has one.
  void ShowDisplay(uint64_t ms);
  // The same when the page changed only inside `changed` since the display was last shown
  // (a repaint's rectangle): only that part is read and compared.
  void ShowDisplay(uint64_t ms, const PageRect& changed);
  // The caption strip as it is now below the display as it was last shown: the captions
  // change between repaints of the display (a key, two seconds running out).
  void ShowCaptions(uint64_t ms);
  // A picture of 320 x Rows() colour indices 0..15 shown from virtual time ms on.
  void Show(const uint8_t* indices, uint64_t ms);
  // The rows of each picture: the display's 240, and the caption strip's with captions.
  int Rows() const { return rows_; }
  // Ends the last frame at ms and writes the file; false with the reason. Once only.
  bool Finish(uint64_t ms, const std::string& path, std::string* why);

  int FramesWritten() const { return framesWritten_; }

 private:
  // Columns x0..x1-1 and rows y0..y1-1 of a picture; empty when x1 <= x0.
  struct Area {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  static Area Union(const Area& a, const Area& b);
  static Area Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                        const Area& area);
  void ShowPicture(const Area& area, uint64_t ms);
  void WriteHeld(int delayCs);
  // The held picture's area coded the shortest way into coded_; its transparent index, or -1
  // when every pixel is given.
  int CodeArea(const Area& area, bool transparent);
  // Gives the colours of the changed pixels inside area their table index.
  void IndexNewColours(const Area& area);
  uint64_t SinceStart(uint64_t ms) const;

  int scale_;
  int rows_;
  uint64_t startMs_;
  uint8_t sameColour_[16];        // each palette index to the first one of its colour
  std::vector<uint8_t> picture_;  // the picture being shown, display and captions
  int lastVisible_ = -2;          // the visible page and power state at the last ShowDisplay
  PowerState lastPower_ = PowerState::Off;
  std::vector<uint8_t> canvas_;  // what a viewer shows after the frames written so far
  std::vector<uint8_t> held_;    // the picture shown now, not written until its end is known
  uint64_t heldStartMs_ = 0;  // since the start of the recording
  bool haveHeld_ = false;
  Area unwritten_;  // where held_ may differ from canvas_
  int framesWritten_ = 0;
  bool finished_ = false;

  // The colour table: the table index of each palette colour (-1 while unused) and the colour
  // of each index; the largest index any frame used, transparent ones too.
  int tableIndex_[16];
  Rgb tableColours_[16] = {};
  int tableSize_ = 0;
  int largestIndex_ = 0;
  std::vector<uint8_t> frames_;  // the frames coded so far, written after the table by Finish
  GifLzw lzw_;
  std::vector<uint8_t> given_;  // the area's pixels as table indices, all given
  std::vector<uint8_t> marks_;  // whether each pixel lies in a long gap between changes
  std::vector<uint8_t> trial_, coded_;
  int lastWay_ = 0;  // the way that coded the last frame shortest, tried first
};
