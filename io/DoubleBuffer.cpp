// SPDX-License-Identifier: GPL-3.0-or-later
#include "DoubleBuffer.h"

#include <algorithm>

// Owns a block of doubles and enlarges it by moving the contents to a bigger one. Grow goes
// through Reserve, which ignores a request within the present capacity, so the buffer never
// shrinks; growBy must be at least 1 for Grow to gain room.
CDoubleBuffer::CDoubleBuffer(int capacity, int growBy)
    : m_pData(new double[static_cast<std::size_t>(capacity)]),
      m_nCapacity(capacity),
      m_nGrowBy(growBy)
{
}

CDoubleBuffer::~CDoubleBuffer() = default;

void CDoubleBuffer::Grow()
{
    Reserve(m_nCapacity + m_nGrowBy);
}

void CDoubleBuffer::Reserve(int capacity)
{
    if (capacity <= m_nCapacity)
        return;
    // The old block is released only after the copy, so a failed allocation leaves the buffer as
    // it was. Pointers into the old block are invalid afterwards.
    std::unique_ptr<double[]> data(new double[static_cast<std::size_t>(capacity)]);
    // Copies the whole old capacity, because this class does not know how many slots are in use.
    std::copy_n(m_pData.get(), m_nCapacity, data.get());
    m_pData = std::move(data);
    m_nCapacity = capacity;
}
