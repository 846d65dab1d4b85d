// b.h: a kernel header over the drawing one; with a.h the two make a circle.
#pragma once

#include "gfx/a.h"
