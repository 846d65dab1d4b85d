// scenario_file.cpp: the scenario keys with their defaults and ranges, the standard cable of
// a diameter, and the checks that name file, line and key. Leans on toml++ (header only,
// without exceptions) and the standard cable table.
#include "app/scenario_file.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

// With exceptions off, toml::parse hands back a result that has to be tested before its table is
// used, as ParseScenarioText does. These macros act only if they are defined before the include
// below.
#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 1
#define TOML_ENABLE_FORMATTERS 0
// Numbers are read and written through <charconv>, not string streams: the browser edition
// would otherwise carry the whole stream and locale library for them.
#define TOML_INT_CHARCONV 1
#define TOML_FLOAT_CHARCONV 1
#include <toml++/toml.h>

#include "fault/standard_cables.h"

namespace {

// Resistivity of aluminium over that of copper (0.028264 and 0.017241 ohm mm2/m at 20 C): an
// aluminium wire of a standard diameter has the copper cable's resistance times this.
constexpr double kAluminiumOverCopper = 0.028264 / 0.017241;

// One refused entry: the line in the file, the full dotted key and what is wrong with it.
struct Failure {
  int line = 0;
  std::string key;
  std::string reason;
};

// Typed access to the parsed tables with a sticky failure. A refused value leaves its target at
// the default and reading goes on, so callers test Failed() only where a later step relies on what
// was read.
class Reader {
 public:
  explicit Reader(const std::string& name) : name_(name) {}

  bool Failed() const { return failed_; }
  std::string Message() const {
    return name_ + ":" + std::to_string(failure_.line) + ": " + failure_.key + ": " +
           failure_.reason;
  }

  // The first failure stands and later ones are dropped, so a follow-on error cannot replace its
  // cause.
  void Fail(int line, const std::string& key, const std::string& reason) {
    if (failed_) return;
    failed_ = true;
    failure_ = {line, key, reason};
  }

  static int LineOf(const toml::node& n) { return static_cast<int>(n.source().begin.line); }

  // Every key of the table must be one of known.
  void OnlyKnown(const toml::table& t, const std::string& where,
                 std::initializer_list<const char*> known) {
    // The loop needs no early exit because Fail keeps the first report. toml++ holds the keys
    // sorted, so of two unknown keys the alphabetically first is named, not the one higher up in
    // the file.
    for (const auto& [key, node] : t) {
      bool ok = false;
      for (const char* k : known) ok = ok || key.str() == k;
      if (!ok) Fail(LineOf(node), Join(where, std::string(key.str())), "unknown key");
    }
  }

  // A number (integer or float) within lo..hi; absent keeps value.
  void Number(const toml::table& t, const std::string& where, const char* key, double lo, double hi,
              float* value) {
    double v = 0;
    if (NumberAt(t, where, key, lo, hi, &v)) *value = static_cast<float>(v);
  }

  // False means absent or refused alike; Failed() tells the two apart. In both cases *value keeps
  // what the caller put there, which is how defaults work.
  bool NumberAt(const toml::table& t, const std::string& where, const char* key, double lo,
                double hi, double* value) {
    const toml::node* n = t.get(key);
    if (n == nullptr) return false;
    return NumberOf(*n, Join(where, key), lo, hi, value);
  }

  bool NumberOf(const toml::node& n, const std::string& full, double lo, double hi, double* value) {
    double v = 0;
    // TOML keeps 400 and 400.0 as different types, and a user may write either.
    if (const auto* i = n.as_integer()) {
      v = static_cast<double>(i->get());
    } else if (const auto* f = n.as_floating_point()) {
      v = f->get();
    } else {
      Fail(LineOf(n), full, "a number is needed");
      return false;
    }
    // TOML allows nan and inf. A nan would slip through both comparisons, since each is false for
    // it, so it needs the isfinite test.
    if (!std::isfinite(v) || v < lo || v > hi) {
      Fail(LineOf(n), full, "out of range (" + Short(lo) + " to " + Short(hi) + ")");
      return false;
    }
    *value = v;
    return true;
  }

