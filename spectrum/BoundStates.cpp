// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoundStates.h"

#include "sim/Boundary.h"
#include "sim/Hamiltonian.h"
#include "sim/Simulation.h"
#include "sim/SturmCount.h"
#include "sim/Units.h"

#include "HamiltonianBand.h"
#include "SpectralLevels.h"

#ifndef TAVON_WITHOUT_LAPACK
#include <lapacke.h>
#endif

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using Vector = std::vector<double>;

// The most samples of states made only to refine the levels asked for alone.
constexpr double kStatesForRefinement = kMostStateSamples;

// Sign and scale that make a state the same on every machine: sum psi^2 = 1, and the first of
// the largest samples positive.
void Normalise(Vector& state)
{
    double sum = 0.0;
    for (const double value : state)
        sum += value * value;
    const auto largest = std::max_element(
        state.begin(), state.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
    const double scale = (*largest < 0.0 ? -1.0 : 1.0) / std::sqrt(sum);
    for (double& value : state)
        value *= scale;
}

#ifndef TAVON_WITHOUT_LAPACK
void Check(lapack_int info, const char* routine)
{
    if (info != 0)
        throw std::runtime_error(std::string(routine) + " failed (info " + std::to_string(info) +
                                 ")");
}

// Fixed ends: H on the J - 2 interior points is tridiagonal. For a subset of levels LAPACK's
// dstevr takes bisection and inverse iteration (dstebz, dstein), in time linear in J per
// level, with states orthogonal to working precision. (dstemr, relatively robust
// representations, took three times as long here for 20 levels of 100000 points.)
void SolveFixed(const CSimulation& simulation, int count, BoundStates& out)
{
    const int interior = simulation.Points() - 2;
    Vector diagonal(static_cast<std::size_t>(interior));
    Vector offDiagonal(static_cast<std::size_t>(interior),
                       HamiltonianOffDiagonal(simulation.Dx2()));
    for (int i = 0; i < interior; ++i)
        diagonal[static_cast<std::size_t>(i)] =
            HamiltonianDiagonalShift(simulation.Dx2()) + simulation.Potential()[i + 1];
    Vector values(static_cast<std::size_t>(interior));
    Vector vectors(static_cast<std::size_t>(interior) * count);
    std::vector<lapack_int> support(2 * static_cast<std::size_t>(count));
    lapack_int found = 0;
    Check(LAPACKE_dstevr(LAPACK_COL_MAJOR, 'V', 'I', interior, diagonal.data(), offDiagonal.data(),
                         0.0, 0.0, 1, count, 0.0, &found, values.data(), vectors.data(), interior,
                         support.data()),
          "dstevr");
    out.schemeEnergies.assign(values.begin(), values.begin() + found);
    for (int k = 0; k < found; ++k) {
        Vector state(static_cast<std::size_t>(simulation.Points()), 0.0);
        const double* column = vectors.data() + static_cast<std::size_t>(k) * interior;
        std::copy(column, column + interior, state.begin() + 1);
        Normalise(state);
        out.states.push_back(std::move(state));
    }
}
#endif

double Dot(const Vector& a, const Vector& b)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += a[i] * b[i];
    return sum;
}

void ScaleToUnit(Vector& x)
{
    const double length = std::sqrt(Dot(x, x));
    for (double& value : x)
        value /= length;
}

// The size of H where the levels sought live: its kinetic part and the levels themselves. A
// potential far above them (a thick wall of 1e13 energy units) keeps their states out, and
// measured against it they would all look alike.
double LevelScale(const Lattice& lattice, const Vector& values)
{
    double largest = 0.0;
    for (const double value : values)
        largest = std::max(largest, std::fabs(value));
    return 4.0 / lattice.dx2 + largest;
}

// Levels closer than this share of the level scale are a cluster whose states are made
// orthogonal to each other. Inverse iteration from a level found to 1e-14 of its scale leaves
// in its state a part of about eps scale / gap of any other level's state: 1e-11 at this gap.
// (LAPACK's dstein takes 1e-3 of |H|, which on a fine ring chains hundreds of low levels into
// one cluster and costs time in the square of their number.)
constexpr double kClusterGap = 1e-5;

