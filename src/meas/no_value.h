// no_value.h: the measurement code's name for the no-value markers, which live in the base
// layer so that number formatting below the measurements can use them. Leans on base.
#pragma once

#include "base/no_value.h"
