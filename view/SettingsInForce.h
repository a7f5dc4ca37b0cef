// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Experiment.h"

#include <QStringList>

// What is in force for the lesson on screen beyond a plain run of its potential, for the
// status line: the scheme when it is not the leapfrog, the initial state, the packet's energy,
// width and direction when they are not the standard packet's, the absorbing edges, the exact
// first step, and the speed when the run is shown at one (a multiple of the normal speed).
// Empty for a plain run, so that its status line is the original's.
QStringList SettingsInForce(const Experiment& experiment, const QString& schemeLabel, double speed);
