// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Experiment.h"

#include <QStringList>

// What is in force for the lesson on screen beyond a plain run of its potential, for the
// status line, unless the window shows it elsewhere: the scheme when it is not the leapfrog
// and the absorbing edges (the teaching view's caption and bands show them), the initial
// state, the packet's energy, width and direction when they are not the standard packet's,
// and the exact first step. (The lesson bar shows the speed.) Empty for a plain run, so that
// its status line is the original's, and short enough for the default window.
QStringList SettingsInForce(const Experiment& experiment, const QString& schemeLabel,
                            bool teachingView);
