// SPDX-License-Identifier: GPL-3.0-or-later
#include "DoubleArray.h"

// Appends values to the inherited buffer and calls Grow when it is full; the first m_nCount slots
// hold values.
CDoubleArray::CDoubleArray(int capacity, int growBy)
    : CDoubleBuffer(capacity, growBy),
      m_nCount(0)
{
}

CDoubleArray::~CDoubleArray() = default;

void CDoubleArray::Add(double value)
{
    if (m_nCount >= m_nCapacity)
        Grow();
    m_pData[m_nCount] = value;
    ++m_nCount;
}
