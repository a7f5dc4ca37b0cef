// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One complex sample of the wave function on the grid.
struct Amplitude
{
    double re;
    double im;
};