// Inverse iteration at a computed eigenvalue: a few solves with H - E from a fixed random
// start. States of a cluster's levels are made orthogonal to each other after every solve,
// which also separates the ring's degenerate pairs (a wave running left and one running
// right).
Vector InverseIteration(const CHamiltonianBand& band, const Vector& values, double scale,
                        int level, const std::vector<Vector>& earlier)
{
    double shift = values[static_cast<std::size_t>(level)];
    CHamiltonianBand::Factors factors;
    for (int attempt = 0; band.Factor(shift, factors) != 0; ++attempt) {
        if (attempt == 8)
            throw std::runtime_error("dgbtrf failed at a level of the grid");
        shift += std::numeric_limits<double>::epsilon() * scale;  // exactly singular: move off
    }
    int clusterBegin = level;
    while (clusterBegin > 0 && values[static_cast<std::size_t>(clusterBegin)] -
                                       values[static_cast<std::size_t>(clusterBegin - 1)] <=
                                   kClusterGap * scale)
        --clusterBegin;
    std::mt19937_64 generator(static_cast<std::uint64_t>(level) + 1);
    std::uniform_real_distribution<double> start(-1.0, 1.0);
    Vector x(static_cast<std::size_t>(band.Size()));
    for (double& value : x)
        value = start(generator);
    for (int solve = 0; solve < 3; ++solve) {
        ScaleToUnit(x);
        band.Solve(factors, x);
        for (int pass = 0; pass < 2; ++pass) {
            for (int j = clusterBegin; j < level; ++j) {
                const Vector& other = earlier[static_cast<std::size_t>(j)];
                const double overlap = Dot(x, other);
                for (std::size_t i = 0; i < x.size(); ++i)
                    x[i] -= overlap * other[i];
            }
        }
    }
    ScaleToUnit(x);
    return x;
}

// The levels first ... first + count - 1 (n from 0, units of H) by bisection on Sturm counts
// within Gershgorin's bounds, O(J) per count. (LAPACK's band solver would first reduce the
// ring's band to a tridiagonal matrix, which takes time in proportion to J^2.)
Vector ByBisection(const CSimulation& simulation, int first, int count)
{
    const GridHamiltonian h = UpdatedHamiltonian(simulation.Grid());
    const auto [lowestV, highestV] = std::minmax_element(h.potential, h.potential + h.size);
    const double radius = 2.0 * std::fabs(h.offDiagonal);  // Gershgorin
    const double below = h.diagonalShift + *lowestV - radius;
    const double above = h.diagonalShift + *highestV + radius;
    Vector values;
    for (int k = first + 1; k <= first + count; ++k)
        values.push_back(BisectEigenvalue(h, k, below, above));
    return values;
}

// Bisection for the levels, inverse iteration for the states: the ring's way, and the fixed
// ends' where the potential dwarfs the levels.
void SolveBySturmCounts(const CSimulation& simulation, int count, BoundStates& out)
{
    const CHamiltonianBand band(simulation.Grid());
    out.schemeEnergies = ByBisection(simulation, 0, count);
    const double scale = LevelScale(simulation.Grid(), out.schemeEnergies);
    std::vector<Vector> inPlaces;
    for (int level = 0; level < out.Count(); ++level)
        inPlaces.push_back(InverseIteration(band, out.schemeEnergies, scale, level, inPlaces));
    for (const Vector& x : inPlaces) {
        Vector state = band.InGridOrder(x);
        Normalise(state);
        out.states.push_back(std::move(state));
    }
}

#ifndef TAVON_WITHOUT_LAPACK
// dstevr's levels are right to eps |H|: beyond this ratio of the potential's size to the
// kinetic part's, that is no longer a small part of the lowest levels.
constexpr double kGradedRatio = 1e6;

bool PotentialDwarfsTheLevels(const CSimulation& simulation)
{
    const double kinetic = 4.0 / simulation.Dx2();
    return std::any_of(simulation.Potential(), simulation.Potential() + simulation.Points(),
                       [&](double v) { return std::fabs(v) > kGradedRatio * kinetic; });
}
#endif

