// Animated GIFs of the display: the recorder's frames, delays and merges; the runner's gif
// start/stop and the movie conversion decoded with giflib against shots of the same moments;
// and the conversion's refusal of a missing or damaged movie.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/caption_strip.h"
#include "host/device_host.h"
#include "host/headless/gif_recorder.h"
#include "host/device_state.h"
#include "host/key_captions.h"
#include "host/key_movie.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"

namespace {

using Picture = std::vector<uint8_t>;
// What a viewer shows: one colour a pixel, 0xRRGGBB.
using Shown = std::vector<uint32_t>;

uint32_t Packed(const Rgb& c) {
  return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

// A picture of palette indices, kScreenWidth wide, as a viewer shows it at the scale.
Shown AsShown(const Picture& picture, int scale = 1) {
  const int rows = int(picture.size()) / kScreenWidth;
  Shown shown(picture.size() * scale * scale);
  for (int y = 0; y < rows * scale; ++y)
    for (int x = 0; x < kScreenWidth * scale; ++x)
      shown[size_t(y) * kScreenWidth * scale + x] =
          Packed(kPalette[picture[size_t(y / scale) * kScreenWidth + x / scale]]);
  return shown;
}

// A decoded GIF: every frame laid onto the canvas as a viewer shows it.
struct DecodedGif {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<Rgb> colours;
  std::vector<Shown> frames;  // the canvas after each frame
  std::vector<int> delaysCs;
  std::vector<GifImageDesc> rects;
  std::vector<int> transparent;       // each frame's transparent index, -1 for none
  std::vector<size_t> opaquePixels;   // each frame's pixels that are not transparent
  bool loops = false;  // the application extension that repeats the animation
};

DecodedGif DecodeGif(const std::string& path) {
  DecodedGif out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return out;
  if (DGifSlurp(gif) == GIF_OK && gif->SColorMap != nullptr) {
    out.ok = true;
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      out.colours.push_back({c.Red, c.Green, c.Blue});
    }
    Shown canvas(size_t(out.width) * out.height, Packed(out.colours[0]));
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      const GifImageDesc& d = image.ImageDesc;
      GraphicsControlBlock gcb{};
      gcb.TransparentColor = NO_TRANSPARENT_COLOR;
      bool haveGcb = DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK;
      // A transparent pixel leaves the canvas as it was.
      size_t opaque = 0;
      for (int y = 0; y < d.Height; ++y)
        for (int x = 0; x < d.Width; ++x) {
          int pixel = image.RasterBits[y * d.Width + x];
          if (pixel == gcb.TransparentColor) continue;
          // A pixel the colour table does not cover has no colour to show.
          if (pixel >= int(out.colours.size())) out.ok = false;
          else canvas[size_t(d.Top + y) * out.width + d.Left + x] = Packed(out.colours[pixel]);
          ++opaque;
        }
      out.transparent.push_back(gcb.TransparentColor);
      out.opaquePixels.push_back(opaque);
      out.delaysCs.push_back(haveGcb ? gcb.DelayTime : -1);
      out.frames.push_back(canvas);
      out.rects.push_back(d);
      for (int e = 0; e < image.ExtensionBlockCount; ++e) {
        const ExtensionBlock& b = image.ExtensionBlocks[e];
        if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
            std::string(reinterpret_cast<char*>(b.Bytes), 11) == "NETSCAPE2.0")
          out.loops = true;
      }
    }
  }
  DGifCloseFile(gif, &error);
  return out;
}

// The LZW minimum code size of each frame, read from the file's bytes (giflib keeps none).
std::vector<int> MinCodeSizes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int> sizes;
  if (b.size() < 13) return sizes;
  size_t p = 13 + ((b[10] & 0x80) ? 3u << ((b[10] & 7) + 1) : 0);
  auto skipBlocks = [&] {
    while (p < b.size() && b[p] != 0) p += b[p] + 1u;
    ++p;
  };
  while (p < b.size() && b[p] != 0x3B) {
    if (b[p] == 0x21) {
      p += 2;
      skipBlocks();
    } else if (b[p] == 0x2C && p + 10 < b.size()) {
      p += 10 + ((b[p + 9] & 0x80) ? 3u << ((b[p + 9] & 7) + 1) : 0);
      sizes.push_back(b[p++]);
      skipBlocks();
    } else {
      break;
    }
  }
  return sizes;
}

