// web_host.cpp: the pump over Asyncify: it sleeps in the browser until a timer is due or the
// page queues an event, then runs the timers and the events. Leans on device_services and
// the page's side in trelan.js (Module.trelan), whose page_texts.js words the host's messages.
#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/key_captions.h"
#include "host/key_movie.h"
#include "host/web/web_memory.h"

namespace {
constexpr double kSlowPeriodMs = 1000;
constexpr double kFastPeriodMs = 50;
// The tick timer catches up at most one second; the clock catches up whatever was missed.
constexpr int kFastMaxCatchUp = 20;
constexpr int kSubLanguageDefault = 1 << 10;
// Where the page writes a movie file the user uploads, before it is checked (trelan.js).
constexpr const char* kUploadedMovieFile = "/TRELANmv.upload";
}  // namespace

// clang-format off
// Sleeps until the monotonic clock reaches due (ms) or the page has queued an event,
// whichever comes first.
EM_ASYNC_JS(void, trelan_wait, (double due), {
  await Module.trelan.wait(due);
});
// The next queued page event into a and b; its kind, 0 when none is left.
EM_JS(int, trelan_next_event, (int* a, int* b), {
  const e = Module.trelan.events.shift();
  if (!e) return 0;
  HEAP32[a >> 2] = e[1];
  HEAP32[b >> 2] = e[2];
  return e[0];
});
EM_JS(void, trelan_paint, (const uint8_t* rgba, int x, int y, int w, int h), {
  Module.trelan.paint(rgba, x, y, w, h);
});
EM_JS(void, trelan_local_time, (int* out), {
  const d = new Date();
  const v = [d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes(),
             d.getSeconds()];
  for (let i = 0; i < 6; ++i) HEAP32[(out >> 2) + i] = v[i];
});
EM_JS(int, trelan_language_tag, (char* out, int size), {
  const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
  stringToUTF8(String(tag), out, size);
  return 0;
});
// The page's words for a host message's template into out; the bytes it needs with its end.
EM_JS(int, trelan_translate_message, (const char* context, const char* text, char* out, int size), {
  const s = String(Module.trelan.translateMessage(UTF8ToString(context), UTF8ToString(text)));
  const need = lengthBytesUTF8(s) + 1;
  if (need <= size) stringToUTF8(s, out, size);
  return need;
});
EM_ASYNC_JS(int, trelan_ask_yes_no, (const char* title, const char* text), {
  return (await Module.trelan.askYesNo(UTF8ToString(title), UTF8ToString(text))) ? 1 : 0;
});
EM_ASYNC_JS(void, trelan_inform, (const char* title, const char* text, int error), {
  await Module.trelan.inform(UTF8ToString(title), UTF8ToString(text), error !== 0);
});
// The movie's state (0 idle, 1 recording, 2 playing) after a command or a recorded key; the
// page keeps the file in the browser's storage.
EM_JS(void, trelan_movie_changed, (int state), {
  Module.trelan.movieChanged(state);
});
EM_JS(void, trelan_note, (const char* text), {
  Module.trelan.note(UTF8ToString(text));
});
EM_JS(void, trelan_quit, (), {
  Module.trelan.quit();
});
// clang-format on

void WebHost::StartTimers() {
  double now = emscripten_get_now();
  slowDue_ = now + kSlowPeriodMs;
  fastDue_ = now + kFastPeriodMs;
}

double WebHost::NextDue(bool withFast) const {
  double due = withFast ? std::min(slowDue_, fastDue_) : slowDue_;
  if (oneShotArmed_ && !oneShotFired_) due = std::min(due, oneShotDue_);
  return due;
}