// The Rayleigh quotient psi^T H psi / psi^T psi with the kinetic part as the sum of the squared
// differences across the bonds (the walls' zeros included): no term cancels another, so the
// small levels of a fine grid come out to a few units of the last place, where the solvers'
// values, found on H's entries 2/dx^2 and -1/dx^2, can be off by 1e-12 of the level. An
// eigenvector's error enters squared.
double RayleighQuotient(const CSimulation& simulation, const Vector& psi)
{
    const int points = simulation.Points();
    const bool periodic = simulation.Boundary() == BoundaryPeriodic;
    double kinetic = 0.0;
    double potential = 0.0;
    double norm = 0.0;
    for (int i = 0; i + 1 < points; ++i) {
        const double step = psi[static_cast<std::size_t>(i + 1)] - psi[static_cast<std::size_t>(i)];
        kinetic += step * step;
    }
    if (periodic) {
        const double step = psi.front() - psi.back();
        kinetic += step * step;
    }
    for (int i = 0; i < points; ++i) {
        const double value = psi[static_cast<std::size_t>(i)];
        potential += simulation.Potential()[i] * (value * value);
        norm += value * value;
    }
    return (kinetic / simulation.Dx2() + potential) / norm;
}

void SortByEnergy(BoundStates& out)
{
    std::vector<std::size_t> order(out.schemeEnergies.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return out.schemeEnergies[a] < out.schemeEnergies[b];
    });
    BoundStates sorted;
    for (const std::size_t k : order) {
        sorted.schemeEnergies.push_back(out.schemeEnergies[k]);
        sorted.states.push_back(std::move(out.states[k]));
    }
    out.schemeEnergies = std::move(sorted.schemeEnergies);
    out.states = std::move(sorted.states);
}

// Levels need a potential that is a number everywhere in the scheme's units.
void RequireFinitePotential(const CSimulation& simulation)
{
    const double* v = simulation.Potential();
    const auto bad = std::find_if(v, v + simulation.Points(), [](double e) { return !std::isfinite(e); });
    if (bad != v + simulation.Points())
        throw LevelsUnavailable("the potential is not finite at point " +
                                std::to_string(bad - v) +
                                " (a value too large for the scheme's units), so the grid has no "
                                "levels to compute");
}

// Every state is an eigenvector of H to kResidual of the level scale; a level that is not
// is never given.
constexpr double kResidual = 1e-9;

void RequireEigenstates(const CSimulation& simulation, const BoundStates& out)
{
    const Lattice& lattice = simulation.Grid();
    const double scale = LevelScale(lattice, out.schemeEnergies);
    const int points = lattice.points;
    const bool periodic = lattice.Periodic();
    for (int level = 0; level < out.Count(); ++level) {
        const Vector& psi = out.states[static_cast<std::size_t>(level)];
        const double energy = out.schemeEnergies[static_cast<std::size_t>(level)];
        double largest = 0.0;
        for (int i = periodic ? 0 : 1; i < (periodic ? points : points - 1); ++i) {
            const double left = psi[static_cast<std::size_t>((i + points - 1) % points)];
            const double right = psi[static_cast<std::size_t>((i + 1) % points)];
            const double centre = psi[static_cast<std::size_t>(i)];
            const double h = (2.0 * centre - left - right) / lattice.dx2 + lattice.potential[i] * centre;
            largest = std::max(largest, std::fabs(h - energy * centre));
        }
        if (!(largest <= kResidual * scale))
            throw LevelsUnavailable("level " + std::to_string(level) +
                                    " cannot be found to the accuracy the program promises "
                                    "on this potential");
    }
}

// The split-operator's H, whose kinetic energy is the continuum's (SpectralLevels.h).
bool Spectral(const CSimulation& simulation)
{
    return simulation.Propagator().Hamiltonian() == SchemeHamiltonian::Spectral;
}

}  // namespace