// The frame a viewer shows ms after the start (the last one from its start on).
int FrameShownAt(const DecodedGif& gif, uint64_t ms) {
  uint64_t start = 0;
  for (size_t i = 0; i < gif.frames.size(); ++i) {
    start += uint64_t(gif.delaysCs[i]) * 10;
    if (ms < start) return int(i);
  }
  return int(gif.frames.size()) - 1;
}

// The frame a shot at ms sees: a shot runs as virtual time reaches ms, before the instrument
// has drawn anything at ms, so it shows the frame that began before.
int FrameAt(const DecodedGif& gif, uint64_t ms) {
  return FrameShownAt(gif, ms - 1);
}

int TotalCs(const DecodedGif& gif) {
  int total = 0;
  for (int d : gif.delaysCs) total += d;
  return total;
}

// A PNG shot as RGB bytes; empty when it cannot be read.
std::vector<uint8_t> ReadPng(const std::string& path, int* width, int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<uint8_t> rgb;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return rgb;
  image.format = PNG_FORMAT_RGB;
  rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) rgb.clear();
  *width = int(image.width);
  *height = int(image.height);
  png_image_free(&image);
  return rgb;
}

// Whether frame i of the GIF shows the same pixels as the shot.
::testing::AssertionResult FrameMatchesShot(const DecodedGif& gif, int i, const std::string& shot) {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb = ReadPng(shot, &width, &height);
  if (rgb.empty()) return ::testing::AssertionFailure() << "cannot read " << shot;
  if (width != gif.width || height != gif.height)
    return ::testing::AssertionFailure() << shot << " is " << width << "x" << height;
  const Shown& frame = gif.frames[i];
  for (size_t p = 0; p < frame.size(); ++p) {
    if (frame[p] != (uint32_t(rgb[3 * p]) << 16 | uint32_t(rgb[3 * p + 1]) << 8 | rgb[3 * p + 2]))
      return ::testing::AssertionFailure() << "frame " << i << " differs from " << shot
                                           << " at pixel " << p % width << "," << p / width;
  }
  return ::testing::AssertionSuccess();
}

Picture Filled(uint8_t colour) {
  return Picture(kScreenWidth * kScreenHeight, colour);
}

class GifTest : public HeadlessTest {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  TempFolder folder_{"trelan-gif", TempFolder::Enter::Yes};
};

TEST_F(GifTest, FramesMergeAndLastUntilTheNextDifferentPicture) {
  GifRecorder recorder(1, 1000);
  Picture a = Filled(1), b = Filled(1), c = Filled(1), flash = Filled(1);
  for (int x = 10; x < 20; ++x) b[5 * kScreenWidth + x] = 10;  // a line at y 5
  c = b;
  c[200 * kScreenWidth + 300] = 14;  // one more pixel
  flash[0] = 15;
  recorder.Show(a.data(), 1000);
  recorder.Show(a.data(), 1100);  // the same picture again: merged
  recorder.Show(flash.data(), 1300);
  recorder.Show(b.data(), 1305);  // the flash lasted 5 ms: dropped, b takes its place
  recorder.Show(c.data(), 2000);
  std::string why;
  ASSERT_TRUE(recorder.Finish(2500, Path("f.gif"), &why)) << why;

  DecodedGif gif = DecodeGif(Path("f.gif"));
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, 320);
  EXPECT_EQ(gif.height, 240);
  EXPECT_TRUE(gif.loops);
  // The colours shown, in the order they first appear (the dropped flash's white is none of
  // them), then a black entry up to the table's power of two.
  std::vector<uint32_t> table;
  for (const Rgb& colour : gif.colours) table.push_back(Packed(colour));
  EXPECT_EQ(table, (std::vector<uint32_t>{Packed(kPalette[1]), Packed(kPalette[10]),
                                          Packed(kPalette[14]), 0}));
  EXPECT_EQ(gif.delaysCs, (std::vector<int>{30, 70, 50}));
  ASSERT_EQ(gif.frames.size(), 3u);
  EXPECT_EQ(gif.frames[0], AsShown(a));
  EXPECT_EQ(gif.frames[1], AsShown(b));
  EXPECT_EQ(gif.frames[2], AsShown(c));
  // After the first, a frame holds only the rectangle that changed.
  EXPECT_EQ(gif.rects[0].Width, 320);
  EXPECT_EQ(gif.rects[1].Left, 10);
  EXPECT_EQ(gif.rects[1].Top, 5);
  EXPECT_EQ(gif.rects[1].Width, 10);
  EXPECT_EQ(gif.rects[1].Height, 1);
  EXPECT_EQ(gif.rects[2].Left, 300);
  EXPECT_EQ(gif.rects[2].Top, 200);
  EXPECT_EQ(gif.rects[2].Width * gif.rects[2].Height, 1);
}

