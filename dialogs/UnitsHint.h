// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/UnitScale.h"

#include <QString>

// The dialogs take their values in the box's units; in physical units their help adds what
// those units are for the electron shown: a line with the energy, the length and the time.
// Empty in box units.
QString UnitsHint(const UnitScale& units);

// A dialog's help followed by the hint, when there is one.
QString WithUnitsHint(const QString& help, const QString& hint);
