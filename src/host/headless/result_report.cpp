// result_report.cpp: the stored-results report: the instrument is switched on over a copy of the
// memory on virtual time, the stored-results browser opens each result by its keys, and its
// page, text and stored record are collected; then the CSV or the HTML is written through the
// atomic file writer. Leans on headless_host, the text trace, png_file and result_store.
#include "host/headless/result_report.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "host/atomic_file.h"
#include "app/program_start.h"
#include "app/program_state.h"
#include "base/calendar.h"
#include "gfx/charset.h"
#include "gfx/language.h"
#include "gfx/text_ids.h"
#include "gfx/text_table.h"
#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/headless/headless_host.h"
#include "host/headless/saved_host.h"
#include "host/headless/png_file.h"
#include "host/headless/script_runner.h"
#include "app/text_trace.h"
#include "host/memory_file.h"
#include "kernel/nv_map.h"
#include "kernel/param_memory.h"
#include "kernel/param_records.h"
#include "memory/result_store.h"

namespace {

// The browser's timing: the main menu stands 1.5 s after POWER; a result page is drawn well
// within 1.5 s of ENTER (the pages wait for a key once drawn).
constexpr uint64_t kMenuAt = 1500;
constexpr uint64_t kKeyGap = 150;
constexpr uint64_t kPageDrawn = 1500;
constexpr int kStoredResultsItem = 7;  // STORED RESULTS, the eighth item of the main menu

// A "label = value" line of a page, as drawn.
struct PageLine {
  std::string label, value;
};

// What one opened result left: its page, its lines and the record as stored.
struct Captured {
  int index = 0;
  std::string name, notes, operatorName, time, title, cableType, material;
  int type = 0;
  int32_t diameter = kNoValue16, temperature = kNoValue16, cableLength = kNoValue16;
  int32_t mutualCap = kNoValue16, groundCap = kNoValue16;
  uint32_t wireResistance = 0;
  MeasRecord record;
  std::vector<uint8_t> png;
  std::vector<PageLine> lines;
  std::string distances[3];  // metres, as kDistances lists them; "" where the page has none
};

// One record field in the CSV: its column (SI unit in brackets) and where it sits.
struct Field {
  const char* column;
  int offset;
};
constexpr Field kFields[] = {
    {"Rl [Ω]", MeasRecord::kLoopRes},
    {"Ra [Ω]", MeasRecord::kResA},
    {"Rb [Ω]", MeasRecord::kResB},
    {"Rx [Ω]", MeasRecord::kResX},
    {"Re [Ω]", MeasRecord::kResE},
    {"ΔR [Ω]", MeasRecord::kResDiff},
    {"Lx/L", MeasRecord::kLxRatio},
    {"Riso a-b [Ω]", MeasRecord::kRisoAB},
    {"Riso a-E [Ω]", MeasRecord::kRisoAE},
    {"Riso b-E [Ω]", MeasRecord::kRisoBE},
    {"FaE [Ω]", MeasRecord::kFaultResAE},
    {"FbE [Ω]", MeasRecord::kFaultResBE},
    {"Cm [F]", MeasRecord::kCapM},
    {"tan δ m", MeasRecord::kTanDeltaM},
    {"Ca-E [F]", MeasRecord::kCapAE},
    {"tan δ a-E", MeasRecord::kTanDeltaAE},
    {"Cb-E [F]", MeasRecord::kCapBE},
    {"tan δ b-E", MeasRecord::kTanDeltaBE},
    {"C ratio", MeasRecord::kCapRatio},
    {"ΔC [F]", MeasRecord::kCapDiff},
    {"C unbalance [%]", MeasRecord::kCapUnbalance},
    {"Udc a-b [V]", MeasRecord::kUdcAB},
    {"Udc a-E [V]", MeasRecord::kUdcAE},
    {"Udc b-E [V]", MeasRecord::kUdcBE},
    {"Uac a-b [V]", MeasRecord::kUacAB},
    {"Uac a-E [V]", MeasRecord::kUacAE},
    {"Uac b-E [V]", MeasRecord::kUacBE},
    {"Fault EMF a [V]", MeasRecord::kFaultEmfA},
    {"Fault EMF b [V]", MeasRecord::kFaultEmfB},
    {"Length [m]", MeasRecord::kLength},
};

// The distances as the page prints them (the cable model behind them is the page's).
struct Distance {
  const char* column;
  int32_t label;
};
constexpr Distance kDistances[] = {
    {"DTS length of the loop [m]", txt::kDts},
    {"DTF to the fault [m]", txt::kDtf},
    {"DFS fault to far end [m]", txt::kDfs},
};

// Bytes of the instrument's code page in the current language as UTF-8.
std::string Decoded(const char* text) {
  std::string out;
  if (text == nullptr) return out;
  const bool russian = CurrentLanguage() == kLanguageRussian;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    char one[8] = {0};
    AppendDecodedByte(one, 0, sizeof one, *p, russian);
    out += one;
  }
  return out;
}

