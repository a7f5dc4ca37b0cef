// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>

#include <vector>

class CSimulation;

// An axis of the teaching view: a value range mapped onto a vertical pixel range, with round
// ticks. Bounded for any input: a range that is not finite, empty or reversed becomes 0 to 1,
// the pixels stay within a few heights of the plot, and there are never more than a few dozen
// ticks, whatever a diverged run puts on it.
struct Axis
{
    double low = 0.0;
    double high = 1.0;
    double top = 0.0;     // pixel of high
    double bottom = 0.0;  // pixel of low
    // A logarithmic axis: so many decades below high, low unused; 0: a linear axis.
    int decades = 0;

    // low and high made usable: finite, and high above low.
    Axis Sane() const;
    double Y(double value) const;
    // Round values from low to high; on a logarithmic axis the powers of ten in its decades.
    std::vector<double> Ticks() const;
};

// V and <E> in energy units, with zero always shown and a tenth to spare above (and below,
// for negative values): the finite values of the potential and a finite mean energy.
Axis EnergyAxis(const CSimulation& simulation, double meanEnergy, const QRectF& area);
