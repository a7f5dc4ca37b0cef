// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <vector>

class CSimulation;

// The lowest levels and stationary states of the grid's own Hamiltonian, H = -D2/dx^2 + V on
// the points a step updates (fixed ends: the interior, the walls held at zero; periodic ends:
// the whole ring), so that a stationary state of the program stands still in the program.
//
// In a box every level is discrete. A level is bound in the potential's own sense when it lies
// below the potential at both walls: if the walls were taken away, it would stay in the box;
// levels at or above that value belong to the box, not to the potential.
struct BoundStates
{
    std::vector<double> schemeEnergies;  // ascending, in the units of H (1/length^2)
    std::vector<double> energies;        // the same in energy units
    // One per level, J samples (the walls' zeros included), sum psi^2 = 1, the largest sample
    // positive; empty when only the energies were asked for.
    std::vector<std::vector<double>> states;
    double wallEnergy = 0.0;  // the lower of V at the two ends, energy units

    int Count() const { return static_cast<int>(schemeEnergies.size()); }
    bool IsBound(int level) const { return energies[static_cast<std::size_t>(level)] < wallEnergy; }
};

// The number of levels the grid has: the points a step updates.
int LevelCount(const CSimulation& simulation);

// What the levels may cost. The work of N levels of J points grows as N J (100 + N): a
// bisection of about a hundred Sturm counts for each, and the states of close levels made
// orthogonal to each other; twice that on the ring. At most kMostLevelWork of it (about ten
// seconds here), and states of at most kMostStateSamples samples in all (160 MB): all levels of
// J = 400, 400 of J = 5000, 61 of J = 100000 at fixed ends.
inline constexpr double kMostLevelWork = 1e9;  // written out in tavon-batch's message
inline constexpr double kMostStateSamples = 2e7;
// The most levels of this grid within those limits, with or without their states.
int MostLevelsWithinLimits(const CSimulation& simulation, bool withStates);

// The energies (energy units) of the levels first ... first + count - 1 (n from 0), without
// their states, by bisection on Sturm counts (O(J) each): to draw many levels. The range must
// lie within the grid's levels.
std::vector<double> LevelEnergies(const CSimulation& simulation, int first, int count);
// How many levels lie below the energy (energy units).
int LevelsBelow(const CSimulation& simulation, double energy);
// The lower of V at the two ends (energy units): levels below it are bound by the potential.
double WallEnergy(const CSimulation& simulation);

// Why the levels of a set-up cannot be given: a potential that is not finite, or a level that
// cannot be had to the program's accuracy.
class LevelsUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The lowest count levels (1 <= count <= LevelCount), with their states if asked. Fixed ends
// by LAPACK's dstevr on the tridiagonal H; periodic ends, whose H is cyclic, and fixed ends
// under a potential a million times the kinetic part, by bisection on Sturm counts and inverse
// iteration with H as a band (LAPACK's dgbtrf). The levels given are the states' Rayleigh
// quotients, each checked against H. Throws std::invalid_argument for a count out of range,
// std::bad_alloc, LevelsUnavailable, and std::runtime_error when LAPACK fails.
BoundStates ComputeBoundStates(const CSimulation& simulation, int count, bool withStates = true);