// A small change on a busy page: the long stretches of unchanged pixels inside the changed
// rectangle are transparent, through an index that no pixel given uses. New pixels that fill
// their rectangle are all given.
TEST_F(GifTest, LongStretchesOfUnchangedPixelsAreTransparent) {
  GifRecorder recorder(2, 0);
  Picture a = Filled(3);
  for (size_t p = 0; p < a.size(); ++p) a[p] = uint8_t((p * 7 + p / kScreenWidth * 3) % 16);
  Picture b = a;
  b[10 * kScreenWidth + 10] = 0;  // two far corners of one rectangle
  b[200 * kScreenWidth + 300] = 15;
  Picture c = b;
  for (int x = 40; x < 60; ++x) c[100 * kScreenWidth + x] = uint8_t(c[100 * kScreenWidth + x] ^ 5);
  recorder.Show(a.data(), 0);
  recorder.Show(b.data(), 500);
  recorder.Show(c.data(), 1000);
  std::string why;
  ASSERT_TRUE(recorder.Finish(1500, Path("t.gif"), &why)) << why;
  DecodedGif gif = DecodeGif(Path("t.gif"));
  ASSERT_TRUE(gif.ok);
  ASSERT_EQ(gif.frames.size(), 3u);
  EXPECT_EQ(gif.transparent[0], -1);
  EXPECT_EQ(gif.opaquePixels[0], size_t(640 * 480));
  EXPECT_GE(gif.transparent[1], 0);
  EXPECT_EQ(gif.rects[1].Width, 291 * 2);
  EXPECT_EQ(gif.rects[1].Height, 191 * 2);
  EXPECT_EQ(gif.opaquePixels[1], size_t(2 * 4));
  EXPECT_EQ(gif.rects[2].Width * gif.rects[2].Height, 20 * 4);
  EXPECT_EQ(gif.opaquePixels[2], size_t(20 * 4));
  EXPECT_EQ(gif.frames[0], AsShown(a, 2));
  EXPECT_EQ(gif.frames[1], AsShown(b, 2));
  EXPECT_EQ(gif.frames[2], AsShown(c, 2));
}

// Pictures that take every path of the coding: the other black over black, a busy page with
// all the colours that runs the code table full, a small change on it, new text on a plain
// stripe, a flash too short to show and so a return to the picture before it, and a colour first
// seen late. Each frame decoded shows the picture recorded, at each scale, with the caption
// strip's rows and without; a frame of few colours codes in few bits.
TEST_F(GifTest, EveryFrameShowsThePictureRecordedAtEachScale) {
  struct Case {
    int scale;
    bool captions;
  };
  const Case cases[] = {{1, false}, {2, false}, {4, false}, {1, true}, {2, true}, {4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << (c.captions ? " captions" : ""));
    GifRecorder recorder(c.scale, 0, c.captions);
    const int rows = recorder.Rows();
    auto box = [](Picture p, int x0, int y0, int x1, int y1, uint8_t colour) {
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) p[size_t(y) * kScreenWidth + x] = colour;
      return p;
    };
    Picture dark(size_t(kScreenWidth) * rows, 0);
    Picture otherBlack = box(Picture(dark.size(), 8), 20, 20, 100, 40, 15);
    Picture busy = otherBlack;
    uint32_t state = 7;
    for (size_t p = 50 * kScreenWidth; p < 200 * kScreenWidth; ++p) {
      state = state * 1103515245u + 12345u;
      busy[p] = uint8_t(state >> 16 & 15);
    }
    Picture touched = box(box(busy, 5, 60, 6, 61, 2), 300, 190, 302, 192, 12);
    Picture text = box(touched, 0, 205, kScreenWidth, rows, 15);
    for (int y = 208; y < rows - 2; y += 3)
      for (int x = 10; x < 300; x += 2 + (x / 7) % 3) text[size_t(y) * kScreenWidth + x] = 1;
    Picture flash = box(text, 0, 0, 1, 1, 14);
    Picture late = box(text, 150, 100, 170, 120, 13);
    recorder.Show(dark.data(), 0);
    recorder.Show(otherBlack.data(), 200);
    recorder.Show(busy.data(), 400);
    recorder.Show(touched.data(), 600);
    recorder.Show(text.data(), 800);
    recorder.Show(flash.data(), 1000);
    recorder.Show(text.data(), 1010);
    recorder.Show(late.data(), 1200);
    std::string why;
    ASSERT_TRUE(recorder.Finish(1400, Path("every.gif"), &why)) << why;
    DecodedGif gif = DecodeGif(Path("every.gif"));
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.width, kScreenWidth * c.scale);
    EXPECT_EQ(gif.height, rows * c.scale);
    EXPECT_EQ(gif.delaysCs, (std::vector<int>{20, 20, 20, 20, 20, 20, 20}));
    const Picture* want[] = {&dark, &otherBlack, &busy, &touched, &text, &text, &late};
    ASSERT_EQ(gif.frames.size(), std::size(want));
    for (size_t i = 0; i < gif.frames.size(); ++i)
      EXPECT_TRUE(gif.frames[i] == AsShown(*want[i], c.scale)) << "frame " << i;
    // Black alone, black and white, then all fifteen colours of the palette.
    std::vector<int> sizes = MinCodeSizes(Path("every.gif"));
    ASSERT_EQ(sizes.size(), gif.frames.size());
    EXPECT_EQ(sizes[0], 2);
    EXPECT_EQ(sizes[1], 2);
    EXPECT_EQ(sizes[2], 4);
  }
}

