// host_message.h: the words of the messages the hosts show (the movie and memory file),
// translated by the current host (the window) and kept in English by the runner; leans on host.
#pragma once

#include <initializer_list>
#include <string>

// A context and a template for HostMessage, marked for the window's translators (the
// lupdate step collects them): an English template whose %1, %2 ... the arguments fill.
#define TRELAN_MESSAGE(context, text) context, text

// The template in the current host's language (English without a host), with %1 to %9
// replaced by the arguments in turn.
std::string HostMessage(const char* context, const char* text,
                        std::initializer_list<std::string> args = {});