  // A string, one of choices when given; absent keeps value. Returns the index of the choice.
  int Choice(const toml::table& t, const std::string& where, const char* key,
             std::initializer_list<const char*> choices, int fallback) {
    // The index returned follows the order of choices. Callers cast it to an enum, so their lists
    // must stay in the enumerators' order. An absent key and a refused one both give fallback.
    const toml::node* n = t.get(key);
    if (n == nullptr) return fallback;
    const auto* s = n->as_string();
    if (s == nullptr) {
      Fail(LineOf(*n), Join(where, key), "a string is needed");
      return fallback;
    }
    // The list for the error text grows while the choices are compared, so after a miss it is
    // complete: "Cu", "Al".
    int index = 0;
    std::string list;
    for (const char* c : choices) {
      if (s->get() == c) return index;
      list += (index ? ", \"" : "\"") + std::string(c) + "\"";
      ++index;
    }
    Fail(LineOf(*n), Join(where, key), "one of " + list + " is needed");
    return fallback;
  }

  // Serves top-level keys only, as the key is reported without a table name. On any refusal dest
  // is left as it was.
  void Text(const toml::table& t, const char* key, char* dest, size_t size) {
    const toml::node* n = t.get(key);
    if (n == nullptr) return;
    const auto* s = n->as_string();
    if (s == nullptr) {
      Fail(LineOf(*n), key, "a string is needed");
      return;
    }
    const std::string& v = s->get();
    // The terminating zero needs a byte too, so a text of exactly size bytes is already too long.
    if (v.size() >= size) {
      Fail(LineOf(*n), key, "longer than " + std::to_string(size - 1) + " bytes");
      return;
    }
    // The unsigned type matters: bytes of UTF-8 letters are 0x80 and above, and as signed chars
    // they would be negative and count as control characters. Line feeds pass, tabs and carriage
    // returns do not.
    for (unsigned char c : v) {
      if (c < 0x20 && c != '\n') {
        Fail(LineOf(*n), key, "control characters are not allowed");
        return;
      }
    }
    // The extra byte copies the terminating zero; the length test above has left room for it.
    std::memcpy(dest, v.c_str(), v.size() + 1);
  }

  // A table under key (absent: nullptr); anything else there is refused.
  const toml::table* Table(const toml::table& root, const char* key) {
    const toml::node* n = root.get(key);
    if (n == nullptr) return nullptr;
    if (const auto* t = n->as_table()) return t;
    Fail(LineOf(*n), key, "a table is needed");
    return nullptr;
  }

  // An array of tables ([[key]]); absent: nullptr.
  const toml::array* Tables(const toml::table& root, const char* key) {
    const toml::node* n = root.get(key);
    if (n == nullptr) return nullptr;
    const auto* a = n->as_array();
    // Callers dereference as_table() of each element without a test, and this check is what allows
    // it.
    if (a == nullptr || !a->is_array_of_tables()) {
      Fail(LineOf(*n), key, "a list of tables ([[" + std::string(key) + "]]) is needed");
      return nullptr;
    }
    return a;
  }

  // Top-level keys have an empty where and must not get a leading dot.
  static std::string Join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
  }

 private:
  static std::string Short(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
  }

  std::string name_;
  bool failed_ = false;
  Failure failure_;
};

// The wire data of one stretch of cable before the standard cable fills what is left at 0.
struct WireData {
  // The diameter has a real default, while 0 in the three figures below means "not given".
  double diameterMm = 0.40;
  bool aluminium = false;
  float r20 = 0, mutual = 0, ground = 0;
};

// Whatever w holds on entry is the default, which lets a section start from the cable's diameter
// and material.
void ReadWireData(Reader& r, const toml::table& t, const std::string& where, WireData* w) {
  r.NumberAt(t, where, "diameter_mm", 0.1, 3.0, &w->diameterMm);
  w->aluminium = r.Choice(t, where, "material", {"Cu", "Al"}, w->aluminium ? 1 : 0) == 1;
  r.Number(t, where, "resistance_ohm_per_km", 0.0, 5000.0, &w->r20);
  r.Number(t, where, "mutual_nf_per_km", 0.0, 500.0, &w->mutual);
  r.Number(t, where, "ground_nf_per_km", 0.0, 1000.0, &w->ground);
}