// The 20 ms rule holds for the exact virtual times: a flash starting 4 ms into a centisecond
// and lasting 15..19 ms would span two rounded centiseconds, and is still left out.
TEST_F(GifTest, PictureShownUnder20MsIsLeftOutOnExactTimes) {
  struct Case {
    uint64_t shownMs;
    std::vector<int> delaysCs;
  };
  const Case cases[] = {
      {15, {10, 40}}, {16, {10, 40}}, {17, {10, 40}}, {18, {10, 40}},
      {19, {10, 40}}, {20, {10, 2, 38}}, {21, {10, 3, 37}},
  };
  Picture a = Filled(1), flash = Filled(1), b = Filled(2);
  flash[0] = 15;
  for (const Case& c : cases) {
    GifRecorder recorder(1, 1000);
    recorder.Show(a.data(), 1000);
    recorder.Show(flash.data(), 1104);
    recorder.Show(b.data(), 1104 + c.shownMs);
    std::string why;
    ASSERT_TRUE(recorder.Finish(1500, Path("short.gif"), &why)) << why;
    DecodedGif gif = DecodeGif(Path("short.gif"));
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.delaysCs, c.delaysCs) << c.shownMs << " ms";
    ASSERT_EQ(gif.frames.size(), c.delaysCs.size()) << c.shownMs << " ms";
    EXPECT_EQ(gif.frames.front(), AsShown(a));
    if (c.delaysCs.size() == 3) {
      EXPECT_EQ(gif.frames[1], AsShown(flash));
    }
    EXPECT_EQ(gif.frames.back(), AsShown(b));
  }
}

TEST_F(GifTest, ScaleEnlargesEachPixelAndLongFramesSplit) {
  GifRecorder recorder(3, 0);
  Picture a = Filled(0);
  a[1 * kScreenWidth + 2] = 12;
  recorder.Show(a.data(), 0);
  std::string why;
  // 700 s: longer than one frame's delay can say.
  ASSERT_TRUE(recorder.Finish(700000, Path("s.gif"), &why)) << why;
  DecodedGif gif = DecodeGif(Path("s.gif"));
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, 960);
  EXPECT_EQ(gif.height, 720);
  EXPECT_EQ(gif.delaysCs, (std::vector<int>{65535, 70000 - 65535}));
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x)
      EXPECT_EQ(gif.frames[0][y * 960 + x], Packed(kPalette[(x / 3 == 2 && y / 3 == 1) ? 12 : 0]))
          << x << "," << y;
  EXPECT_EQ(gif.frames[1], gif.frames[0]);
}

