// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// The curve drawn on the pad: one height per pixel column, as a y pixel (0 = top). It is the
// pad's data, kept apart from the pad's window, so that the curve can be sampled after the
// window is gone.
class CPadColumns
{
public:
    // A new flat curve for a pad of cx x cy pixels, two pixels above the zero line.
    void Resize(int cx, int cy);

    // The drawn potential at grid point i of J, in energy units: 0 on the zero line
    // (half the height), 1 on the mean-energy line (a quarter of the height from the top).
    double SamplePotential(int i, int J) const;

    int Width() const { return m_cxPad; }
    int Height() const { return m_cyPad; }
    int& operator[](int column) { return m_pColumnY[static_cast<std::size_t>(column)]; }
    int operator[](int column) const { return m_pColumnY[static_cast<std::size_t>(column)]; }
    const std::vector<int>& Columns() const { return m_pColumnY; }

private:
    int m_cxPad = 0;
    int m_cyPad = 0;
    std::vector<int> m_pColumnY;
};