// The table gives diameters in hundredths of a millimetre. Rounding is needed because 0.29 * 100
// comes out just below 29 and would be cut to 28. The first row that matches wins, in table order;
// nullptr when none does.
const StandardCable* StandardCableOf(double diameterMm) {
  const int hundredths = static_cast<int>(std::lround(diameterMm * 100.0));
  for (int g = 0; g < CableGroupCount(); ++g) {
    const CableGroup& group = kStandardCableTable[g];
    for (int i = 0; i < CableRowCount(group); ++i) {
      if (group.rows[i].diameter == hundredths) return &group.rows[i];
    }
  }
  return nullptr;
}

// Fills the zeros from the standard cable of the diameter; false with the reason when none
// is there to fill them.
bool ResolveSection(const WireData& w, float lengthM, ScenarioSection* out, std::string* why) {
  // The given figures are copied first, then only those still at 0 are filled. A figure written as
  // 0 in the file therefore counts as not given.
  out->lengthM = lengthM;
  out->aluminium = w.aluminium;
  out->r20OhmPerKm = w.r20;
  out->mutualNfPerKm = w.mutual;
  out->groundNfPerKm = w.ground;
  // With all three figures present the diameter is never looked up, so a cable of any diameter can
  // be described.
  if (w.r20 > 0 && w.mutual > 0 && w.ground > 0) return true;
  const StandardCable* c = StandardCableOf(w.diameterMm);
  if (c == nullptr) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "no standard cable of %.2f mm: give resistance_ohm_per_km, mutual_nf_per_km "
                  "and ground_nf_per_km",
                  w.diameterMm);
    *why = text;
    return false;
  }
  // The table's resistance is in thousandths of an ohm per km and its capacitances in tenths of a
  // nF per km. An entry of 100000 gives 100 ohm/km in copper and about 163.9 in aluminium. A
  // resistance given in the file is taken as it is, without the aluminium factor.
  const double copper = c->r20 * 0.001;
  if (out->r20OhmPerKm <= 0) {
    out->r20OhmPerKm = static_cast<float>(w.aluminium ? copper * kAluminiumOverCopper : copper);
  }
  if (out->mutualNfPerKm <= 0) out->mutualNfPerKm = c->cm * 0.1f;
  if (out->groundNfPerKm <= 0) out->groundNfPerKm = c->cg * 0.1f;
  return true;
}

// Needs a checked length, as positions are compared with it. A return on failure leaves faultCount
// unset, which does no harm because ParseScenarioText then drops the whole scenario.
void ReadFaults(Reader& r, const toml::array& list, double lengthM, CableScenario* s) {
  int index = 0;
  for (const toml::node& node : list) {
    const toml::table& t = *node.as_table();
    const std::string where = "fault[" + std::to_string(index + 1) + "]";
    // Tested before the element is stored, since faults has room for kMaxFaults entries only.
    if (index >= CableScenario::kMaxFaults) {
      r.Fail(Reader::LineOf(node), where,
             "at most " + std::to_string(CableScenario::kMaxFaults) + " faults");
      return;
    }
    r.OnlyKnown(t, where, {"kind", "wire", "at_m", "resistance_ohm"});
    ScenarioFault f;
    // The order of these names must match the enumerators of FaultKind; the kind is read first
    // because the resistance rules below depend on it.
    f.kind =
        static_cast<FaultKind>(r.Choice(t, where, "kind", {"leak", "short", "break", "joint"}, 0));
    f.wire = static_cast<int8_t>(r.Choice(t, where, "wire", {"a", "b"}, 0));
    // Without at_m the fault lies in the middle of the cable.
    double at = lengthM * 0.5;
    if (const toml::node* n = t.get("at_m")) {
      // The wide limit of 1e9 lets a position past the end reach the second test, whose message
      // names the length: at_m = 4200 on a 4000 m cable gives "beyond the cable's end (4000.0 m)".
      if (r.NumberOf(*n, where + ".at_m", 0.0, 1e9, &at) && at > lengthM) {
        char text[96];
        std::snprintf(text, sizeof text, "beyond the cable's end (%.1f m)", lengthM);
        r.Fail(Reader::LineOf(*n), where + ".at_m", text);
      }
    }
    f.atM = static_cast<float>(at);
    // A joint is a small resistance in the wire, hence a default far below that of the other
    // kinds.
    f.resistanceOhm = f.kind == FaultKind::kJoint ? 10.0f : 50000.0f;
    if (const toml::node* n = t.get("resistance_ohm")) {
      if (f.kind == FaultKind::kBreak) {
        r.Fail(Reader::LineOf(*n), where + ".resistance_ohm", "a break has no resistance");
      }
      double v = 0;
      if (r.NumberOf(*n, where + ".resistance_ohm", 0.001, 1e13, &v)) {
        f.resistanceOhm = static_cast<float>(v);
      }
    }
    s->faults[index++] = f;
  }
  s->faultCount = index;
}