TEST_F(GifTest, RunnerRecordingMatchesTheShotsOfTheSameMoments) {
  struct Case {
    int scale;
    bool captions;
  };
  const Case cases[] = {{1, false}, {2, false}, {4, false}, {1, true}, {2, true}, {4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << (c.captions ? " captions" : ""));
    const std::string scale = " " + std::to_string(c.scale) + "\n";
    // Shots at 1950 ms (main menu), 3050 ms (DMM TESTS) and 5200 ms (AC-DC voltage).
    std::string script = std::string(c.captions ? "captions on\n" : "") + "gif start " +
                         Path("run.gif") + scale + "wait 300\nkey POWER\nwait 1500\nshot " +
                         Path("menu.png") + scale + "key DOWN DOWN DOWN ENTER\nwait 500\nshot " +
                         Path("dmm.png") + scale + "key ENTER\nwait 2000\nshot " +
                         Path("volts.png") + scale + "gif stop\nwait 500\n";
    std::string errors;
    ASSERT_EQ(RunScript(script, &errors), kRunDone) << errors;
    gDeviceLayer.captions = KeyCaptionState{};
    DecodedGif gif = DecodeGif(Path("run.gif"));
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.width, 320 * c.scale);
    EXPECT_EQ(gif.height, (240 + (c.captions ? kCaptionStripHeight : 0)) * c.scale);
    EXPECT_EQ(TotalCs(gif), 520);  // from gif start to gif stop
    // Dark, the start-up picture, the menu, DMM TESTS, the meter and its readings at least.
    EXPECT_GE(gif.frames.size(), 5u);
    for (size_t i = 1; i < gif.frames.size(); ++i)
      EXPECT_NE(gif.frames[i], gif.frames[i - 1]) << "frame " << i << " changes nothing";
    // The instrument is off at first.
    const size_t display = size_t(320 * 240) * c.scale * c.scale;
    EXPECT_EQ(Shown(gif.frames[0].begin(), gif.frames[0].begin() + display),
              Shown(display, Packed(kPalette[0])));
    EXPECT_TRUE(FrameMatchesShot(gif, FrameAt(gif, 1950), Path("menu.png")));
    EXPECT_TRUE(FrameMatchesShot(gif, FrameAt(gif, 3050), Path("dmm.png")));
    EXPECT_TRUE(FrameMatchesShot(gif, FrameAt(gif, 5200), Path("volts.png")));
  }
}

TEST_F(GifTest, RunnerGifCommandsAreCheckedBeforeAnythingRuns) {
  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      {"gif stop\n", "line 1: gif stop without a gif start"},
      {"gif start a.gif\ngif start b.gif\n", "line 2: gif start while the recording of line 1"},
      {"gif start a.gif 5\n", "line 1: scale must be 1 to 4"},
      {"gif start\n", "line 1: gif start needs a file"},
      {"gif pause\n", "line 1: gif must be 'start FILE [SCALE]' or 'stop'"},
  };
  for (const Case& c : cases) {
    std::string errors;
    EXPECT_EQ(RunScript(c.script, &errors), kRunBadScript) << c.script;
    EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
  }
  EXPECT_FALSE(std::fopen("a.gif", "rb"));
}

TEST_F(GifTest, RecordingStillGoingAtTheEndIsWrittenAndAFailedWriteIsReported) {
  std::string errors;
  EXPECT_EQ(RunScript("gif start open.gif\nkey POWER\nwait 1000\n", &errors), kRunDone) << errors;
  DecodedGif gif = DecodeGif(Path("open.gif"));
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(TotalCs(gif), 115);
  errors.clear();
  EXPECT_EQ(RunScript("gif start /proc/self/no.gif\nwait 100\ngif stop\n", &errors), kRunBadScript);
  EXPECT_NE(errors.find("line 3: cannot write '/proc/self/no.gif'"), std::string::npos) << errors;
}

struct Outcome {
  int status;
  std::string output;
};

Outcome RunDemo(const std::string& arguments) {
  Outcome outcome{-1, ""};
  FILE* pipe = popen((TRELAN_DEMO_EXE " " + arguments + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) outcome.output.append(buffer, n);
  int raw = pclose(pipe);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return outcome;
}

// Key records of a movie: the code and the 50 ms tick.
std::vector<uint8_t> Movie(std::initializer_list<std::pair<int, int32_t>> records) {
  std::vector<uint8_t> bytes;
  for (auto [code, tick] : records) {
    bytes.push_back(uint8_t(code));
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(uint32_t(tick) >> (8 * i)));
  }
  return bytes;
}