std::string Trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// Each "=" (or "<", ">") of the page with the nearest text ending left of it and starting right of it.
std::vector<PageLine> PageLines(const TextTrace& trace) {
  std::vector<PageLine> lines;
  const std::vector<TextEntry>& e = trace.Entries();
  for (const TextEntry& eq : e) {
    // A reading beyond its range replaces the "=" with "<" or ">".
    if (eq.text != "=" && eq.text != "<" && eq.text != ">") continue;
    const TextEntry* label = nullptr;
    const TextEntry* value = nullptr;
    for (const TextEntry& t : e) {
      if (t.y != eq.y || &t == &eq || Trimmed(t.text).empty()) continue;
      if (t.endX <= eq.x && (label == nullptr || t.endX > label->endX)) label = &t;
      if (t.x >= eq.endX && (value == nullptr || t.x < value->x)) value = &t;
    }
    if (label != nullptr && value != nullptr)
      lines.push_back({Trimmed(label->text),
                       (eq.text == "=" ? "" : eq.text + " ") + Trimmed(value->text)});
  }
  return lines;
}

// A printed number with its unit ("1010 m", "2.061km") in SI: false when it is not one.
bool PrintedMetres(const std::string& value, double* metres) {
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(value.c_str(), &end);
  if (end == value.c_str() || errno != 0) return false;
  std::string unit = Trimmed(end);
  if (unit == "m") {
    *metres = v;
  } else if (unit == "km") {
    *metres = v * 1000.0;
  } else {
    return false;
  }
  return true;
}

std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// A stored single-precision value in the fewest digits that read back as the same float.
std::string FloatNumber(float v) {
  char buf[32];
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}

std::string Fixed16Text(int32_t v, double scale) {
  return v == kNoValue16 ? std::string() : Number(v * scale);
}

std::string TimeText(uint32_t seconds) {
  const CalendarFields f = SecondsToDate(seconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                f.minute, f.second);
  return buf;
}

// The distance labelled label on the page in metres, "" when it shows none.
std::string DistanceOf(const std::vector<PageLine>& lines, int32_t label) {
  const std::string wanted = Decoded(TextOf(label));
  for (const PageLine& line : lines) {
    double metres = 0;
    if (line.label == wanted && PrintedMetres(line.value, &metres)) return Number(metres);
  }
  return "";
}

// The result's records straight from the words: the parameters into the parameter table
// (the same values the browser loaded), the record and the cable snapshot as stored.
void ReadStoredResult(int index, Captured* c) {
  const ResultStoreHeader& h = ResultHeader();
  uint16_t buffer[kRecordBufferWords];
  int32_t o = static_cast<int32_t>(h.start[index]);
  const int32_t end = static_cast<int32_t>(h.start[index + 1]);
  bool haveRecord = false;
  while (o < end) {
    const int32_t len = ReadRecord(buffer, o);
    if (len == 0 || o + len > end) break;
    if ((buffer[1] & kRecordTagMask) == kParamRecordTag) {
      ReadParamRecord(buffer, len);
    } else if (!haveRecord) {
      const int32_t bytes = std::min<int32_t>(2 * (len - kRecordMinWords), MeasRecord::kBytes);
      WordsToBytes(c->record.bytes, buffer + kRecordMinWords, bytes);
      haveRecord = true;
    }
    o += len;
  }
  c->name = Decoded(ParameterText(kParamResultName));
  c->notes = Decoded(ParameterText(kParamNotes));
  c->operatorName = Decoded(ParameterText(kParamOperatorName));
  c->time = TimeText(GetParameter(kParamResultTime));
  c->type = c->record.Type();
  c->title = Decoded(TextOf(MeasTypeTitle(c->type)));
  c->cableType = Decoded(ParameterText(kParamCableType));
  c->material = Decoded(TextOf(static_cast<int32_t>(GetParameter(kParamWireMaterial))));
  c->diameter = GetParameterFixed16(kParamWireDiameter);
  c->temperature = GetParameterFixed16(kParamCableTemperature);
  c->cableLength = GetParameterFixed16(kParamCableLength);
  c->mutualCap = GetParameterFixed16(kParamMutualCapacitance);
  c->groundCap = GetParameterFixed16(kParamWireToGroundCapacitance);
  c->wireResistance = GetParameter(kParamWireResistance);
}

// The runs of the instrument over the words, opening every stored result in turn.
class Collector {
 public:
  Collector(HeadlessHost* host, TextTrace* trace, std::string* errors)
      : host_(host), trace_(trace), errors_(errors) {}

