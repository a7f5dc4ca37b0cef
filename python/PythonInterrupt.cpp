// SPDX-License-Identifier: GPL-3.0-or-later
#include "PythonInterrupt.h"

#include <pybind11/pybind11.h>

// Polls Python's signals on the owner's thread and keeps the first stop for all threads.
bool CPythonInterrupt::Requested()
{
    if (!m_requested && std::this_thread::get_id() == m_owner) {
        const pybind11::gil_scoped_acquire gil;
        if (PyErr_CheckSignals() != 0)
            m_requested = true;
    }
    return m_requested;
}
