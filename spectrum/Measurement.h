// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

class CSimulation;
struct BoundStates;

// Measurements of the present state, as a lesson shows them: an outcome drawn with the Born
// rule's probability, and the state it leaves behind. The draws come from a seeded generator,
// so that a seed gives the same outcome on every machine.

// Uniform numbers in [0, 1) from a seed: the top 53 bits of the 64-bit Mersenne twister, the
// same sequence wherever the program runs.
class CMeasurementDraws
{
public:
    explicit CMeasurementDraws(std::uint64_t seed) : m_generator(seed) {}
    double Next() { return static_cast<double>(m_generator() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 m_generator;
};

// A position: the grid point drawn with probability |psi_i|^2 / sum |psi|^2, and its x.
struct PositionOutcome
{
    int point = 0;
    double x = 0.0;  // box units
};
PositionOutcome DrawPosition(const CSimulation& simulation, double uniform);

// The width, in grid points, of the packet a position measurement leaves: the standard
// deviation of its |psi|^2.
inline constexpr double kMeasuredWidthPoints = 3.0;
// Starts the simulation again from a packet at rest at the point, kMeasuredWidthPoints wide,
// with the sum |psi|^2 the state had (on a ring the packet wraps round; fixed ends cut it).
void CollapseToPosition(CSimulation& simulation, int point);

// An energy: the level n drawn with probability |<n|psi>|^2 over the levels computed, which
// must hold all but a little of the state (captured: the share they hold).
struct EnergyOutcome
{
    int level = 0;
    double energy = 0.0;    // energy units
    double captured = 0.0;  // sum over the levels of |<n|psi>|^2 / sum |psi|^2
};
EnergyOutcome DrawEnergy(const CSimulation& simulation, const BoundStates& levels, double uniform);
// The least share of the state the levels must hold for an energy measurement.
inline constexpr double kMeasuredShare = 0.999;
// Why an energy drawn so was no measurement (its levels held less than kMeasuredShare of the
// state), in the words of tavon-batch's message; none when it was.
std::optional<std::string> UnmeasuredEnergyProblem(const EnergyOutcome& outcome);

// The measurements as a whole: the draw, then the state it leaves. An energy is drawn from the
// lowest levels with their states, twice as many each time (from 16) until they hold
// kMeasuredShare of the state or mostLevels are reached; when they hold less, nothing changes
// (the outcome's captured says so). Both throw as ComputeBoundStates and the set-up do.
PositionOutcome MeasurePosition(CSimulation& simulation, double uniform);
EnergyOutcome MeasureEnergy(CSimulation& simulation, int mostLevels, double uniform);
// Starts the simulation again from the level's stationary state, with the sum |psi|^2 the
// state had. The levels must hold its state.
void CollapseToLevel(CSimulation& simulation, const BoundStates& levels, int level);
