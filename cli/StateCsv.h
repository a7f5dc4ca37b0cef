// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>

class CSimulation;

// The shortest text that reads back to the same double, with a decimal point whatever the
// locale ("0.25", "1e-10", "320356", "inf", "nan").
std::string FormatRoundTrip(double value);

// Writes the header "i,x,re,im,density,potential" and one row per grid point of the
// current wave function; the potential in energy units.
void WriteStateCsv(std::ostream& out, const CSimulation& simulation);
