// SPDX-License-Identifier: GPL-3.0-or-later
#include "Measurement.h"

#include "io/NumberGrammar.h"

#include "BoundStates.h"
#include "StationaryStart.h"

#include "sim/Boundary.h"
#include "sim/Simulation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Draws a position or an energy from the present wave function and replaces that function by the
// state the outcome leaves. Each draw turns one uniform number into an index through DrawIndex,
// weighted by densities or by squared overlaps with the levels. The Measure functions draw first
// and collapse afterwards, because the collapse overwrites the psi that the draw reads.
double Density(const Amplitude& psi)
{
    return psi.re * psi.re + psi.im * psi.im;
}

double SumOfSquares(const CSimulation& simulation)
{
    double sum = 0.0;
    for (int i = 0; i < simulation.Points(); ++i)
        sum += Density(simulation.Psi()[i]);
    return sum;
}

// The index whose cumulative weight first exceeds uniform times the total: the draw of a
// discrete distribution by its inverse.
template <class Weight>
int DrawIndex(int count, double total, double uniform, Weight weight)
{
    // Weights 0, 1, 3 with uniform 0.5 give the target 2: the sum passes it at index 2, which is
    // drawn.
    const double target = uniform * total;
    double cumulative = 0.0;
    int last = 0;
    for (int i = 0; i < count; ++i) {
        const double w = weight(i);
        // Written so that a NaN is skipped as well as a zero; thus neither can be drawn, even when
        // uniform is 0 or the fallback below is used.
        if (!(w > 0.0))
            continue;
        cumulative += w;
        last = i;
        if (cumulative > target)
            return i;
    }
    return last;  // rounding left the target at the very end
}

}  // namespace

PositionOutcome DrawPosition(const CSimulation& simulation, double uniform)
{
    const Amplitude* psi = simulation.Psi();
    const int point = DrawIndex(simulation.Points(), SumOfSquares(simulation), uniform,
                                [psi](int i) { return Density(psi[i]); });
    return {point, point * simulation.Dx()};
}

void CollapseToPosition(CSimulation& simulation, int point)
{
    const int points = simulation.Points();
    // Taken before StartFrom replaces psi, to carry the old sum over to the packet.
    const double total = SumOfSquares(simulation);
    // With a width of 3 this is 36: the amplitude exp(-d^2/36) squares to exp(-d^2/18), a Gaussian
    // of standard deviation 3.
    const double spread = 4.0 * kMeasuredWidthPoints * kMeasuredWidthPoints;  // in points^2
    std::vector<Amplitude> packet(static_cast<std::size_t>(points));
    double sum = 0.0;
    for (int i = 0; i < points; ++i) {
        double distance = std::abs(i - point);
        // The shorter way round: on a ring of 100, points 2 and 99 are 3 apart, not 97.
        if (simulation.Boundary() == BoundaryPeriodic)
            distance = std::fmin(distance, points - distance);
        packet[static_cast<std::size_t>(i)].re = std::exp(-distance * distance / spread);
        sum += Density(packet[static_cast<std::size_t>(i)]);
    }
    if (simulation.Boundary() == BoundaryFixed) {
        // The walls' share leaves the sum before they are zeroed, so the scale below counts only
        // the samples kept.
        sum -= Density(packet.front()) + Density(packet.back());
        packet.front() = packet.back() = Amplitude{0.0, 0.0};
    }
    const double scale = std::sqrt(total / sum);
    for (Amplitude& a : packet)
        a.re *= scale;
    simulation.StartFrom(packet.data());
}

EnergyOutcome DrawEnergy(const CSimulation& simulation, const BoundStates& levels, double uniform)
{
    const Amplitude* psi = simulation.Psi();
    std::vector<double> probabilities(levels.states.size());
    double captured = 0.0;
    for (std::size_t n = 0; n < levels.states.size(); ++n) {
        double re = 0.0;
        double im = 0.0;
        for (int i = 0; i < simulation.Points(); ++i) {
            // The states are real, so the real and imaginary parts of psi project separately; as
            // each state has sum psi^2 = 1, the squares need no further division.
            re += levels.states[n][static_cast<std::size_t>(i)] * psi[i].re;
            im += levels.states[n][static_cast<std::size_t>(i)] * psi[i].im;
        }
        probabilities[n] = re * re + im * im;
        captured += probabilities[n];
    }
    // Drawn relative to what the levels hold, not the whole state, so a small captured share
    // distorts the probabilities.
    const int level = DrawIndex(static_cast<int>(probabilities.size()), captured, uniform,
                                [&](int n) { return probabilities[static_cast<std::size_t>(n)]; });
    return {level, levels.energies[static_cast<std::size_t>(level)],
            captured / SumOfSquares(simulation)};
}

void CollapseToLevel(CSimulation& simulation, const BoundStates& levels, int level)
{
    StartFromStates(simulation, InitialState(InitialState::Kind::State, level), levels);
}

PositionOutcome MeasurePosition(CSimulation& simulation, double uniform)
{
    const PositionOutcome outcome = DrawPosition(simulation, uniform);
    CollapseToPosition(simulation, outcome.point);
    return outcome;
}

EnergyOutcome MeasureEnergy(CSimulation& simulation, int mostLevels, double uniform)
{
    BoundStates levels;
    EnergyOutcome outcome;
    // With mostLevels = 100 the counts run 16, 32, 64, 100. Each pass computes its levels anew and
    // draws again with the same uniform number, so only the last draw counts.
    for (int count = std::min(16, mostLevels);; count = std::min(2 * count, mostLevels)) {
        levels = ComputeBoundStates(simulation, count, true);
        outcome = DrawEnergy(simulation, levels, uniform);
        if (outcome.captured >= kMeasuredShare || count == mostLevels)
            break;
    }
    // The outcome's level indexes the levels of that last pass, which are still held here.
    if (outcome.captured >= kMeasuredShare)
        CollapseToLevel(simulation, levels, outcome.level);
    return outcome;
}

std::optional<std::string> UnmeasuredEnergyProblem(const EnergyOutcome& outcome)
{
    // The same test as in MeasureEnergy, so a message appears exactly when the state was left
    // unchanged; a NaN share fails it too.
    if (outcome.captured >= kMeasuredShare)
        return std::nullopt;
    return "the energy cannot be measured: the levels this grid computes hold only " +
           FormatRoundTrip(outcome.captured) + " of the state (at least " +
           FormatRoundTrip(kMeasuredShare) + " is needed)";
}
