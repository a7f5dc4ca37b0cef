// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TeachingScene.h"

#include <vector>

class CSimulation;

// The levels the teaching view marks on its energy axis and across the well: the lowest of the
// grid and those about the mean energy <E> of the state (energy units), found once a set-up.
// Fewer on the largest grids, where each costs a bisection over the grid; more than fit, as the
// drawing keeps those that stand apart. None for a potential without levels. It reads only the
// grid and its potential, so that it may run beside the steps on a set-up of its own.
std::vector<LevelMark> FindTeachingLevels(const CSimulation& simulation, double meanEnergy);
