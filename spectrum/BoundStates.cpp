// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoundStates.h"

#include "sim/Boundary.h"
#include "sim/Hamiltonian.h"
#include "sim/Simulation.h"
#include "sim/SturmCount.h"
#include "sim/Units.h"

#include <lapacke.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using Vector = std::vector<double>;

// The most samples of states made only to refine the levels asked for alone (160 MB).
constexpr double kStatesForRefinement = 2e7;

void Check(lapack_int info, const char* routine)
{
    if (info != 0)
        throw std::runtime_error(std::string(routine) + " failed (info " + std::to_string(info) +
                                 ")");
}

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

// Periodic ends: the ring's H couples the last point to the first. Taken in the order
// 0, J-1, 1, J-2, 2, ... every pair of neighbours lies at most two places apart, so H - E
// becomes a band matrix of half-width 2, which LAPACK factors in O(J) for inverse iteration;
// no dense J x J matrix is ever made.
class RingBand
{
public:
    static constexpr int kHalfWidth = 2;

    explicit RingBand(const CSimulation& simulation)
        : m_points(simulation.Points()),
          m_order(static_cast<std::size_t>(m_points))
    {
        for (int low = 0, high = m_points - 1, place = 0; low <= high; ++low, --high) {
            m_order[static_cast<std::size_t>(place++)] = low;
            if (high != low)
                m_order[static_cast<std::size_t>(place++)] = high;
        }
        m_placeOf.resize(m_order.size());
        for (int place = 0; place < m_points; ++place)
            m_placeOf[static_cast<std::size_t>(m_order[static_cast<std::size_t>(place)])] = place;
        const double shift = HamiltonianDiagonalShift(simulation.Dx2());
        m_diagonal.resize(m_order.size());
        for (int place = 0; place < m_points; ++place)
            m_diagonal[static_cast<std::size_t>(place)] =
                shift + simulation.Potential()[m_order[static_cast<std::size_t>(place)]];
        m_offDiagonal = HamiltonianOffDiagonal(simulation.Dx2());
    }

    int Size() const { return m_points; }
    double Norm() const
    {
        double largest = 0.0;
        for (const double d : m_diagonal)
            largest = std::max(largest, std::fabs(d));
        return largest + 2.0 * std::fabs(m_offDiagonal);
    }

    // Calls add(row, column, value) for the upper triangle's entries, in place order.
    template <typename Add>
    void ForEachUpper(double shift, Add add) const
    {
        for (int place = 0; place < m_points; ++place)
            add(place, place, m_diagonal[static_cast<std::size_t>(place)] - shift);
        for (int i = 0; i < m_points; ++i) {
            const int a = m_placeOf[static_cast<std::size_t>(i)];
            const int b = m_placeOf[static_cast<std::size_t>((i + 1) % m_points)];
            add(std::min(a, b), std::max(a, b), m_offDiagonal);
        }
    }

    // The LU factors of H - shift as a general band (dgbtrf), for inverse iteration.
    struct Factors
    {
        Vector band;
        std::vector<lapack_int> pivots;
    };
    static constexpr int kFactorRows = 3 * kHalfWidth + 1;

    lapack_int Factor(double shift, Factors& f) const
    {
        f.band.assign(static_cast<std::size_t>(kFactorRows) * m_points, 0.0);
        f.pivots.resize(static_cast<std::size_t>(m_points));
        const auto put = [&](int row, int column, double value) {
            f.band[static_cast<std::size_t>(2 * kHalfWidth + row - column) +
                   static_cast<std::size_t>(column) * kFactorRows] += value;
        };
        ForEachUpper(shift, [&](int row, int column, double value) {
            put(row, column, value);
            if (row != column)
                put(column, row, value);
        });
        return LAPACKE_dgbtrf(LAPACK_COL_MAJOR, m_points, m_points, kHalfWidth, kHalfWidth,
                              f.band.data(), kFactorRows, f.pivots.data());
    }

    void Solve(const Factors& f, Vector& x) const
    {
        Check(LAPACKE_dgbtrs(LAPACK_COL_MAJOR, 'N', m_points, kHalfWidth, kHalfWidth, 1,
                             f.band.data(), kFactorRows, f.pivots.data(), x.data(), m_points),
              "dgbtrs");
    }