TEST_F(GifTest, MovieBecomesOneLoopOfWhatTheDisplayShowed) {
  // A tutorial: on at 0.5 s, into DMM TESTS and AC-DC MEASUREMENT, its readings, back out.
  // Keys: POWER 0, DOWN 14, ENTER 12, ESC 8.
  WriteBytes(
      kMovieFileName,
      Movie({{0, 10}, {14, 40}, {14, 43}, {14, 46}, {12, 49}, {12, 60}, {8, 120}, {8, 130}}));
  Outcome got =
      RunDemo("--movie-to-gif " + std::string(kMovieFileName) + " " + Path("t.gif") + " --scale 2");
  ASSERT_EQ(got.status, 0) << got.output;
  DecodedGif gif = DecodeGif(Path("t.gif"));
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, 640);
  EXPECT_EQ(gif.height, 480);
  EXPECT_TRUE(gif.loops);
  // One loop: up to a second after the last key, when the player starts over.
  EXPECT_EQ(TotalCs(gif), (130 + 20) * 5);
  EXPECT_GE(gif.frames.size(), 6u);
  for (size_t i = 1; i < gif.frames.size(); ++i)
    EXPECT_NE(gif.frames[i], gif.frames[i - 1]) << "frame " << i << " changes nothing";
  std::FILE* f = std::fopen(Path("t.gif").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::fseek(f, 0, SEEK_END);
  EXPECT_LT(std::ftell(f), 300 * 1024);  // a tutorial's GIF stays small
  std::fclose(f);

  // The same movie played by the runner, with shots at moments of the GIF.
  const uint64_t moments[] = {300, 1800, 2600, 4000, 6200, 7400};
  std::string script = "movie play\n";
  uint64_t clock = 0;
  for (uint64_t at : moments) {
    script += "wait " + std::to_string(at - clock) + "\nshot " + Path(std::to_string(at) + ".png") +
              " 2\n";
    clock = at;
  }
  std::string errors;
  ASSERT_EQ(RunScript(script, &errors), kRunDone) << errors;
  for (uint64_t at : moments)
    EXPECT_TRUE(FrameMatchesShot(gif, FrameAt(gif, at), Path(std::to_string(at) + ".png"))) << at;
}

TEST_F(GifTest, MissingOrDamagedMovieIsRefusedWithStatus2) {
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
  WriteBytes(Path("empty"), {});
  WriteBytes(Path("partial"), {0, 10, 0, 0, 0, 12, 20});
  WriteBytes(Path("code"), Movie({{0, 10}, {200, 20}}));
  WriteBytes(Path("backwards"), Movie({{0, 10}, {12, 5}}));
  WriteBytes(Path("negative"), Movie({{0, -1}}));
  WriteBytes(Path("good"), Movie({{0, 10}}));
  struct Case {
    std::string arguments;
    const char* says;
  };
  const Case cases[] = {
      {Path("none") + " x.gif", "none: cannot read: No such file or directory"},
      {Path("folder") + " x.gif", "folder: cannot read: Is a directory"},
      {Path("empty") + " x.gif", "empty: not a whole key movie: holds no key record"},
      {Path("partial") + " x.gif", "partial: not a whole key movie: ends in a partial record"},
      {Path("code") + " x.gif", "record 2 has the key code 200, which no key puts"},
      {Path("backwards") + " x.gif", "record 2 lies before the one ahead of it"},
      {Path("negative") + " x.gif", "record 1 has the tick -1, outside 0 to"},
      {Path("good") + " x.gif --scale 5", "bad scale '5', want 1 to 4"},
      {Path("good") + " x.gif --memory " + Path("none.mem"), "none.mem: cannot read the memory"},
      {Path("good") + " x.gif --memory " + Path("empty"), "empty: the memory file is refused"},
      {"--scale 2 x.gif", "--movie-to-gif wants a movie file and a GIF file"},
      {Path("good"), "usage: trelan-demo"},
      {Path("good") + " /proc/self/x.gif", "/proc/self/x.gif: cannot write"},
  };
  for (const Case& c : cases) {
    Outcome got = RunDemo("--movie-to-gif " + c.arguments);
    EXPECT_EQ(got.status, 2) << c.arguments;
    EXPECT_NE(got.output.find(c.says), std::string::npos) << c.arguments << ": " << got.output;
  }
  EXPECT_FALSE(std::fopen("x.gif", "rb"));
}