void WebHost::RunDueTimers(double now, double wake) {
  // The periods before the planned wake were slept through on purpose and all run; those
  // from it on are late, of which at most a second's worth is caught up.
  for (int late = 0; fastDue_ <= now; fastDue_ += kFastPeriodMs) {
    if (fastDue_ >= wake && late++ == kFastMaxCatchUp) {
      fastDue_ = now + kFastPeriodMs;  // too far behind: afresh from now
      break;
    }
    HostFastTimer();
  }
  while (slowDue_ <= now) {
    HostSlowTimer();
    slowDue_ += kSlowPeriodMs;
  }
  if (oneShotArmed_ && !oneShotFired_ && oneShotDue_ <= now) oneShotFired_ = true;
}

void WebHost::WaitAndDispatch() {
  // Wait for the first thing to happen: a timer, or an event from the page. While the logic
  // cannot tell one fast period from the next and no movie steps, the fast periods wait for
  // the next wake: each wake rewinds the whole stack of the logic.
  bool withFast = !FastTimerUnseen() || GetMovieState() != MovieState::Idle;
  double wake = NextDue(withFast);
  if (wake > emscripten_get_now()) trelan_wait(wake);
  RunDueTimers(emscripten_get_now(), wake);
  DispatchPageEvents();
  // A power-off or a memory command may have written the memory file.
  NoticeWebMemoryWrites();
}

void WebHost::DispatchPageEvents() {
  int a = 0, b = 0;
  for (int kind; (kind = trelan_next_event(&a, &b)) != 0;) {
    switch (static_cast<WebEvent>(kind)) {
      case WebEvent::KeyReport:
        ReportFrontPanelKey(a, b);
        if (GetMovieState() == MovieState::Recording) trelan_movie_changed(1);
        break;
      case WebEvent::MovieCommand:
        if (a == 0) MoviePlayCommand();
        if (a == 1) MovieRecordCommand();
        if (a == 2) MovieDeleteCommand();
        trelan_movie_changed(static_cast<int>(GetMovieState()));
        break;
      case WebEvent::MemoryCommand:
        RunWebMemoryCommand(a);
        break;
      case WebEvent::LessonCode:
        if (b == 0) NoteKeyCaption(a);  // not for the lesson's own power-off
        PutKey(a);
        break;
      default:
        break;
    }
  }
}

bool WebHost::StartOneShot(int ms) {
  oneShotArmed_ = true;
  oneShotFired_ = false;
  oneShotDue_ = emscripten_get_now() + std::max(ms, 0);
  return true;
}

void WebHost::StopOneShot() {
  oneShotArmed_ = false;
  oneShotFired_ = false;
}

void WebHost::RequestRepaint(const PageRect& changed) {
  int x0 = std::clamp(changed.x, 0, kScreenWidth), y0 = std::clamp(changed.y, 0, kScreenHeight);
  int x1 = std::clamp(changed.x + changed.width, x0, kScreenWidth);
  int y1 = std::clamp(changed.y + changed.height, y0, kScreenHeight);
  if (x1 == x0 || y1 == y0) return;
  // Only the pixels that differ from what the canvas shows go to it: the status bar is
  // redrawn whole every second for the one digit that changed.
  const uint32_t* cells = FrameCells();
  bool dark = VisiblePage() != 0;
  int dx0 = x1, dy0 = y1, dx1 = x0, dy1 = y0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Rgb& c = kPalette[dark ? 0 : cells[y * kScreenWidth + x] & 15];
      uint8_t* p = &rgba_[(y * kScreenWidth + x) * 4];
      if (p[0] == c.r && p[1] == c.g && p[2] == c.b && p[3] == 255) continue;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 255;
      dx0 = std::min(dx0, x), dx1 = std::max(dx1, x + 1);
      dy0 = std::min(dy0, y), dy1 = std::max(dy1, y + 1);
    }
  }
  if (dx1 > dx0) trelan_paint(rgba_, dx0, dy0, dx1 - dx0, dy1 - dy0);
}

LocalTime WebHost::DesktopTime() const {
  int v[6] = {};
  trelan_local_time(v);
  return LocalTime{v[0], v[1], v[2], v[3], v[4], v[5]};
}

int WebHost::DesktopLocaleId() const {
  char tag[64] = {};
  trelan_language_tag(tag, sizeof tag);
  return WebLocaleIdOf(tag);
}

