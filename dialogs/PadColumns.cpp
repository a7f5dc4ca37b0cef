// SPDX-License-Identifier: GPL-3.0-or-later
#include "PadColumns.h"

#include <algorithm>

// Keeps one height per pixel column and reads the curve back as a potential at grid points.
void CPadColumns::Resize(int cx, int cy)
{
    m_cxPad = cx;
    m_cyPad = cy;
    m_pColumnY.assign(static_cast<std::size_t>(std::max(cx, 0)), cy / 2 - 2);
}

double CPadColumns::SamplePotential(int i, int J) const
{
    // With 400 columns and J = 300, point 150 reads column 200. Point J itself would read column
    // 400, one past the end, so i must stay below J.
    const int column = static_cast<int>(static_cast<double>(m_cxPad) * i / J);
    // On a pad 200 high, y = 50 gives (100 - 50) / 50 = 1.
    return static_cast<double>(m_cyPad / 2 - (*this)[column]) / static_cast<double>(m_cyPad / 4);
}
