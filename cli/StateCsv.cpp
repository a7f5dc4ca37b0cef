// SPDX-License-Identifier: GPL-3.0-or-later
#include "StateCsv.h"

#include "sim/Simulation.h"
#include "sim/Units.h"

#include <charconv>

namespace {

char* AppendNumber(char* out, char* end, double value)
{
    return std::to_chars(out, end, value).ptr;
}

}  // namespace


void WriteStateCsv(std::ostream& out, const CSimulation& simulation)
{
    out << "i,x,re,im,density,potential\n";
    char row[192];
    char* const end = row + sizeof row;
    for (int i = 0; i < simulation.Points(); ++i) {
        const Amplitude& a = simulation.Psi()[i];
        char* p = std::to_chars(row, end, i).ptr;
        for (const double value :
             {i * simulation.Dx(), a.re, a.im, a.re * a.re + a.im * a.im,
              simulation.Potential()[i] / kEnergyUnit}) {
            *p++ = ',';
            p = AppendNumber(p, end, value);
        }
        *p++ = '\n';
        out.write(row, p - row);
    }
}