    // A vector in place order back in grid order.
    Vector InGridOrder(const Vector& inPlaces) const
    {
        Vector state(inPlaces.size());
        for (int place = 0; place < m_points; ++place)
            state[static_cast<std::size_t>(m_order[static_cast<std::size_t>(place)])] =
                inPlaces[static_cast<std::size_t>(place)];
        return state;
    }

private:
    int m_points;
    std::vector<int> m_order;    // the grid point at each place
    std::vector<int> m_placeOf;  // the place of each grid point
    Vector m_diagonal;           // in place order
    double m_offDiagonal = 0.0;
};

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

// Levels closer than this share of |H| are a cluster whose states are made orthogonal to each
// other. Inverse iteration from a level found to 1e-14 of the spectrum leaves in its state a
// part of about eps |H| / gap of any other level's state: 1e-11 at this gap. (LAPACK's dstein
// takes 1e-3, which on a fine ring chains hundreds of low levels into one cluster and costs
// time in the square of their number.)
constexpr double kClusterGap = 1e-5;

// Inverse iteration at a computed eigenvalue: a few solves with H - E from a fixed random
// start. States of a cluster's levels are made orthogonal to each other after every solve,
// which also separates the ring's degenerate pairs (a wave running left and one running
// right).
Vector InverseIteration(const RingBand& ring, const Vector& values, int level,
                        const std::vector<Vector>& earlier)
{
    const double norm = ring.Norm();
    double shift = values[static_cast<std::size_t>(level)];
    RingBand::Factors factors;
    for (int attempt = 0; ring.Factor(shift, factors) != 0; ++attempt) {
        if (attempt == 8)
            throw std::runtime_error("dgbtrf failed at a level of the ring");
        shift += std::numeric_limits<double>::epsilon() * norm;  // exactly singular: move off
    }
    int clusterBegin = level;
    while (clusterBegin > 0 && values[static_cast<std::size_t>(clusterBegin)] -
                                       values[static_cast<std::size_t>(clusterBegin - 1)] <=
                                   kClusterGap * norm)
        --clusterBegin;
    std::mt19937_64 generator(static_cast<std::uint64_t>(level) + 1);
    std::uniform_real_distribution<double> start(-1.0, 1.0);
    Vector x(static_cast<std::size_t>(ring.Size()));
    for (double& value : x)
        value = start(generator);
    for (int solve = 0; solve < 3; ++solve) {
        ScaleToUnit(x);
        ring.Solve(factors, x);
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

void SolvePeriodic(const CSimulation& simulation, int count, BoundStates& out)
{
    const RingBand ring(simulation);
    out.schemeEnergies = ByBisection(simulation, 0, count);
    std::vector<Vector> inPlaces;
    for (int level = 0; level < out.Count(); ++level)
        inPlaces.push_back(InverseIteration(ring, out.schemeEnergies, level, inPlaces));
    for (const Vector& x : inPlaces) {
        Vector state = ring.InGridOrder(x);
        Normalise(state);
        out.states.push_back(std::move(state));
    }
}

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

}  // namespace

int LevelCount(const CSimulation& simulation)
{
    return simulation.Boundary() == BoundaryPeriodic ? simulation.Points()
                                                     : simulation.Points() - 2;
}

std::vector<double> LevelEnergies(const CSimulation& simulation, int first, int count)
{
    if (simulation.Empty() || first < 0 || count < 0 || first + count > LevelCount(simulation))
        throw std::invalid_argument("the levels must lie within the grid's");
    Vector energies = ByBisection(simulation, first, count);
    for (double& e : energies)
        e /= kEnergyUnit;
    return energies;
}

int LevelsBelow(const CSimulation& simulation, double energy)
{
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
    if (simulation.Boundary() == BoundaryPeriodic)
        SolvePeriodic(simulation, count, out);
    else
        SolveFixed(simulation, count, out);
    for (int level = 0; level < out.Count(); ++level)
        out.schemeEnergies[static_cast<std::size_t>(level)] =
            RayleighQuotient(simulation, out.states[static_cast<std::size_t>(level)]);
    SortByEnergy(out);  // a degenerate pair's two quotients may differ in the last place
    if (!withStates)
        out.states.clear();
    for (const double e : out.schemeEnergies)
        out.energies.push_back(e / kEnergyUnit);
    return out;
}
