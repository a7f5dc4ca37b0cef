// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/SchemeTable.h"

#include <span>

// The program's schemes, one row each; the first, the leapfrog, is the default.
std::span<const Scheme> ProgramSchemes();
