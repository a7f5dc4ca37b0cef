// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Boundary codes, as stored in the view and in every potential dialog.
inline constexpr int BoundaryFixed = 0;     // psi = 0 at both walls ("Stale")
inline constexpr int BoundaryPeriodic = 1;  // last point neighbours the first ("Borna Karmana")
