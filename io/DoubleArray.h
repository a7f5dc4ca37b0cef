// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DoubleBuffer.h"

// The values of a potential file, in the order in which they were read.
class CDoubleArray : public CDoubleBuffer
{
public:
    CDoubleArray(int capacity, int growBy);
    ~CDoubleArray() override;

    void Add(double value);
    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    // Unchecked: index lies in 0 ... GetCount() - 1.
    double& ElementAt(int index) { return m_pData[index]; }
    const double* GetData() const { return m_pData.get(); }

private:
    int m_nCount;
};