// The conversion plays from the memory it is given, as Play in the window does, and only reads
// the memory file: here a memory that keeps German as its language, which a desktop locale
// without a language of its own leaves in place.
TEST_F(GifTest, MoviePlaysFromTheMemoryFileWithoutWritingIt) {
  RunnerOptions german;
  german.localeId = 7;
  german.memoryFile = Path("de.mem");
  std::string errors;
  ASSERT_EQ(RunScript("key POWER\nwait 1500\nkey POWER\nwait 2000\n", &errors, german), kRunDone)
      << errors;
  struct stat before{};
  ASSERT_EQ(stat(Path("de.mem").c_str(), &before), 0);
  std::vector<uint8_t> bytes(size_t(before.st_size));
  std::FILE* f = std::fopen(Path("de.mem").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);

  WriteBytes(kMovieFileName, Movie({{0, 10}, {8, 40}}));
  const std::string movie = std::string(kMovieFileName);
  Outcome withMemory =
      RunDemo("--movie-to-gif " + movie + " " + Path("de.gif") + " --memory " + Path("de.mem"));
  ASSERT_EQ(withMemory.status, 0) << withMemory.output;
  Outcome without = RunDemo("--movie-to-gif " + movie + " " + Path("en.gif"));
  ASSERT_EQ(without.status, 0) << without.output;

  // The main menu at 1.8 s as the runner shows it in either language.
  for (int locale : {7, 9}) {
    RunnerOptions options;
    options.localeId = locale;
    std::string script = "movie play\nwait 1800\nshot " + Path(std::to_string(locale) + ".png") + "\n";
    ASSERT_EQ(RunScript(script, &errors, options), kRunDone) << errors;
  }
  DecodedGif de = DecodeGif(Path("de.gif")), en = DecodeGif(Path("en.gif"));
  ASSERT_TRUE(de.ok && en.ok);
  EXPECT_TRUE(FrameMatchesShot(de, FrameAt(de, 1800), Path("7.png")));
  EXPECT_TRUE(FrameMatchesShot(en, FrameAt(en, 1800), Path("9.png")));
  EXPECT_FALSE(FrameMatchesShot(de, FrameAt(de, 1800), Path("9.png")));

  // The same file, not replaced nor touched by the power-offs of the movie.
  struct stat after{};
  ASSERT_EQ(stat(Path("de.mem").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  f = std::fopen(Path("de.mem").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<uint8_t> now(bytes.size());
  EXPECT_EQ(std::fread(now.data(), 1, now.size(), f), now.size());
  std::fclose(f);
  EXPECT_EQ(now, bytes);
}

}  // namespace

TEST_F(GifTest, MovieWithCaptionsNamesEachKeyInAStripBelowTheDisplay) {
  // On at 0.5 s, F4 (CAL at the main menu) at 3 s, ESC at 3.5 s; the movie ends at 4.5 s.
  WriteBytes(kMovieFileName, Movie({{0, 10}, {4, 60}, {8, 70}}));
  Outcome got = RunDemo("--movie-to-gif " + std::string(kMovieFileName) + " " + Path("c.gif") +
                        " --scale 2 --captions");
  ASSERT_EQ(got.status, 0) << got.output;
  DecodedGif gif = DecodeGif(Path("c.gif"));
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, 640);
  EXPECT_EQ(gif.height, 2 * (240 + kCaptionStripHeight));
  EXPECT_EQ(TotalCs(gif), (70 + 20) * 5);

  // The runner plays the same movie with the strip in its shots: the frames match them.
  const uint64_t moments[] = {300, 1000, 2200, 2600, 3100, 3600, 4400};
  std::string script = "captions on\nmovie play\n";
  uint64_t clock = 0;
  for (uint64_t at : moments) {
    script += "wait " + std::to_string(at - clock) + "\nshot " + Path(std::to_string(at) + ".png") +
              " 2\n";
    clock = at;
  }
  std::string errors;
  ASSERT_EQ(RunScript(script, &errors), kRunDone) << errors;
  for (uint64_t at : moments)
    EXPECT_TRUE(FrameMatchesShot(gif, FrameAt(gif, at), Path(std::to_string(at) + ".png"))) << at;

  // The strip as the captions say it: POWER alone for its two seconds, then nothing, then F4
  // with the label CAL it carried when pressed, joined by ESC.
  auto strip = [&gif](uint64_t ms) {
    const Shown& frame = gif.frames[FrameAt(gif, ms)];
    return Shown(frame.begin() + 480 * 640, frame.end());
  };
  auto expected = [](std::initializer_list<std::pair<int, const char*>> captions) {
    gDeviceLayer.captions = KeyCaptionState{};
    uint32_t tick = 0;
    for (auto [key, label] : captions) {
      if (label != nullptr) NoteSoftKeyCaption(key, label, 2, 0);
      NoteKeyCaption(key, tick += 100);
      if (label != nullptr) NoteSoftKeyCaption(key, "", 0, 0);
    }
    uint8_t indices[kCaptionStripWidth * kCaptionStripHeight];
    RenderCaptionStrip(indices);
    return AsShown(Picture(std::begin(indices), std::end(indices)), 2);
  };
  EXPECT_EQ(strip(1000), expected({{0, nullptr}}));
  EXPECT_EQ(strip(2600), expected({}));
  EXPECT_EQ(strip(3100), expected({{4, "CAL"}}));
  EXPECT_EQ(strip(3600), expected({{4, "CAL"}, {8, nullptr}}));
  EXPECT_EQ(strip(4400), expected({{4, "CAL"}, {8, nullptr}}));
  gDeviceLayer.captions = KeyCaptionState{};
}

// A lesson as a GIF: the whole run recorded, the lesson's caption traced in the strip's band
// at its moment, and the runner's own outputs and checks left out.
TEST_F(GifTest, LessonToGifCarriesTheLessonsCaptionsAndSkipsTheRunnersCommands) {
  const std::string lesson = Path("lesson.script");
  {
    std::ofstream out(lesson);
    out << "key POWER\nwait 1500\ncaption Привет, the main menu.\nwait 3000\n"
           "shot " << Path("skipped.png") << "\nexpect NOT ON ANY SCREEN\n"
           "caption\nwait 1000\n";
  }
  Outcome got = RunDemo("--lesson-to-gif " + lesson + " " + Path("l.gif") + " --scale 2 --captions");
  ASSERT_EQ(got.status, 0) << got.output;
  EXPECT_FALSE(std::ifstream(Path("skipped.png")).good());
  DecodedGif gif = DecodeGif(Path("l.gif"));
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.height, 2 * (240 + kCaptionStripHeight));
  EXPECT_EQ(TotalCs(gif), 565);  // to the end of the script: 150 + 1500 + 3000 + 1000 ms
  auto band = [&gif](uint64_t ms) {
    const Shown& frame = gif.frames[FrameAt(gif, ms)];
    return Shown(frame.begin() + (480 + 2 * kKeyCaptionRowHeight) * 640, frame.end());
  };
  auto expected = [](const char* text) {
    gDeviceLayer.captions = KeyCaptionState{};
    LessonCaption caption;
    std::string why;
    if (text != nullptr) {
      EXPECT_TRUE(EncodeLessonCaption(text, &caption, &why)) << why;
    }
    SetLessonCaption(&caption);
    uint8_t indices[kCaptionStripWidth * kCaptionStripHeight];
    RenderCaptionStrip(indices);
    return AsShown(Picture(std::begin(indices) + kKeyCaptionRowHeight * kCaptionStripWidth,
                           std::end(indices)),
                   2);
  };
  EXPECT_EQ(band(1000), expected(nullptr));
  EXPECT_EQ(band(2000), expected("Привет, the main menu."));
  EXPECT_EQ(band(4400), expected("Привет, the main menu."));
  EXPECT_EQ(band(5000), expected(nullptr));
  EXPECT_NE(expected("Привет, the main menu."), expected(nullptr));
  gDeviceLayer.captions = KeyCaptionState{};
  // The runner's shots of the same lesson, the strip on, show what the frames show.
  std::string errors;
  ASSERT_EQ(RunScript("captions on\nkey POWER\nwait 1500\ncaption Привет, the main menu.\n"
                      "wait 250\nshot " + Path("1900.png") + " 2\nwait 2750\ncaption\nwait 350\n"
                      "shot " + Path("5000.png") + " 2\n",
                      &errors),
            kRunDone)
      << errors;
  EXPECT_TRUE(FrameMatchesShot(gif, FrameAt(gif, 1900), Path("1900.png")));
  EXPECT_TRUE(FrameMatchesShot(gif, FrameAt(gif, 5000), Path("5000.png")));
  gDeviceLayer.captions = KeyCaptionState{};
  // A lesson with a bad line is refused before anything is written.
  {
    std::ofstream out(lesson);
    out << "key POWER\ncaption \xE2\x9C\x93 done\n";
  }
  got = RunDemo("--lesson-to-gif " + lesson + " " + Path("bad.gif"));
  EXPECT_EQ(got.status, 2);
  EXPECT_NE(got.output.find("line 2: caption: the fonts have no glyph"), std::string::npos)
      << got.output;
  EXPECT_FALSE(std::ifstream(Path("bad.gif")).good());
}
