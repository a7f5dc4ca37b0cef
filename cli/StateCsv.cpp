// SPDX-License-Identifier: GPL-3.0-or-later
#include "StateCsv.h"

#include "io/DoubleText.h"
#include "sim/Simulation.h"
#include "sim/Units.h"

#include <charconv>

namespace {

// Writes the wave function as CSV, building each row in a fixed buffer on the stack and handing it
// to the stream in one write, without formatting numbers through the stream.
char* AppendNumber(char* out, char* end, double value)
{
    return ShortestDecimal(out, end, value);
}

}  // namespace

void WriteStateCsv(std::ostream& out, const CSimulation& simulation, const UnitScale& units)
{
    out << "i,x" << units.LengthSuffix() << ",re,im,density,potential" << units.EnergySuffix()
        << '\n';
    const double length = units.LengthFactor();
    const double energy = units.EnergyFactor();
    char row[192];
    char* const end = row + sizeof row;
    for (int i = 0; i < simulation.Points(); ++i) {
        const Amplitude& a = simulation.Psi()[i];
        char* p = std::to_chars(row, end, i).ptr;
        // The order must match the header's. The potential is divided by kEnergyUnit before the
        // output factor applies; re = im = 0.5 gives density 0.5.
        for (const double value :
             {i * simulation.Dx() * length, a.re, a.im, a.re * a.re + a.im * a.im,
              simulation.Potential()[i] / kEnergyUnit * energy}) {
            *p++ = ',';
            p = AppendNumber(p, end, value);
        }
        *p++ = '\n';
        out.write(row, p - row);
    }
}