  void Start() {
    Key(0, "POWER");
    uint64_t t = kMenuAt;
    for (int i = 0; i < kStoredResultsItem; ++i, t += kKeyGap) Key(t, "DOWN");
    Key(t, "ENTER");
    host_->Schedule(t + 500, [this] {
      if (!ListShown()) Fail("the stored results list did not open");
      count_ = StoredResultCount();
      Open(0, host_->Now() + kKeyGap);
    });
  }

  const std::vector<Captured>& Results() const { return results_; }

 private:
  // The list's heading at its place, not the main menu's item of the same name.
  bool ListShown() const {
    const std::string heading = Decoded(TextOf(txt::kStoredResults258));
    for (const TextEntry& e : trace_->Entries())
      if (e.y == 9 && Trimmed(e.text) == heading) return true;
    return false;
  }

  void Key(uint64_t at, const char* name) {
    const int key = FrontPanelKeyByName(name);
    host_->Schedule(at, [key] { ReportFrontPanelKey(key, 1); });
  }

  [[noreturn]] void Fail(const std::string& why) {
    *errors_ += why + "\n";
    host_->Finish(kRunBadScript);
  }

  // ENTER opens the selected result; once drawn it is collected, ESC goes back to the list
  // and DOWN selects the next one.
  void Open(int index, uint64_t at) {
    if (index >= count_) {
      host_->Schedule(at, [this] { host_->Finish(kRunDone); });
      return;
    }
    Key(at, "ENTER");
    host_->Schedule(at + kPageDrawn, [this, index] {
      if (static_cast<int>(CurrentResult()) != index)
        Fail("stored result " + std::to_string(index + 1) + " did not open");
      Captured c;
      c.index = index;
      if (!EncodePagePng(2, false, &c.png)) Fail("the page picture could not be encoded");
      c.lines = PageLines(*trace_);
      for (int d = 0; d < 3; ++d) c.distances[d] = DistanceOf(c.lines, kDistances[d].label);
      ReadStoredResult(index, &c);
      results_.push_back(std::move(c));
    });
    Key(at + kPageDrawn, "ESC");
    Key(at + kPageDrawn + 500, "DOWN");
    Open(index + 1, at + kPageDrawn + 500 + kKeyGap + 200);
  }

  HeadlessHost* host_;
  TextTrace* trace_;
  std::string* errors_;
  int count_ = 0;
  std::vector<Captured> results_;
};

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

std::string Csv(const std::vector<Captured>& results) {
  std::string out =
      "No.,Name,Notes,Date and time,Operator,Measurement,Type code,Cable,Wire diameter [m],"
      "Wire resistance [Ω/m],Cable temperature [°C],Cable length [m],"
      "Mutual capacitance [F/m],Wire to ground capacitance [F/m],Wire material";
  for (const Field& f : kFields) out += std::string(",") + CsvField(f.column);
  for (const Distance& d : kDistances) out += std::string(",") + d.column;
  out += "\r\n";
  for (const Captured& c : results) {
    std::string row = std::to_string(c.index + 1);
    for (const std::string* s : {&c.name, &c.notes, &c.time, &c.operatorName, &c.title})
      row += "," + CsvField(*s);
    row += "," + std::to_string(c.type) + "," + CsvField(c.cableType);
    row += "," + Fixed16Text(c.diameter, 1e-5);  // 0.01 mm
    // mOhm/km and 0.1 nF/km in SI.
    row += "," + Number(c.wireResistance * 1e-6);
    row += "," + Fixed16Text(c.temperature, 0.1);
    row += "," + Fixed16Text(c.cableLength, 1.0);
    row += "," + Fixed16Text(c.mutualCap, 1e-13);
    row += "," + Fixed16Text(c.groundCap, 1e-13);
    row += "," + CsvField(c.material);
    for (const Field& f : kFields) {
      const float v = c.record.F32At(f.offset);
      row += ",";
      // ΔR starts at 0, not at "no value": only the resistance difference measures it.
      const bool measured = f.offset != MeasRecord::kResDiff ||
                            c.type == kMeasResistanceDifference ||
                            c.type == kMeasOldResistanceDifference;
      if (measured && Present(v) && std::isfinite(v)) row += FloatNumber(v);
    }
    for (const std::string& d : c.distances) row += "," + d;
    out += row + "\r\n";
  }
  return out;
}

std::string Html(const std::string& text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch;
    }
  }
  return out;
}