// All or nothing: the numbers go through v, so out is not left half changed when the second or
// third is refused.
void ReadTriple(Reader& r, const toml::table& t, const char* key, double hi, float out[3]) {
  const toml::node* n = t.get(key);
  if (n == nullptr) return;
  const std::string full = std::string("site.") + key;
  const auto* a = n->as_array();
  if (a == nullptr || a->size() != 3) {
    r.Fail(Reader::LineOf(*n), full, "three numbers [a, b, E] are needed");
    return;
  }
  double v[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (!r.NumberOf(*a->get(static_cast<size_t>(i)), full, 0.0, hi, &v[i])) return;
  }
  for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(v[i]);
}

// The order counts: length and wire data come first, since sections, coils, faults and the
// tolerance are checked against the length.
void ReadScenario(Reader& r, const toml::table& root, CableScenario* s) {
  r.OnlyKnown(
      root, "",
      {"title", "notes", "cable", "section", "loading", "fault", "voltage", "site", "noise",
       "exercise"});
  r.Text(root, "title", s->title, sizeof s->title);
  r.Text(root, "notes", s->notes, sizeof s->notes);

  const toml::table* cable = r.Table(root, "cable");
  if (r.Failed()) return;
  if (cable == nullptr || cable->get("length_m") == nullptr) {
    r.Fail(cable != nullptr ? Reader::LineOf(*cable) : 1, "cable.length_m", "missing");
    return;
  }
  r.OnlyKnown(*cable, "cable",
              {"length_m", "diameter_mm", "material", "temperature_c", "resistance_ohm_per_km",
               "mutual_nf_per_km", "ground_nf_per_km", "insulation_mohm_km"});
  // Kept as a double beside the float in the scenario, so that the section sum and the range
  // checks work on the value as written.
  double length = 0;
  r.NumberAt(*cable, "cable", "length_m", 1.0, 100000.0, &length);
  s->lengthM = static_cast<float>(length);
  r.Number(*cable, "cable", "temperature_c", -40.0, 70.0, &s->temperatureC);
  r.Number(*cable, "cable", "insulation_mohm_km", 0.001, 1e7, &s->insulationMohmKm);
  WireData whole;
  ReadWireData(r, *cable, "cable", &whole);
  // A refused length would still be 0 here, and everything below would be judged against it.
  if (r.Failed()) return;

  std::string why;
  if (const toml::array* sections = r.Tables(root, "section")) {
    double sum = 0;
    int index = 0;
    int lastLine = 1;
    for (const toml::node& node : *sections) {
      const toml::table& t = *node.as_table();
      const std::string where = "section[" + std::to_string(index + 1) + "]";
      lastLine = Reader::LineOf(node);
      if (index >= CableScenario::kMaxSections) {
        r.Fail(lastLine, where,
               "at most " + std::to_string(CableScenario::kMaxSections) + " sections");
        return;
      }
      r.OnlyKnown(t, where,
                  {"length_m", "diameter_mm", "material", "resistance_ohm_per_km",
                   "mutual_nf_per_km", "ground_nf_per_km"});
      // Without a length a section runs to the far end.
      double sectionLength = length - sum;
      // The rest of the cable is the default length. On 4000 m, after a section of 1500 m, one
      // without a length gets 2500 m, and a further one without a length finds nothing left and is
      // refused.
      if (t.get("length_m") == nullptr && sectionLength < 0.1) {
        r.Fail(lastLine, where + ".length_m", "no cable is left for this section");
      }
      r.NumberAt(t, where, "length_m", 0.1, 100000.0, &sectionLength);
      // A section inherits diameter and material from the cable but not its resistance and
      // capacitances; those start at 0 and come from the section or the standard cable.
      WireData w{whole.diameterMm, whole.aluminium, 0, 0, 0};
      ReadWireData(r, t, where, &w);
      if (r.Failed()) return;
      if (!ResolveSection(w, static_cast<float>(sectionLength), &s->sections[index], &why)) {
        r.Fail(lastLine, where + ".diameter_mm", why);
        return;
      }
      sum += sectionLength;
      ++index;
    }
    s->sectionCount = index;
    // The 5 cm allow for rounded lengths: three sections of 1333.33 m make 3999.99 m and pass for
    // 4000 m.
    if (std::fabs(sum - length) > 0.05) {
      char text[96];
      std::snprintf(text, sizeof text, "the sections add up to %.1f m, not the cable's %.1f m", sum,
                    length);
      r.Fail(lastLine, "section.length_m", text);
      return;
    }
  } else if (!r.Failed()) {
    // Tables also returns nullptr for a refused section entry, hence the Failed() test; here the
    // file has no sections, and the whole cable becomes the single one.
    if (!ResolveSection(whole, s->lengthM, &s->sections[0], &why)) {
      r.Fail(Reader::LineOf(*cable), "cable.diameter_mm", why);
      return;
    }
    s->sectionCount = 1;
  }
  for (int i = 0; i < s->sectionCount; ++i) {
    const ScenarioSection& sec = s->sections[i];
    // Mutual capacitance is the wire-to-wire part plus half of one wire's capacitance to ground.
    // With 40 nF mutual, 80 nF to ground leaves exactly 0 and passes, while 81 would need a
    // negative part. Checked after filling, so a given figure is also tested against one from the
    // table.
    if (sec.groundNfPerKm > 2.0f * sec.mutualNfPerKm) {
      r.Fail(Reader::LineOf(*cable),
             s->sectionCount > 1 ? "section.ground_nf_per_km" : "cable.ground_nf_per_km",
             "more than twice the mutual capacitance leaves no capacitance between the wires");
      return;
    }
  }

  if (const toml::table* loading = r.Table(root, "loading")) {
    r.OnlyKnown(*loading, "loading", {"first_m", "spacing_m", "coil_ohm"});
    // The table's presence alone makes the cable loaded, even when it is empty.
    s->loaded = true;
    // The defaults put a single coil in the middle: on 4000 m the first lies at 2000 m and the
    // next would be at 6000 m, past the end.
    s->coilFirstM = s->lengthM * 0.5f;
    s->coilSpacingM = s->lengthM;
    s->coilOhm = 5.0f;
    r.Number(*loading, "loading", "first_m", 0.1, length, &s->coilFirstM);
    r.Number(*loading, "loading", "spacing_m", 1.0, 100000.0, &s->coilSpacingM);
    r.Number(*loading, "loading", "coil_ohm", 0.0, 1000.0, &s->coilOhm);
  }
  if (const toml::array* faults = r.Tables(root, "fault")) ReadFaults(r, *faults, length, s);

  if (const toml::table* v = r.Table(root, "voltage")) {
    r.OnlyKnown(*v, "voltage", {"ab_dc", "ab_ac", "ae_dc", "ae_ac", "be_dc", "be_ac"});
    const char* dc[3] = {"ab_dc", "ae_dc", "be_dc"};
    const char* ac[3] = {"ab_ac", "ae_ac", "be_ac"};
    // Both arrays of names share one index, 0 for a-b, 1 for a-E, 2 for b-E. DC may be negative,
    // AC may not.
    for (int i = 0; i < 3; ++i) {
      r.Number(*v, "voltage", dc[i], -1000.0, 1000.0, &s->dcV[i]);
      r.Number(*v, "voltage", ac[i], 0.0, 1000.0, &s->acV[i]);
    }
  }
  if (const toml::table* site = r.Table(root, "site")) {
    r.OnlyKnown(*site, "site",
                {"earth_ohm", "far_ends", "leads_ohm", "slave_leads_ohm", "probe_c"});
    r.Number(*site, "site", "earth_ohm", 0.0, 1e6, &s->earthOhm);
    s->farEnds = static_cast<FarEndRule>(
        r.Choice(*site, "site", "far_ends", {"as-asked", "joined", "open"}, 0));
    ReadTriple(r, *site, "leads_ohm", 100.0, s->leadsOhm);
    ReadTriple(r, *site, "slave_leads_ohm", 100.0, s->slaveLeadsOhm);
    // A flag is needed because 0 degrees is a valid reading and cannot stand for "not given".
    if (site->get("probe_c") != nullptr) {
      s->probeGiven = true;
      r.Number(*site, "site", "probe_c", -50.0, 400.0, &s->probeC);
    }
  }
  if (const toml::table* noise = r.Table(root, "noise")) {
    r.OnlyKnown(*noise, "noise", {"relative", "seed"});
    r.Number(*noise, "noise", "relative", 0.0, 0.1, &s->noiseRelative);
    if (const toml::node* n = noise->get("seed")) {
      // TOML integers are signed 64-bit, so the range is checked before narrowing to 32 bits. A
      // float such as 5.0 is refused.
      const auto* i = n->as_integer();
      if (i == nullptr || i->get() < 0 || i->get() > 0xFFFFFFFFll) {
        r.Fail(Reader::LineOf(*n), "noise.seed", "a whole number 0 to 4294967295 is needed");
      } else {
        s->seed = static_cast<uint32_t>(i->get());
      }
    }
  }
  if (const toml::table* exercise = r.Table(root, "exercise")) {
    r.OnlyKnown(*exercise, "exercise", {"hidden", "tolerance_m"});
    if (const toml::node* n = exercise->get("hidden")) {
      // Only a TOML boolean will do; hidden = 1 is refused.
      if (const auto* b = n->as_boolean()) {
        s->hidden = b->get();
      } else {
        r.Fail(Reader::LineOf(*n), "exercise.hidden", "true or false is needed");
      }
    }
    r.Number(*exercise, "exercise", "tolerance_m", 0.01, length, &s->toleranceM);
  }
}

}  // namespace

