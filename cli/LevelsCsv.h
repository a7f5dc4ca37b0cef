// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

class CSimulation;
struct BoundStates;

// The header "n,energy" and one row per level, n from 0, energies in energy units.
void WriteLevelsCsv(std::ostream& out, const BoundStates& levels, int count);

// The header "i,x,psi_0,...,psi_(count-1)" and one row per grid point.
void WriteStatesCsv(std::ostream& out, const CSimulation& simulation, const BoundStates& levels,
                    int count);
