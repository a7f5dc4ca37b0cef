// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelsCsv.h"

#include "StateCsv.h"

#include "sim/Simulation.h"
#include "spectrum/BoundStates.h"

void WriteLevelsCsv(std::ostream& out, const BoundStates& levels, int count)
{
    out << "n,energy\n";
    for (int n = 0; n < count; ++n)
        out << n << ',' << FormatRoundTrip(levels.energies[static_cast<std::size_t>(n)]) << '\n';
}

void WriteStatesCsv(std::ostream& out, const CSimulation& simulation, const BoundStates& levels,
                    int count)
{
    out << "i,x";
    for (int n = 0; n < count; ++n)
        out << ",psi_" << n;
    out << '\n';
    for (int i = 0; i < simulation.Points(); ++i) {
        out << i << ',' << FormatRoundTrip(i * simulation.Dx());
        for (int n = 0; n < count; ++n)
            out << ','
                << FormatRoundTrip(
                       levels.states[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)]);
        out << '\n';
    }
}
