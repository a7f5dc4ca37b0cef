// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/NumberGrammar.h"  // FormatRoundTrip, which the tables' writers share

#include "sim/UnitScale.h"

#include <ostream>
#include <string>

class CSimulation;

// Writes the header "i,x,re,im,density,potential" and one row per grid point of the
// current wave function; the potential in energy units. In physical units x and the potential
// are named x_nm and potential_eV, the box units' values times the scale's factors.
void WriteStateCsv(std::ostream& out, const CSimulation& simulation, const UnitScale& units = {});
