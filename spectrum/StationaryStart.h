// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/InitialState.h"

#include <optional>
#include <string>

class CSimulation;
struct BoundStates;

// Starts a set-up simulation again from the grid's stationary state n, from the
// superposition (psi_n + psi_m)/sqrt 2, or from the normalised sum of c_k psi_k of a weighted
// superposition, instead of its packet, with as much probability as the packet had. Both of the leapfrog's first levels are given exactly: a state of energy E is
// multiplied by c = sqrt(1 - (dt E)^2) - i dt E at every step, the root of the scheme's own
// c^2 = 1 - 2 i dt E c of modulus 1, so a stationary state keeps |psi|^2 as it is and nothing
// else is excited. The states come from levels, which must hold them.
void StartFromStates(CSimulation& simulation, const InitialState& initial,
                     const BoundStates& levels);

// Computes the levels the start needs and starts from them; nothing for the packet.
void StartFromInitialState(CSimulation& simulation, const InitialState& initial);