std::string Base64(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t n = (uint32_t{bytes[i]} << 16) |
                       (i + 1 < bytes.size() ? uint32_t{bytes[i + 1]} << 8 : 0) |
                       (i + 2 < bytes.size() ? uint32_t{bytes[i + 2]} : 0);
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

std::string HtmlRow(const char* label, const std::string& value) {
  return "<tr><th>" + Html(label) + "</th><td>" + Html(value) + "</td></tr>\n";
}

std::string HtmlReport(const std::vector<Captured>& results, const std::string& memoryFile) {
  std::string out =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
      "<title>TRELAN stored results</title>\n<style>\n"
      "body{font-family:sans-serif;margin:2em}\n"
      "section{display:flex;gap:2em;align-items:flex-start;margin-bottom:2em;"
      "page-break-inside:avoid}\n"
      "img{width:640px;height:480px;image-rendering:pixelated;border:1px solid #888}\n"
      "th{text-align:left;padding-right:1em;vertical-align:top}\n"
      "td{white-space:pre-wrap}\n"
      "h2{margin:0 0 .5em 0;font-size:1.1em}\n"
      "</style></head><body>\n<h1>TRELAN stored results</h1>\n";
  out += "<p>Memory file: " + Html(memoryFile) + " &middot; " + std::to_string(results.size()) +
         (results.size() == 1 ? " stored result" : " stored results") + "</p>\n";
  if (results.empty()) out += "<p class=\"empty\">The memory holds no stored results.</p>\n";
  for (const Captured& c : results) {
    out += "<section>\n<img alt=\"the result page of " + Html(c.name) +
           "\" src=\"data:image/png;base64," + Base64(c.png) + "\">\n<div>\n<h2>" +
           std::to_string(c.index + 1) + ". " + Html(c.name) + "</h2>\n<table>\n";
    out += HtmlRow("Measurement", c.title);
    out += HtmlRow("Date and time", c.time);
    out += HtmlRow("Operator", c.operatorName);
    out += HtmlRow("Notes", c.notes);
    std::string cable = c.cableType;
    if (c.diameter != kNoValue16) cable += (cable.empty() ? "" : ", ") + Number(c.diameter * 0.01) + " mm";
    out += HtmlRow("Cable", cable);
    for (const PageLine& line : c.lines) out += HtmlRow(line.label.c_str(), line.value);
    out += "</table>\n</div>\n</section>\n";
  }
  return out + "</body></html>\n";
}

}  // namespace

ReportFormat ReportFormatOf(const std::string& path) {
  std::string lower = path;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  auto ends = [&lower](const char* tail) {
    const size_t n = std::strlen(tail);
    return lower.size() > n && lower.compare(lower.size() - n, n, tail) == 0;
  };
  if (ends(".csv")) return ReportFormat::Csv;
  if (ends(".html") || ends(".htm")) return ReportFormat::Html;
  return ReportFormat::Unknown;
}

int ExportStoredResults(const std::string& out, const ReportOptions& options,
                        std::string* errors) {
  const ReportFormat format = ReportFormatOf(out);
  if (format == ReportFormat::Unknown) {
    *errors += out + ": the report is written as .csv or .html\n";
    return kRunBadScript;
  }
  std::vector<uint16_t> words;
  std::string why;
  switch (ReadMemoryFile(options.memoryFile, &words, &why)) {
    case MemoryRead::Loaded:
      break;
    case MemoryRead::Missing:
      *errors += options.memoryFile + ": cannot read the memory file: there is no such file\n";
      return kRunBadScript;
    case MemoryRead::Refused:
      *errors += options.memoryFile + ": the memory file is refused: " + why + "\n";
      return kRunBadScript;
  }
  std::vector<Captured> results;
  {
    auto host = std::make_unique<HeadlessHost>(options.clock, options.localeId);
    TextTrace trace;
    SavedHost saved;
    ResetProgramState();
    SetHost(host.get());
    SetTextTraceSink(&trace);
    // The words only: no memory file is in use, so nothing is written back. The copy carries
    // this build's stamp: a file of another build keeps its results in the file, which the
    // report is about, though the instrument would forget them at its first start.
    PackTextWords(words.data() + kBuildStampOffset, BuildStamp(), kBuildStampLength / 2);
    WriteNvWords(0, words.data(), kNvWordCount);
    host->SetVirtualTimeLimit((kMaxResults + 2) * 4000ull);
    Collector collector(host.get(), &trace, errors);
    collector.Start();
    if (options.watchdogMs > 0) host->StartWatchdog(options.watchdogMs);
    int code = kRunDone;
    try {
      StartProgram(*host);
    } catch (const HeadlessQuit& quit) {
      code = quit.exitCode;
    }
    for (const std::string& m : host->Messages()) *errors += "message: " + m + "\n";
    if (code != kRunDone) {
      *errors += options.memoryFile + ": the stored results could not be rendered (exit " +
                 std::to_string(code) + "); nothing written\n";
      return code == kVirtualTimeLimitExit ? kRunBadScript : code;
    }
    results = collector.Results();
  }
  const std::string text =
      format == ReportFormat::Csv ? Csv(results) : HtmlReport(results, options.memoryFile);
  if (!WriteFileAtomically(out, text, &why)) {
    *errors += out + ": cannot write: " + why + "\n";
    return kRunBadScript;
  }
  return kRunDone;
}
