// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a document's Serialize is asked to do: store itself into its file, or load itself.
// The program's document holds nothing, so no device is handed over.
class CArchive
{
public:
    enum Mode { load, store };

    explicit CArchive(Mode mode) : m_mode(mode) {}

    bool IsStoring() const { return m_mode == store; }

private:
    Mode m_mode;
};
