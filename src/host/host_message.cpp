// host_message.cpp: translating and filling the hosts' message templates; leans on the
// translator the window installs, if any.
#include "host/host_message.h"

namespace {

HostMessageTranslator g_translator = nullptr;

}  // namespace

void SetHostMessageTranslator(HostMessageTranslator translator) {
  g_translator = translator;
}

std::string HostMessage(const char* context, const char* text,
                        std::initializer_list<std::string> args) {
  const std::string pattern = g_translator != nullptr ? g_translator(context, text) : text;
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const size_t n = size_t(pattern[i + 1] - '1');
      if (n < args.size()) {
        out += *(args.begin() + n);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}