int MostLevelsWithinLimits(const CSimulation& simulation, bool withStates)
{
    if (Spectral(simulation))  // one dense solution gives them all, up to its own limit
        return withStates ? std::min(LevelCount(simulation),
                                     static_cast<int>(kMostStateSamples / std::max(1, simulation.Points())))
                          : LevelCount(simulation);
    const double points = std::max(1, simulation.Points());
    const double ring = simulation.Boundary() == BoundaryPeriodic ? 2.0 : 1.0;
    // The largest N with N (100 + N) <= work / (J ring).
    double most = std::floor((-100.0 + std::sqrt(1e4 + 4.0 * kMostLevelWork / (points * ring))) / 2.0);
    if (withStates)
        most = std::min(most, std::floor(kMostStateSamples / points));
    return static_cast<int>(std::min<double>(most, LevelCount(simulation)));
}

int LevelCount(const CSimulation& simulation)
{
    return simulation.Boundary() == BoundaryPeriodic ? simulation.Points()
                                                     : simulation.Points() - 2;
}

std::vector<double> LevelEnergies(const CSimulation& simulation, int first, int count)
{
    if (simulation.Empty() || first < 0 || count < 0 || first + count > LevelCount(simulation))
        throw std::invalid_argument("the levels must lie within the grid's");
    RequireFinitePotential(simulation);
    Vector energies = Spectral(simulation)
                          ? Vector(SpectralLevelEnergies(simulation).begin() + first,
                                   SpectralLevelEnergies(simulation).begin() + first + count)
                          : ByBisection(simulation, first, count);
    for (double& e : energies)
        e /= kEnergyUnit;
    return energies;
}

int LevelsBelow(const CSimulation& simulation, double energy)
{
    if (Spectral(simulation)) {
        const Vector& levels = SpectralLevelEnergies(simulation);
        return static_cast<int>(std::lower_bound(levels.begin(), levels.end(), energy * kEnergyUnit) -
                                levels.begin());
    }
    const GridHamiltonian h = UpdatedHamiltonian(simulation.Grid());
    SturmScratch scratch;
    return CountBelow(h, energy * kEnergyUnit, scratch);
}

double WallEnergy(const CSimulation& simulation)
{
    const double* v = simulation.Potential();
    return std::min(v[0], v[simulation.Last()]) / kEnergyUnit;
}

BoundStates ComputeBoundStates(const CSimulation& simulation, int count, bool withStates)
{
    if (simulation.Empty() || count < 1 || count > LevelCount(simulation))
        throw std::invalid_argument(
            "the number of levels must be from 1 to the grid's " +
            std::to_string(simulation.Empty() ? 0 : LevelCount(simulation)));
    RequireFinitePotential(simulation);
    if (Spectral(simulation))
        return ComputeSpectralBoundStates(simulation, count, withStates);
    BoundStates out;
    out.wallEnergy = WallEnergy(simulation);
    // The states are made whenever they fit in memory (a few hundred megabytes at most): their
    // Rayleigh quotients are the levels given. Beyond, levels asked for alone are the
    // bisection's, to about 1e-14 of the spectrum's width.
    if (!withStates && static_cast<double>(count) * simulation.Points() > kStatesForRefinement) {
        out.schemeEnergies = ByBisection(simulation, 0, count);
        for (const double e : out.schemeEnergies)
            out.energies.push_back(e / kEnergyUnit);
        return out;
    }
#ifdef TAVON_WITHOUT_LAPACK
    // Where LAPACK does not build (WebAssembly): the ring's way at fixed ends too, which the
    // tests hold to dstevr's levels and states.
    SolveBySturmCounts(simulation, count, out);
#else
    if (simulation.Boundary() == BoundaryPeriodic || PotentialDwarfsTheLevels(simulation))
        SolveBySturmCounts(simulation, count, out);
    else
        SolveFixed(simulation, count, out);
#endif
    for (int level = 0; level < out.Count(); ++level)
        out.schemeEnergies[static_cast<std::size_t>(level)] =
            RayleighQuotient(simulation, out.states[static_cast<std::size_t>(level)]);
    SortByEnergy(out);  // a degenerate pair's two quotients may differ in the last place
    RequireEigenstates(simulation, out);
    if (!withStates)
        out.states.clear();
    for (const double e : out.schemeEnergies)
        out.energies.push_back(e / kEnergyUnit);
    return out;
}
