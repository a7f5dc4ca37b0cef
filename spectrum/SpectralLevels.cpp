// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpectralLevels.h"

#include "FftwPlanner.h"

#include "sim/ModeWaveNumbers.h"
#include "sim/Simulation.h"
#include "sim/Units.h"

#include <fftw3.h>
#ifdef TAVON_WITHOUT_LAPACK
#include <Eigen/Eigenvalues>
#else
#include <lapacke.h>
#endif

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <string>

namespace {

using Vector = std::vector<double>;

// H on the points a step updates, column-major, n x n.
Vector DenseHamiltonian(const Lattice& lattice)
{
    // At fixed ends the first and last points are walls that no step updates, so the matrix covers
    // points 1 ... points - 2; on the ring it covers them all.
    const int first = lattice.Periodic() ? 0 : 1;
    const int n = lattice.Periodic() ? lattice.points : lattice.points - 2;
    const Vector k2 = ModeSquaredWaveNumbers(lattice);  // the split-operator's own
    const auto size = static_cast<std::size_t>(n);
    Vector h(size * size, 0.0);
    if (lattice.Periodic()) {
        // A circulant: H_jl = c((j - l) mod n), c(d) = (1/n) sum_m k_m^2 cos(2 pi m d / n).
        Vector c(size);
        // One column c fixes the whole ring matrix, so the cosine sums cost n^2 rather than n^3.
        // Reducing m d modulo n keeps the angle below 2 pi: with n = 4 and m = d = 3, 9 mod 4 = 1
        // gives cos(pi / 2).
        for (int d = 0; d < n; ++d) {
            double sum = 0.0;
            for (int m = 0; m < n; ++m)
                sum += k2[static_cast<std::size_t>(m)] *
                       std::cos(2.0 * std::numbers::pi *
                                static_cast<double>((static_cast<long long>(m) * d) % n) / n);
            c[static_cast<std::size_t>(d)] = sum / n;
        }
        // Adding n keeps the index from going negative, as C++'s remainder takes the sign of its
        // left operand: j = 0, l = 3, n = 4 reads c[1].
        for (int l = 0; l < n; ++l)
            for (int j = 0; j < n; ++j)
                h[static_cast<std::size_t>(l) * size + static_cast<std::size_t>(j)] =
                    c[static_cast<std::size_t>((j - l + n) % n)];
    } else {
        // S diag(k^2) S of the unit vectors, S the sine transform (its own inverse up to
        // 2 (n + 1)): every column at once.
        for (int l = 0; l < n; ++l)
            h[static_cast<std::size_t>(l) * size + static_cast<std::size_t>(l)] = 1.0;
        fftw_plan plan = nullptr;
        {
            // FFTW's planner is not thread-safe while executing a plan is, so the lock covers only
            // making and destroying the plan. Planning on a copy leaves the unit vectors in h
            // alone; the plan is in place, and so must be each execution.
            const std::lock_guard lock(FftwPlannerLock());
            const fftw_r2r_kind kind = FFTW_RODFT00;
            Vector scratch(h);
            plan = fftw_plan_many_r2r(1, &n, n, scratch.data(), nullptr, 1, n, scratch.data(),
                                      nullptr, 1, n, &kind, FFTW_ESTIMATE);
        }
        if (plan == nullptr)
            throw std::bad_alloc();
        fftw_execute_r2r(plan, h.data(), h.data());
        // Column l now holds unit vector l's sine coefficients, one per row m, so each row takes
        // its mode's k^2. Two sine transforms multiply by 2 (n + 1), 8 for n = 3, and that is
        // divided out here once for both.
        for (int l = 0; l < n; ++l)
            for (int m = 0; m < n; ++m)
                h[static_cast<std::size_t>(l) * size + static_cast<std::size_t>(m)] *=
                    k2[static_cast<std::size_t>(m)] / (2.0 * (n + 1));
        fftw_execute_r2r(plan, h.data(), h.data());
        {
            const std::lock_guard lock(FftwPlannerLock());
            fftw_destroy_plan(plan);
        }
    }
    // V is diagonal in position; first + j passes over the wall at fixed ends.
    for (int j = 0; j < n; ++j)
        h[static_cast<std::size_t>(j) * size + static_cast<std::size_t>(j)] +=
            lattice.potential[first + j];
    return h;
}

// Both public functions call this before any matrix is built. The limit counts all the lattice's
// points, walls included, and a NaN or infinity is refused because it would go straight onto the
// diagonal.
void RequireWithinLimit(const CSimulation& simulation)
{
    if (simulation.Points() > kMostSpectralPoints)
        throw LevelsUnavailable("the split-operator's levels are those of a dense matrix, "
                                "computed up to J = " +
                                std::to_string(kMostSpectralPoints) + " points, not " +
                                std::to_string(simulation.Points()));
    const double* v = simulation.Potential();
    if (!std::all_of(v, v + simulation.Points(), [](double e) { return std::isfinite(e); }))
        throw LevelsUnavailable(
            "the potential is not finite, so the grid has no levels to compute");
}

#ifdef TAVON_WITHOUT_LAPACK

// Eigen's dense symmetric solver on H where LAPACK does not build: all levels, then those
// asked for, first ... last (from 1), with their vectors if asked.
Vector Eigenpairs(const Lattice& lattice, char range, int first, int last, Vector* vectors)
{
    const int n = lattice.Periodic() ? lattice.points : lattice.points - 2;
    const Vector h = DenseHamiltonian(lattice);
    // The map reads h in place, without a copy, so h must outlive it; Eigen's default column-major
    // order matches the layout of h.
    const Eigen::Map<const Eigen::MatrixXd> matrix(h.data(), n, n);
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(
        matrix, vectors ? Eigen::ComputeEigenvectors : Eigen::EigenvaluesOnly);
    if (solver.info() != Eigen::Success)
        throw std::runtime_error("the dense eigensolver did not converge");
    // Eigen sorts the eigenvalues upwards, so a slice of them is a run of neighbouring levels.
    // Levels count from 1 and the slice from 0: first = 1, last = 3 gives begin 0, count 3. Range
    // 'A' ignores first and last.
    const int begin = range == 'A' ? 0 : first - 1;
    const int count = range == 'A' ? n : last - first + 1;
    Vector values(solver.eigenvalues().data() + begin, solver.eigenvalues().data() + begin + count);
    if (vectors) {
        vectors->assign(static_cast<std::size_t>(n) * count, 0.0);
        const Eigen::MatrixXd& columns = solver.eigenvectors();
        std::copy(columns.data() + static_cast<std::ptrdiff_t>(begin) * n,
                  columns.data() + static_cast<std::ptrdiff_t>(begin + count) * n, vectors->begin());
    }
    return values;
}

#else

// dsyevr on H: the levels first ... last (from 1), with their vectors if asked.
Vector Eigenpairs(const Lattice& lattice, char range, int first, int last, Vector* vectors)
{
    const int n = lattice.Periodic() ? lattice.points : lattice.points - 2;
    // Not const, as dsyevr destroys the matrix it is given.
    Vector h = DenseHamiltonian(lattice);
    // LAPACK wants room for n values even when fewer levels are asked for; the resize to found
    // below drops the unused tail.
    Vector values(static_cast<std::size_t>(n));
    const int count = range == 'A' ? n : last - first + 1;
    if (vectors)
        vectors->assign(static_cast<std::size_t>(n) * count, 0.0);
    std::vector<lapack_int> support(2 * static_cast<std::size_t>(n));
    lapack_int found = 0;
    // Only the lower triangle is read, which is enough as H is symmetric. The two zeros after the
    // matrix bound a range by value and play no part for 'A' or 'I'; first and last count only for
    // 'I'.
    const lapack_int info = LAPACKE_dsyevr(
        LAPACK_COL_MAJOR, vectors ? 'V' : 'N', range, 'L', n, h.data(), n, 0.0, 0.0, first, last,
        0.0, &found, values.data(), vectors ? vectors->data() : nullptr, n, support.data());
    if (info != 0)
        throw std::runtime_error("dsyevr failed (info " + std::to_string(info) + ")");
    values.resize(static_cast<std::size_t>(found));
    return values;
}

#endif

}  // namespace

