// host_message.cpp: translating and filling the hosts' message templates; leans on the
// current host's translation, if there is a host.
#include "host/host_message.h"

#include "host/host.h"

std::string HostMessage(const char* context, const char* text,
                        std::initializer_list<std::string> args) {
  const std::string pattern = HasHost() ? CurrentHost().TranslateMessage(context, text) : text;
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
