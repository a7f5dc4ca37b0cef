// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiaolgOscy.h"

// Starts the oscillator preset at strength 10, written through m_dK, a reference to m_dStrength.
CDiaolgOscy::CDiaolgOscy(QWidget* parent) : CPresetDialog(PresetKind::Oscillator, parent)
{
    m_dK = 10.0;
}