std::string WebHost::TranslateMessage(const char* context, const char* text) {
  std::string out(256, '\0');
  int need = trelan_translate_message(context, text, out.data(), static_cast<int>(out.size()));
  if (need > static_cast<int>(out.size())) {
    out.assign(static_cast<size_t>(need), '\0');
    need = trelan_translate_message(context, text, out.data(), need);
  }
  out.resize(static_cast<size_t>(std::max(need - 1, 0)));
  return out;
}

bool WebHost::AskYesNo(const char* title, const char* text) {
  return trelan_ask_yes_no(title, text) != 0;
}

void WebHost::Inform(const char* title, const char* text, bool error) {
  trelan_inform(title, text, error ? 1 : 0);
  // A failed movie file may have ended a recording.
  trelan_movie_changed(static_cast<int>(GetMovieState()));
}

void WebHost::Note(const char* text) {
  trelan_note(text);
}

void WebHost::Quit() {
  trelan_quit();
  emscripten_force_exit(0);
  __builtin_unreachable();
}

int WebLocaleIdOf(const char* languageTag) {
  // The primary language subtag, lower case: "de", "it", "ru".
  char primary[4] = {};
  for (int i = 0; i < 3 && languageTag[i] != 0 && languageTag[i] != '-' && languageTag[i] != '_';
       ++i) {
    char c = languageTag[i];
    primary[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  int id = 9;
  if (std::strcmp(primary, "de") == 0) id = 7;
  if (std::strcmp(primary, "it") == 0) id = 16;
  if (std::strcmp(primary, "ru") == 0) id = 25;
  return kSubLanguageDefault | id;
}

// The page's lookups, called while the pump sleeps: the front-panel key of a PC key or
// character, and the key table for drawing the face.
extern "C" {
EMSCRIPTEN_KEEPALIVE int trelan_key_for_pc(int pcKey, int character) {
  int key = FrontPanelKeyForPcKey(static_cast<PcKey>(pcKey));
  if (key >= 0 || character <= 0 || character >= 128) return key;
  return FrontPanelKeyForPcChar(static_cast<char>(character));
}
// Field 0..4 of key k: x, y, width, height, repeat type.
EMSCRIPTEN_KEEPALIVE int trelan_key_field(int k, int field) {
  if (k < 0 || k >= kFrontPanelKeyCount) return -1;
  const FrontPanelKey& key = kFrontPanelKeys[k];
  const int fields[5] = {key.x, key.y, key.width, key.height, key.repeatType};
  return field >= 0 && field < 5 ? fields[field] : -1;
}
// The caption (which 0) or the numeric-mode legend (which 1) of key k, UTF-8.
EMSCRIPTEN_KEEPALIVE const char* trelan_key_legend(int k, int which) {
  if (k < 0 || k >= kFrontPanelKeyCount) return "";
  return which == 0 ? kFrontPanelKeys[k].caption : kFrontPanelKeys[k].subLabel;
}
}

// The page's Upload puts the chosen file here and asks whether it is a key movie, by the same
// rule as the desktop's conversion: "" when it is, else the reason.
extern "C" EMSCRIPTEN_KEEPALIVE const char* trelan_check_uploaded_movie() {
  static std::string why;
  int32_t lastTick = 0;
  why.clear();
  if (CheckMovieFile(kUploadedMovieFile, &lastTick, &why)) why.clear();
  return why.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* trelan_version() {
  return TRELAN_VERSION;
}

// While a movie plays and its first key is still ahead, the 50 ms ticks until it; else -1.
extern "C" EMSCRIPTEN_KEEPALIVE int32_t trelan_movie_first_key_ticks() {
  int32_t ticksLeft = 0;
  return MovieWaitingForFirstKey(&ticksLeft) ? ticksLeft : -1;
}

// The clock seconds, for the page test that lines a display up with a runner's shot.
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t trelan_clock_seconds() {
  return GetClockSeconds();
}