// The reference points into this thread's kept result, so a later call on the same thread with
// another potential or boundary overwrites what it shows. Copy it to keep it longer.
const std::vector<double>& SpectralLevelEnergies(const CSimulation& simulation)
{
    RequireWithinLimit(simulation);
    // The last potential's levels, per thread (sweeps draw nothing, but stay safe).
    thread_local struct
    {
        int boundary = -1;
        Vector potential;
        Vector energies;
    } kept;
    const Lattice& lattice = simulation.Grid();
    const Vector potential(lattice.potential, lattice.potential + lattice.points);
    if (kept.boundary != lattice.boundary || kept.potential != potential) {
        // The energies are replaced before their key: if the solver throws, the old key still
        // stands beside the old energies.
        kept.energies = Eigenpairs(lattice, 'A', 0, 0, nullptr);
        kept.boundary = lattice.boundary;
        kept.potential = potential;
    }
    return kept.energies;
}

// count must lie between 1 and the number of updated points. The solver works in scheme units;
// energies holds the same levels divided by kEnergyUnit.
BoundStates ComputeSpectralBoundStates(const CSimulation& simulation, int count, bool withStates)
{
    RequireWithinLimit(simulation);
    const Lattice& lattice = simulation.Grid();
    const int first = lattice.Periodic() ? 0 : 1;
    const int n = lattice.Periodic() ? lattice.points : lattice.points - 2;
    BoundStates out;
    out.wallEnergy = WallEnergy(simulation);
    Vector vectors;
    out.schemeEnergies = Eigenpairs(lattice, 'I', 1, count, withStates ? &vectors : nullptr);
    for (const double e : out.schemeEnergies)
        out.energies.push_back(e / kEnergyUnit);
    if (!withStates)
        return out;
    for (int level = 0; level < out.Count(); ++level) {
        // The walls stay zero around the solver's column. With 500 points and fixed ends n = 498,
        // so level 2 starts at vectors[996] and fills state[1] ... state[498].
        Vector state(static_cast<std::size_t>(lattice.points), 0.0);
        const double* column = vectors.data() + static_cast<std::size_t>(level) * n;
        std::copy(column, column + n, state.begin() + first);
        // The same sign and scale as the grid's states: sum psi^2 = 1, the largest positive.
        double sum = 0.0;
        for (const double value : state)
            sum += value * value;
        // An eigenvector's sign is arbitrary, so it is settled by the entry largest in magnitude:
        // (-0.8, 0.6) becomes (0.8, -0.6).
        const auto largest = std::max_element(state.begin(), state.end(), [](double a, double b) {
            return std::fabs(a) < std::fabs(b);
        });
        const double scale = (*largest < 0.0 ? -1.0 : 1.0) / std::sqrt(sum);
        for (double& value : state)
            value *= scale;
        out.states.push_back(std::move(state));
    }
    return out;
}
