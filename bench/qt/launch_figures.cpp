// launch_figures.cpp: the time from a program's start to its window mapped and to the first
// picture drawn into that window, watched from outside as an X client. Leans on xcb, Damage.
//
// trelan-launch-figures RUNS FLOOR WINDOW [ARG...] starts the floor program (the bare window,
// with a long idle time as its argument) and the window program in turns, RUNS times each
// after one start of each that is not counted, and prints the medians and their ratios. The
// start is taken just before the program is spawned; the window mapped is the MapNotify of
// its first top-level window; the first picture is the first Damage report on that window
// after it was mapped (the windows have no background, so only the program's own drawing
// counts). Each program is ended once its picture arrived.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kTimeoutMs = 20000;

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

struct Launch {
  bool ok = false;
  double mappedMs = 0;
  double pictureMs = 0;
  // The window moved after it was mapped, before its picture: a window without background
  // keeps its contents as it moves, and the server's copy of them is reported as damage too,
  // so that the first picture may be that copy.
  bool moved = false;
};

struct Watcher {
  xcb_connection_t* x = nullptr;
  xcb_window_t root = 0;
  uint8_t damageEvent = 0;
};

bool Connect(Watcher* w) {
  w->x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(w->x)) return false;
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(w->x, &xcb_damage_id);
  if (damage == nullptr || !damage->present) return false;
  w->damageEvent = damage->first_event;
  free(xcb_damage_query_version_reply(
      w->x, xcb_damage_query_version(w->x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
      nullptr));
  w->root = xcb_setup_roots_iterator(xcb_get_setup(w->x)).data->root;
  uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(w->x, w->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(w->x);
  return true;
}

// One start of `argv`: spawned, watched until its picture, then ended.
Launch RunOnce(Watcher& w, const std::vector<char*>& argv) {
  Launch result;
  // Every top-level window gets a damage record as it is created, before it can be drawn.
  std::vector<std::pair<xcb_window_t, xcb_damage_damage_t>> damages;
  // Where each top-level window is, and where the mapped one was mapped.
  std::map<xcb_window_t, std::pair<int16_t, int16_t>> places;
  std::pair<int16_t, int16_t> mappedAt;
  xcb_window_t mapped = 0;
  pid_t pid = 0;
  double start = NowMs();
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return result;
  while (NowMs() - start < kTimeoutMs && result.pictureMs == 0) {
    xcb_generic_event_t* event = xcb_poll_for_event(w.x);
    if (event == nullptr) {
      if (xcb_connection_has_error(w.x)) break;
      pollfd fd{xcb_get_file_descriptor(w.x), POLLIN, 0};
      poll(&fd, 1, 100);
      continue;
    }
    const double now = NowMs();
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
      if (created->parent == w.root) {
        xcb_damage_damage_t damage = xcb_generate_id(w.x);
        xcb_damage_create(w.x, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(w.x);
        damages.emplace_back(created->window, damage);
        places[created->window] = {created->x, created->y};
      }
    } else if (type == XCB_CONFIGURE_NOTIFY) {
      auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
      places[configure->window] = {configure->x, configure->y};
      if (mapped != 0 && configure->window == mapped && places[mapped] != mappedAt)
        result.moved = true;
    } else if (type == XCB_MAP_NOTIFY) {
      auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
      if (mapped == 0 && !map->override_redirect && map->event == w.root) {
        mapped = map->window;
        mappedAt = places[mapped];
        result.mappedMs = now - start;
      }
    } else if (type == w.damageEvent + XCB_DAMAGE_NOTIFY) {
      auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      if (mapped != 0 && notify->drawable == mapped) result.pictureMs = now - start;
    }
    free(event);
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  // The records of destroyed windows went with them; drop whatever the server still has.
  for (auto& [window, damage] : damages) xcb_damage_destroy(w.x, damage);
  // A round trip, so that every reply and error of the run has arrived.
  free(xcb_get_input_focus_reply(w.x, xcb_get_input_focus(w.x), nullptr));
  // Errors for damage records already gone, and the events of the ending windows.
  while (xcb_generic_event_t* event = xcb_poll_for_event(w.x)) free(event);
  result.ok = result.pictureMs > 0;
  return result;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s RUNS FLOOR WINDOW [ARG...]\n", argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  Watcher w;
  if (!Connect(&w)) {
    std::fprintf(stderr, "trelan-launch-figures: no X server with the Damage extension\n");
    return 1;
  }
  // The floor idles far longer than it is watched; it is ended once it has drawn.
  std::string floorIdle = "3600";
  std::vector<char*> floorArgv = {argv[2], floorIdle.data(), nullptr};
  std::vector<char*> windowArgv(argv + 3, argv + argc);
  windowArgv.push_back(nullptr);

  std::vector<double> floorMapped, floorPicture, windowMapped, windowPicture;
  int floorMoved = 0, windowMoved = 0;
  for (int i = -1; i < runs; ++i) {
    Launch floor = RunOnce(w, floorArgv);
    Launch window = RunOnce(w, windowArgv);
    if (!floor.ok || !window.ok) {
      std::fprintf(stderr, "trelan-launch-figures: %s showed no picture within %d s\n",
                   floor.ok ? argv[3] : argv[2], kTimeoutMs / 1000);
      return 1;
    }
    if (i < 0) continue;  // the first start of each fills the caches
    floorMoved += floor.moved;
    windowMoved += window.moved;
    floorMapped.push_back(floor.mappedMs);
    floorPicture.push_back(floor.pictureMs);
    windowMapped.push_back(window.mappedMs);
    windowPicture.push_back(window.pictureMs);
  }
  auto report = [runs](const char* what, const std::vector<double>& floor,
                       const std::vector<double>& window) {
    double f = Median(floor), m = Median(window);
    std::printf("launch to %s: %.1f ms, the bare window %.1f ms: %.2f x the bare window"
                " (medians of %d)\n",
                what, m, f, m / f, runs);
  };
  report("window mapped", floorMapped, windowMapped);
  report("first picture", floorPicture, windowPicture);
  for (auto [name, moved] : {std::pair{"the bare window", floorMoved}, {"the window", windowMoved}}) {
    if (moved > 0)
      std::printf("  %s moved after it was mapped in %d of %d starts: its first picture may be"
                  " the server's copy of its contents\n",
                  name, moved, runs);
  }
  xcb_disconnect(w.x);
  return 0;
}
