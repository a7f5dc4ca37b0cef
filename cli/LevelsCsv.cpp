// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelsCsv.h"

#include "StateCsv.h"

#include "sim/Simulation.h"
#include "spectrum/BoundStates.h"

// Rows are read by index without a bounds check, so count must not exceed the number of energies;
// with count 0 only the header is written.
void WriteLevelsCsv(std::ostream& out, const BoundStates& levels, int count,
                    const UnitScale& units)
{
    out << "n,energy" << units.EnergySuffix() << '\n';
    for (int n = 0; n < count; ++n)
        out << n << ','
            << FormatRoundTrip(levels.energies[static_cast<std::size_t>(n)] * units.EnergyFactor())
            << '\n';
}

void WriteStatesCsv(std::ostream& out, const CSimulation& simulation, const BoundStates& levels,
                    int count, const UnitScale& units)
{
    out << "i,x" << units.LengthSuffix();
    for (int n = 0; n < count; ++n)
        out << ",psi_" << n;
    out << '\n';
    for (int i = 0; i < simulation.Points(); ++i) {
        // Each position is computed afresh from i, so rounding does not build up down the column;
        // row 0 is at x = 0.
        out << i << ',' << FormatRoundTrip(i * simulation.Dx() * units.LengthFactor());
        // Runs over the same n as the header's loop, so every row has 2 + count fields.
        for (int n = 0; n < count; ++n)
            out << ','
                << FormatRoundTrip(
                       levels.states[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)]);
        out << '\n';
    }
}
