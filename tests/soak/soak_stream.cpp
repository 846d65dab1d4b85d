// soak_stream.cpp: drawing the monkey's events from a seed and the runner script they make.
// Leans on the front-panel key names; the script is the runner's command language.
#include "soak/soak_stream.h"

#include <cstdlib>
#include <sstream>

#include "host/front_panel_keys.h"

namespace {

constexpr int kPowerKey = 0;
// Rates per 10,000 events.
constexpr uint32_t kPowerPerTenThousand = 50;  // the power key: a power-off, then on again
constexpr uint32_t kHoldPerTenThousand = 500;  // a held key

// Gaps: mostly quick fingers, sometimes a pause, now and then seconds of nothing.
uint32_t DrawGap(SoakRandom& r) {
  uint32_t kind = r.Below(100);
  if (kind < 60) return r.Below(301);
  if (kind < 90) return 300 + r.Below(701);
  return 1000 + r.Below(3001);
}

// Keys 1..16 alike, except ESC at a third of the others' rate, so that the monkey gets deeper
// into the screens before it leaves them.
constexpr int kEscKey = 8;
uint8_t DrawKey(SoakRandom& r) {
  uint32_t pick = r.Below(3 * (kFrontPanelKeyCount - 2) + 1);
  if (pick == 3 * (kFrontPanelKeyCount - 2)) return kEscKey;
  uint32_t key = 1 + pick / 3;
  return static_cast<uint8_t>(key >= kEscKey ? key + 1 : key);
}

}  // namespace

uint64_t SoakRandom::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::vector<SoakEvent> MakeSoakStream(uint64_t seed, uint32_t chunk, uint32_t count) {
  SoakRandom r(seed ^ (0xD1B54A32D192ED03ull * (uint64_t{chunk} + 1)));
  std::vector<SoakEvent> events;
  events.reserve(count);
  if (count == 0) return events;
  events.push_back(SoakEvent{kPowerKey, 0, 1500});
  while (events.size() < count) {
    uint32_t what = r.Below(10000);
    if (what < kPowerPerTenThousand) {
      // Off; then, nine times in ten, on again after a moment: sometimes before the
      // power-off has finished, when the press is lost and the instrument stays dark until
      // the next power key.
      events.push_back(SoakEvent{kPowerKey, 0, 50 + r.Below(4000)});
      if (events.size() < count && r.Below(10) != 0)
        events.push_back(SoakEvent{kPowerKey, 0, 600 + r.Below(1500)});
      continue;
    }
    SoakEvent e;
    e.key = DrawKey(r);
    if (what < kPowerPerTenThousand + kHoldPerTenThousand) e.holdMs = 100 + r.Below(2901);
    e.gapMs = DrawGap(r);
    events.push_back(e);
  }
  return events;
}

uint64_t SoakStreamMs(const std::vector<SoakEvent>& events) {
  uint64_t ms = 0;
  for (const SoakEvent& e : events) ms += uint64_t{e.holdMs} + e.gapMs;
  return ms;
}

std::string SoakScript(const std::vector<SoakEvent>& events, uint64_t tailMs,
                       const std::string& header) {
  std::ostringstream out;
  std::istringstream lines(header);
  for (std::string line; std::getline(lines, line);) out << "# " << line << "\n";
  // The runner's key command waits the current gap after the key; a hold takes its own time.
  int64_t gap = -1;
  for (const SoakEvent& e : events) {
    const char* name = FrontPanelKeyName(e.key);
    if (e.holdMs > 0) {
      out << "hold " << name << " " << e.holdMs << "\n";
      if (e.gapMs > 0) out << "wait " << e.gapMs << "\n";
      continue;
    }
    if (gap != e.gapMs) {
      out << "gap " << e.gapMs << "\n";
      gap = e.gapMs;
    }
    out << "key " << name << "\n";
  }
  if (tailMs > 0) out << "wait " << tailMs << "\n";
  return out.str();
}

bool ParseSoakScript(const std::string& text, std::vector<SoakEvent>* events, uint64_t* tailMs,
                     int* badLine) {
  std::istringstream lines(text);
  uint32_t gap = 150;  // the runner's gap until a gap line sets one
  *tailMs = 0;
  int number = 0;
  auto number_of = [](const std::string& s, uint32_t* out) {
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
      return false;
    *out = static_cast<uint32_t>(std::strtoul(s.c_str(), nullptr, 10));
    return true;
  };
  for (std::string line; std::getline(lines, line);) {
    ++number;
    std::istringstream words(line);
    std::string command, a, b, extra;
    words >> command >> a >> b >> extra;
    if (command.empty() || command[0] == '#') continue;
    uint32_t ms = 0;
    bool ok = extra.empty();
    if (command == "key" && ok && b.empty()) {
      int key = FrontPanelKeyByName(a.c_str());
      ok = key >= 0;
      if (ok) {
        // A wait after the last key or hold belongs to it; a trailing one is the tail.
        events->push_back(SoakEvent{static_cast<uint8_t>(key), 0, gap});
        *tailMs = 0;
      }
    } else if (command == "hold" && ok && number_of(b, &ms) && ms > 0) {
      int key = FrontPanelKeyByName(a.c_str());
      ok = key >= 0;
      if (ok) events->push_back(SoakEvent{static_cast<uint8_t>(key), ms, 0});
    } else if (command == "gap" && ok && b.empty() && number_of(a, &ms)) {
      gap = ms;
    } else if (command == "wait" && ok && b.empty() && number_of(a, &ms)) {
      if (!events->empty() && events->back().holdMs > 0 && events->back().gapMs == 0)
        events->back().gapMs = ms;
      else
        *tailMs += ms;
    } else {
      ok = false;
    }
    if (!ok) {
      *badLine = number;
      return false;
    }
  }
  return true;
}