// Writes *out only on success, so a scenario already held there survives a bad file. Syntax errors
// are reported before any key is looked at.
bool ParseScenarioText(const std::string& text, const std::string& name, CableScenario* out,
                       std::string* error) {
  toml::parse_result parsed = toml::parse(std::string_view(text), name);
  if (!parsed) {
    const toml::parse_error& e = parsed.error();
    *error = name + ":" + std::to_string(e.source().begin.line) +
             ": syntax: " + std::string(e.description());
    return false;
  }
  Reader reader(name);
  // A fresh scenario each time, so keys left out take their defaults and not values from an
  // earlier file.
  CableScenario s;
  ReadScenario(reader, parsed.table(), &s);
  if (reader.Failed()) {
    *error = reader.Message();
    return false;
  }
  *out = s;
  return true;
}

// Reads the file in binary, so the parser sees its bytes unchanged, and uses the path as the name
// in messages.
bool LoadScenarioFile(const std::string& path, CableScenario* out, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    *error = path + ": cannot read: " + std::strerror(errno);
    return false;
  }
  std::string text;
  char buffer[4096];
  size_t n = 0;
  // Stops once 1 MiB has been gathered, so a huge file is not read to its end just to be refused
  // below.
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() < (1u << 20)) {
    text.append(buffer, n);
  }
  // Both are taken before fclose, which ends the use of f and may change errno.
  const bool bad = std::ferror(f) != 0;
  const int why = errno;
  std::fclose(f);
  if (bad) {
    *error = path + ": cannot read: " + std::strerror(why);
    return false;
  }
  if (text.size() >= (1u << 20)) {
    *error = path + ": larger than 1 MiB";
    return false;
  }
  return ParseScenarioText(text, path, out, error);
}
