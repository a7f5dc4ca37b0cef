// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/UnitScale.h"

#include <ostream>

class CSimulation;
struct BoundStates;

// The header "n,energy" and one row per level, n from 0, energies in energy units (in
// physical units "n,energy_eV").
void WriteLevelsCsv(std::ostream& out, const BoundStates& levels, int count,
                    const UnitScale& units = {});

// The header "i,x,psi_0,...,psi_(count-1)" and one row per grid point (x_nm in physical
// units; the states keep sum psi^2 = 1).
void WriteStatesCsv(std::ostream& out, const CSimulation& simulation, const BoundStates& levels,
                    int count, const UnitScale& units = {});
