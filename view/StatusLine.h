// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Observables.h"
#include "sim/UnitScale.h"

#include <QString>
#include <QStringList>

// What the status line warns of.
struct StatusWarnings
{
    bool unstable = false;     // the time step lies above the stability bound
    bool diverged = false;     // the wave function is no longer finite
    double kdx = 0.0;          // |k| dx: above 0.5 the grid is too coarse for the packet
    double inLayers = 0.0;     // the start's share inside the absorbing layers
    double layerReflection = 0.0;  // the layers' own reflection of the packet (SetUpWarnings)
    double stepPhase = 0.0;    // the split-operator's phase a step (SetUpWarnings)
};

// The status line: time and step count since the set-up, the two halves' shares, the total
// relative to its value at the set-up, <x> and <E>, then the warnings. Once the absorbing
// layers hold all but kLeftBetweenLayers of the start total, the shares and means of what
// is left say nothing: the line says that the packet has left, with T and R.
// The settings in force (SettingsInForce.h), when there are any, lead the line. In physical
// units t, <x> and <E> are shown in fs, nm and eV.
QString FormatStatusLine(const Observables& observables, double startTotal,
                         const StatusWarnings& warnings, const QStringList& settings = {},
                         const UnitScale& units = {});
// A number of so many significant digits, the point whatever the locale: in physical units
// the value times factor followed by the unit's name, in box units the value alone.
QString NumberInUnits(double value, double factor, const char* unit, const UnitScale& units,
                      int digits);
// Whether the line ends with a warning, which stays when the line is shortened.
bool HasStatusAlert(const StatusWarnings& warnings);
