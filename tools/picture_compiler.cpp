// picture_compiler.cpp: turns the text-art picture sources under data/pictures into the
// run-length coded picture table, choosing per picture the run mask and tag that code smallest.
//
// Source format (one picture a file):
//   # comment lines and blank lines before the art are ignored
//   id 1
//   size 320 240
//   bits 1            (1: '#' ink, '.' background;  4: one hex digit a pixel, '.' = f)
//   art               then exactly `height` rows of exactly `width` characters
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Picture {
  uint32_t id = 0;
  int width = 0, height = 0, bits = 0;
  std::vector<uint8_t> bytes;  // raw rows
  std::string source;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
  std::cerr << file << ":" << line << ": error: " << what << "\n";
  std::exit(1);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c == '.') return 15;
  return -1;
}

Picture ReadPicture(const std::string& file) {
  std::ifstream in(file);
  if (!in) Fail(file, 0, "cannot open");
  Picture pic;
  pic.source = file;
  std::string line;
  int lineNo = 0;
  bool inArt = false;
  int row = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!inArt) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream words(line);
      std::string key;
      words >> key;
      if (key == "id") {
        words >> pic.id;
      } else if (key == "size") {
        words >> pic.width >> pic.height;
      } else if (key == "bits") {
        words >> pic.bits;
      } else if (key == "art") {
        if (pic.id == 0) Fail(file, lineNo, "art before a non-zero id");
        if (pic.width < 1 || pic.width > 65535 || pic.height < 1 || pic.height > 255)
          Fail(file, lineNo, "size out of range (width 1..65535, height 1..255)");
        if (pic.bits != 1 && pic.bits != 4) Fail(file, lineNo, "bits must be 1 or 4");
        inArt = true;
        continue;
      } else {
        Fail(file, lineNo, "unknown keyword '" + key + "'");
      }
      if (words.fail()) Fail(file, lineNo, "malformed '" + key + "' line");
      continue;
    }
    if (row >= pic.height) {
      if (line.empty()) continue;
      Fail(file, lineNo, "more rows than the height");
    }
    if (static_cast<int>(line.size()) != pic.width)
      Fail(file, lineNo,
           "row has " + std::to_string(line.size()) + " characters, want " +
               std::to_string(pic.width));
    if (pic.bits == 1) {
      std::vector<uint8_t> rowBytes((pic.width + 7) / 8, 0xFF);
      for (int x = 0; x < pic.width; ++x) {
        char c = line[x];
        if (c == '#') {
          rowBytes[x / 8] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
        } else if (c != '.') {
          Fail(file, lineNo, std::string("bad pixel '") + c + "'");
        }
      }
      pic.bytes.insert(pic.bytes.end(), rowBytes.begin(), rowBytes.end());
    } else {
      std::vector<uint8_t> rowBytes((pic.width + 1) / 2, 0xFF);
      for (int x = 0; x < pic.width; ++x) {
        int v = HexValue(line[x]);
        if (v < 0) Fail(file, lineNo, std::string("bad pixel '") + line[x] + "'");
        uint8_t& b = rowBytes[x / 2];
        b = (x % 2 == 0) ? static_cast<uint8_t>((b & 0x0F) | (v << 4))
                         : static_cast<uint8_t>((b & 0xF0) | v);
      }
      pic.bytes.insert(pic.bytes.end(), rowBytes.begin(), rowBytes.end());
    }
    ++row;
  }
  if (!inArt) Fail(file, lineNo, "no art section");
  if (row != pic.height) Fail(file, lineNo, "fewer rows than the height");
  return pic;
}

