// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/SchemeTable.h"

#include <span>
#include <string>

// The program's schemes, one row each; the first, the leapfrog, is the default.
std::span<const Scheme> ProgramSchemes();
// The scheme's label in the user's language for the status line and the teaching caption;
// empty for the default scheme (whose pictures and texts stay as they always were) and for a
// scheme the program's table does not have.
std::string SchemeCaption(const CPropagator& propagator);
