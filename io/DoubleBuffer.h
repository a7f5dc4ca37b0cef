// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

// A heap buffer of doubles that grows by a fixed step.
class CDoubleBuffer
{
public:
    CDoubleBuffer(int capacity, int growBy);
    virtual ~CDoubleBuffer();
    CDoubleBuffer(const CDoubleBuffer&) = delete;
    CDoubleBuffer& operator=(const CDoubleBuffer&) = delete;

    // Enlarges the buffer by m_nGrowBy doubles, keeping its contents.
    void Grow();
    // Enlarges the buffer to hold at least capacity doubles in one step, keeping its contents.
    void Reserve(int capacity);

protected:
    std::unique_ptr<double[]> m_pData;
    int m_nCapacity;
    int m_nGrowBy;
};
