// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModeWaveNumbers.h"

#include <numbers>

// Lists the wave numbers by mode index, one branch per boundary kind, and squares that same list
// in place, so both results share one order.
std::vector<double> ModeWaveNumbers(const Lattice& lattice)
{
    std::vector<double> k;
    if (lattice.Periodic()) {
        for (int m = 0; m < lattice.points; ++m) {
            // With 8 points, m = 4 stays 4 and m = 5 becomes -3.
            const int q = m <= lattice.points / 2 ? m : m - lattice.points;
            k.push_back(2.0 * std::numbers::pi * static_cast<double>(q));
        }
    } else {
        const double length = static_cast<double>(lattice.points - 1) * lattice.dx;
        // With 5 points m runs from 1 to 3; with 2 the list is empty.
        for (int m = 1; m <= lattice.points - 2; ++m)
            k.push_back(std::numbers::pi * static_cast<double>(m) / length);
    }
    return k;
}

std::vector<double> ModeSquaredWaveNumbers(const Lattice& lattice)
{
    std::vector<double> k2 = ModeWaveNumbers(lattice);
    for (double& k : k2)
        k = k * k;
    return k2;
}
