// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeachingLevels.h"

#include "sim/Simulation.h"
#include "spectrum/BoundStates.h"

#include <algorithm>
#include <cmath>

std::vector<LevelMark> FindTeachingLevels(const CSimulation& simulation, double meanEnergy)
{
    std::vector<LevelMark> levels;
    const int available = LevelCount(simulation);
    if (available < 1)
        return levels;
    const bool large = simulation.Points() > 20000;
    const int lowest = std::min(available, large ? 10 : 40);
    const int nearby = std::min(available, large ? 10 : 24);
    const double wall = WallEnergy(simulation);
    const auto add = [&](int from, int count) {
        const std::vector<double> energies = LevelEnergies(simulation, from, count);
        for (int k = 0; k < count; ++k)
            levels.push_back({from + k, energies[static_cast<std::size_t>(k)],
                              energies[static_cast<std::size_t>(k)] < wall});
    };
    try {
        // Without a finite mean energy the window falls to the bottom, and only the lowest levels
        // are marked.
        const int below = std::isfinite(meanEnergy) ? LevelsBelow(simulation, meanEnergy) : 0;
        // About half the window lies below the mean energy. The upper bound cannot be negative, as
        // nearby is at most available.
        const int first = std::clamp(below - nearby / 2, 0, available - nearby);
        // Overlapping or touching runs are joined, so no level is listed twice. On a small grid
        // with 1000 levels, 30 below the mean give levels 0 to 41 in one run; 100 below give 0 to
        // 39 and 88 to 111.
        if (first <= lowest) {
            add(0, std::max(lowest, first + nearby));
        } else {
            add(0, lowest);
            add(first, nearby);
        }
    } catch (const LevelsUnavailable&) {
        levels.clear();  // a potential without levels: none drawn
    }
    return levels;
}
