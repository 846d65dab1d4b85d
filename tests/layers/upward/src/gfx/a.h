// a.h: a drawing header that includes the kernel above it, so the graph check must refuse it.
#pragma once

#include "kernel/b.h"
