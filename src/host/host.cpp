// host.cpp: the one host the device services talk to, chosen by the program's start.
// Leans on host.h only.
#include "host/host.h"

#include <cstdio>
#include <cstdlib>

namespace {
Host* g_host = nullptr;
}

void SetHost(Host* host) {
  g_host = host;
}
bool HasHost() {
  return g_host != nullptr;
}

Host& CurrentHost() {
  if (g_host == nullptr) {
    std::fprintf(stderr, "trelan-demo: no host installed\n");
    std::abort();
  }
  return *g_host;
}