// Run coding with a mask of the top bits: a header is tag | n, n below 2^(free bits), and
// stands for n + 1 copies of the byte after it; a literal that looks like a header is
// escaped as a header with n = 0.
std::vector<uint8_t> Encode(const std::vector<uint8_t>& raw, uint8_t mask, uint8_t tag) {
  std::vector<uint8_t> out;
  int maxRun = (~mask & 0xFF) + 1;
  size_t i = 0;
  while (i < raw.size()) {
    size_t j = i;
    while (j < raw.size() && raw[j] == raw[i] && static_cast<int>(j - i) < maxRun) ++j;
    size_t length = j - i;
    uint8_t b = raw[i];
    bool looksLikeHeader = (b & mask) == tag;
    if (length >= 3 || looksLikeHeader) {
      out.push_back(static_cast<uint8_t>(tag | (length - 1)));
      out.push_back(b);
    } else {
      for (size_t k = 0; k < length; ++k) out.push_back(b);
    }
    i = j;
  }
  return out;
}

// Decodes as the instrument does, to prove the choice round-trips.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& coded, uint8_t mask, uint8_t tag,
                            size_t n) {
  std::vector<uint8_t> out;
  size_t p = 0;
  while (out.size() < n && p < coded.size()) {
    uint8_t b = coded[p++];
    if ((b & mask) == tag) {
      int count = (b & ~mask & 0xFF) + 1;
      if (p >= coded.size()) break;
      uint8_t v = coded[p++];
      for (int k = 0; k < count; ++k) out.push_back(v);
    } else {
      out.push_back(b);
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: picture_compiler OUT.cpp SOURCE...\n";
    return 2;
  }
  std::vector<Picture> pictures;
  for (int a = 2; a < argc; ++a) {
    Picture pic = ReadPicture(argv[a]);
    for (const Picture& other : pictures) {
      if (other.id == pic.id)
        Fail(pic.source, 0, "picture id " + std::to_string(pic.id) + " given twice");
    }
    pictures.push_back(std::move(pic));
  }
  std::ostringstream cpp;
  cpp << "// Generated by picture_compiler from data/pictures; do not edit.\n"
      << "#include \"gfx/pictures.h\"\n\nnamespace {\n";
  for (const Picture& pic : pictures) {
    std::vector<uint8_t> best;
    uint8_t bestMask = 0xFF, bestTag = 0;
    bool have = false;
    for (int freeBits = 0; freeBits <= 7; ++freeBits) {
      uint8_t mask = static_cast<uint8_t>(0xFF << freeBits);
      for (int tag = 0; tag < 256; ++tag) {
        if ((tag & ~mask & 0xFF) != 0) continue;
        std::vector<uint8_t> coded = Encode(pic.bytes, mask, static_cast<uint8_t>(tag));
        if (!have || coded.size() < best.size()) {
          best = std::move(coded);
          bestMask = mask;
          bestTag = static_cast<uint8_t>(tag);
          have = true;
        }
      }
    }
    if (Decode(best, bestMask, bestTag, pic.bytes.size()) != pic.bytes)
      Fail(pic.source, 0, "internal error: run coding does not round-trip");
    std::vector<uint8_t> data = {static_cast<uint8_t>(pic.width & 0xFF),
                                 static_cast<uint8_t>(pic.width >> 8),
                                 static_cast<uint8_t>(pic.height),
                                 0,
                                 static_cast<uint8_t>(pic.bits),
                                 0,
                                 bestMask,
                                 bestTag};
    data.insert(data.end(), best.begin(), best.end());
    cpp << "// " << pic.width << " x " << pic.height << ", " << pic.bits << " bit, "
        << pic.bytes.size() << " bytes coded to " << best.size() << "\n"
        << "const uint8_t kPicture" << pic.id << "[" << data.size() << "] = {";
    for (size_t k = 0; k < data.size(); ++k) {
      if (k % 20 == 0) cpp << "\n   ";
      cpp << " " << static_cast<int>(data[k]) << ",";
    }
    cpp << "\n};\n";
  }
  cpp << "}  // namespace\n\nconst PictureEntry kPictureTable[] = {\n";
  for (const Picture& pic : pictures) {
    cpp << "    {" << pic.id << ", kPicture" << pic.id << ", sizeof kPicture" << pic.id << "},\n";
  }
  cpp << "    {0, nullptr, 0},\n};\n";
  std::ofstream out(argv[1]);
  out << cpp.str();
  if (!out) {
    std::cerr << argv[1] << ": cannot write\n";
    return 1;
  }
  return 0;
}
