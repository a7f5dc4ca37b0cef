// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The top of the |psi|^2 axis of the teaching view: the largest density seen since the
// set-up, with a tenth to spare, rounded up to 1, 2 or 5 times a power of ten. No peak is cut
// off, and the scale only grows within a set-up, so the picture does not pump as peaks come
// and go.
class CDensityScale
{
public:
    // A new set-up: the scale starts again.
    void Reset() { m_dTop = 0.0; }
    // Takes the present largest density into account; returns the axis's top.
    double Observe(double largestDensity);
    // The same for a scale that follows the present peak: it grows at once as Observe does,
    // and as peaks go it shrinks by at most kFollowingShrink a picture towards the present
    // peak's top, so that a reflected or spread packet is drawn large again, without pumping.
    double Follow(double largestDensity);
    static constexpr double kFollowingShrink = 0.05;
    double Top() const { return m_dTop > 0.0 ? m_dTop : 1.0; }

private:
    double m_dTop = 0.0;
};

// The smallest of 1, 2 and 5 times a power of ten that is at least value (value > 0 and
// finite; 1 otherwise), and at most the largest double: always finite.
double NiceCeiling(double value);
