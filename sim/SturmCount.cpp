// SPDX-License-Identifier: GPL-3.0-or-later
#include "SturmCount.h"

#include "Boundary.h"
#include "Hamiltonian.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

// A pivot of exactly zero would divide by zero; any tiny value counts it on the same side.
double Nonzero(double pivot, double scale)
{
    return pivot != 0.0 ? pivot : std::numeric_limits<double>::epsilon() * scale;
}

// Below this share of its row's size a pivot makes the multipliers that follow it grow beyond
// what the unpivoted solve of the ring's complement survives.
constexpr double kGrowthGuard = 1e-6;

// (T - x)^-1 c for the ring's open chain T (the points but the last) and c = b (e_first +
// e_last), by Gaussian elimination with partial pivoting (LAPACK's dgtsv, one right-hand side):
// stable whatever the pivots of T's LDL^T, where a pivot near zero makes the unpivoted solve's
// multipliers huge and its result meaningless. Returns c^T (T - x)^-1 c.
double PivotedChainTerm(const GridHamiltonian& h, double x, SturmScratch& s)
{
    const int n = h.size - 1;
    const double b = h.offDiagonal;
    const double tiny = std::numeric_limits<double>::epsilon() * (std::fabs(b) + std::fabs(x) + 1.0);
    std::vector<double>& d = s.pivots;
    std::vector<double>& rhs = s.rights;
    s.upper.resize(static_cast<std::size_t>(n));
    s.fill.resize(static_cast<std::size_t>(n));
    std::vector<double>& du = s.upper;
    std::vector<double>& fill = s.fill;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        d[k] = h.Diagonal(i) - x;
        du[k] = b;
        fill[k] = 0.0;
        rhs[k] = (i == 0 || i == n - 1) ? b : 0.0;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double below = b;  // the subdiagonal entry of row i + 1
        if (std::fabs(d[k]) >= std::fabs(below)) {
            d[k] = Nonzero(d[k], tiny);
            const double factor = below / d[k];
            d[k + 1] -= factor * du[k];
            rhs[k + 1] -= factor * rhs[k];
        } else {
            // Rows i and i + 1 change places.
            const double factor = d[k] / below;
            d[k] = below;
            const double next = d[k + 1];
            d[k + 1] = du[k] - factor * next;
            if (i + 2 < n) {
                fill[k] = du[k + 1];
                du[k + 1] = -factor * fill[k];
            }
            du[k] = next;
            const double r = rhs[k];
            rhs[k] = rhs[k + 1];
            rhs[k + 1] = r - factor * rhs[k + 1];
        }
    }
    const auto last = static_cast<std::size_t>(n - 1);
    d[last] = Nonzero(d[last], tiny);
    rhs[last] /= d[last];
    if (n > 1)
        rhs[last - 1] = (rhs[last - 1] - du[last - 1] * rhs[last]) / d[last - 1];
    for (int i = n - 3; i >= 0; --i) {
        const auto k = static_cast<std::size_t>(i);
        rhs[k] = (rhs[k] - du[k] * rhs[k + 1] - fill[k] * rhs[k + 2]) / d[k];
    }
    return b * rhs.front() + b * rhs[last];
}

}  // namespace

// The number of eigenvalues of H below x (Sylvester's law of inertia on H - x): the
// negative pivots of its LDL^T factorisation, a Sturm count.
//
// With periodic ends the last point also couples to the first. The pivots of the other points
// (a tridiagonal T) count as before, and the last point adds the sign of its Schur complement
// a - x - c^T (T - x)^-1 c, with c = b (e_first + e_last), found by one tridiagonal solve: by
// the LDL^T factors themselves while their pivots stay clear of zero, by a pivoted solve
// otherwise.
int CountBelow(const GridHamiltonian& h, double x, SturmScratch& scratch)
{
    const double b = h.offDiagonal;
    const double scale = std::fabs(b) + std::fabs(x) + 1.0;
    const int tridiagonal = h.periodic ? h.size - 1 : h.size;
    std::vector<double>& pivots = scratch.pivots;
    std::vector<double>& rights = scratch.rights;
    pivots.resize(static_cast<std::size_t>(h.size));
    rights.resize(static_cast<std::size_t>(h.size));
    int negative = 0;
    double pivot = 0.0;
    double right = 0.0;
    bool nearZero = false;  // a pivot small enough to make the unpivoted solve unstable
    for (int i = 0; i < tridiagonal; ++i) {
        const double m = i == 0 ? 0.0 : b / pivot;
        const double entry = h.Diagonal(i) - x;
        pivot = Nonzero(entry - m * b, scale);
        if (pivot < 0.0)
            ++negative;
        if (h.periodic) {
            nearZero = nearZero || std::fabs(pivot) < kGrowthGuard * (std::fabs(entry) + std::fabs(b));
            const double c = (i == 0 || i == tridiagonal - 1) ? b : 0.0;
            right = c - m * right;
            pivots[static_cast<std::size_t>(i)] = pivot;
            rights[static_cast<std::size_t>(i)] = right;
        }
    }
    if (!h.periodic)
        return negative;

    double chain = 0.0;  // c^T (T - x)^-1 c
    if (nearZero) {
        chain = PivotedChainTerm(h, x, scratch);
    } else {
        // Back substitution y_i = (r_i - b y_(i+1)) / q_i; only the first and last y are needed.
        double y = right / pivot;
        const double yLast = y;
        for (int i = tridiagonal - 2; i >= 0; --i) {
            const auto k = static_cast<std::size_t>(i);
            y = (rights[k] - b * y) / pivots[k];
        }
        chain = b * y + b * yLast;
    }
    const double complement = (h.Diagonal(h.size - 1) - x) - chain;
    return negative + (complement < 0.0 ? 1 : 0);
}

namespace {

// Counts at several shifts at once, lane by lane: each lane makes CountBelow's operations in
// its order (the same divisions, products and differences, each rounded), so its count is
// CountBelow's; the lanes' independent chains keep the divider busy where one chain waits for
// each division. A vector of four lanes is AVX2's width, four of them a count.
constexpr int kWidth = 4;
constexpr int kGroups = 4;
constexpr int kLanes = kWidth * kGroups;
using Lanes = double __attribute__((vector_size(kWidth * sizeof(double))));
using LaneFlags = std::int64_t __attribute__((vector_size(kWidth * sizeof(std::int64_t))));

// Periodic ends keep every point's pivot and right-hand side a lane, for the back substitution:
// beyond this many points they leave the cache, and one count at a time is faster (measured).
constexpr int kMostLanedRing = 8192;

// Whether the lanes pay here: with AVX2's vectors or wider; narrower ones compare lane by lane.
bool LanesPay(const GridHamiltonian& h)
{
    if (h.periodic && h.size > kMostLanedRing)
        return false;
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
#else
    return false;
#endif
}

// The lanes never cross a call: each clone below inlines this body, so that they stay in its
// own registers. Choices are made by masks, where the compiler would branch lane by lane.
template <bool kRing>
__attribute__((always_inline)) inline void CountLanes(const GridHamiltonian& h,
                                                      const double* shifts, int* counts,
                                                      Lanes* pivots, Lanes* rights)
{
    constexpr std::int64_t kMagnitude = 0x7fffffffffffffff;
    const double b = h.offDiagonal;
    const double absB = std::fabs(b);
    Lanes x[kGroups];
    Lanes tiny[kGroups];
    Lanes pivot[kGroups] = {};
    Lanes right[kGroups] = {};
    LaneFlags negative[kGroups] = {};
    LaneFlags nearZero[kGroups] = {};
    for (int g = 0; g < kGroups; ++g) {
        for (int l = 0; l < kWidth; ++l)
            x[g][l] = shifts[g * kWidth + l];
        const Lanes absX = reinterpret_cast<Lanes>(reinterpret_cast<LaneFlags>(x[g]) & kMagnitude);
        tiny[g] = std::numeric_limits<double>::epsilon() * (absB + absX + 1.0);  // as Nonzero
    }
    const int tridiagonal = kRing ? h.size - 1 : h.size;
    for (int i = 0; i < tridiagonal; ++i) {
        const double diagonal = h.Diagonal(i);
        const double c = (i == 0 || i == tridiagonal - 1) ? b : 0.0;
        for (int g = 0; g < kGroups; ++g) {
            const Lanes m = i == 0 ? Lanes{} : b / pivot[g];
            const Lanes entry = diagonal - x[g];
            const Lanes made = entry - m * b;
            const LaneFlags zero = made == 0.0;
            pivot[g] = reinterpret_cast<Lanes>((reinterpret_cast<LaneFlags>(made) & ~zero) |
                                               (reinterpret_cast<LaneFlags>(tiny[g]) & zero));
            negative[g] -= pivot[g] < 0.0;  // a true comparison is -1
            if constexpr (kRing) {
                const Lanes absPivot =
                    reinterpret_cast<Lanes>(reinterpret_cast<LaneFlags>(pivot[g]) & kMagnitude);
                const Lanes absEntry =
                    reinterpret_cast<Lanes>(reinterpret_cast<LaneFlags>(entry) & kMagnitude);
                nearZero[g] |= absPivot < kGrowthGuard * (absEntry + absB);
                right[g] = c - m * right[g];
                pivots[i * kGroups + g] = pivot[g];
                rights[i * kGroups + g] = right[g];
            }
        }
    }
    for (int g = 0; g < kGroups; ++g) {
        if constexpr (kRing) {
            Lanes y = right[g] / pivot[g];
            const Lanes yLast = y;
            for (int i = tridiagonal - 2; i >= 0; --i)
                y = (rights[i * kGroups + g] - b * y) / pivots[i * kGroups + g];
            const Lanes chain = b * y + b * yLast;
            const Lanes complement = (h.Diagonal(h.size - 1) - x[g]) - chain;
            negative[g] -= complement < 0.0;
        }
        for (int l = 0; l < kWidth; ++l)
            counts[g * kWidth + l] =
                kRing && nearZero[g][l] ? -1 : static_cast<int>(negative[g][l]);
    }
}

// The counts at kLanes shifts; -1 where a ring's pivot came near zero, whose count the
// pivoted solve makes.
#if defined(__x86_64__)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
void LanedCounts(const GridHamiltonian& h, const double* shifts, int* counts, SturmScratch& scratch)
{
    if (!h.periodic) {
        CountLanes<false>(h, shifts, counts, nullptr, nullptr);
        return;
    }
    std::size_t room = (2 * static_cast<std::size_t>(h.size) * kGroups + 1) * sizeof(Lanes);
    scratch.lanes.resize(room / sizeof(double));
    void* start = scratch.lanes.data();
    // Aligned to the whole vector: each clone's widest loads and stores assume their own
    // width's alignment, whatever the type says under the default target.
    Lanes* pivots =
        static_cast<Lanes*>(std::align(sizeof(Lanes), room - sizeof(Lanes), start, room));
    CountLanes<true>(h, shifts, counts, pivots, pivots + h.size * kGroups);
}

// CountBelow at each of the shifts (at most kLanes).
void CountsBelow(const GridHamiltonian& h, const double* shifts, int count, int* counts,
                 SturmScratch& scratch)
{
    double x[kLanes];
    std::fill(x, x + kLanes, shifts[0]);
    std::copy(shifts, shifts + count, x);
    int laned[kLanes];
    LanedCounts(h, x, laned, scratch);
    for (int l = 0; l < count; ++l)  // a ring's near-zero pivot takes the pivoted solve
        counts[l] = laned[l] >= 0 ? laned[l] : CountBelow(h, shifts[l], scratch);
}

}  // namespace

// The k-th smallest eigenvalue (k from 1), bisected between Gershgorin's bounds until the
// interval is a 1e-14 part of the spectrum's extent. Where the potential makes that extent a
// million times the kinetic part 4/dx^2 or more, a 1e-14 part of it would swallow the low
// levels whole: there the interval shrinks to a 1e-14 part of where the level lies (its size
// and the kinetic part), to which the counts are exact (their pivots err by a few units in
// the last place of each entry).
double BisectEigenvalue(const GridHamiltonian& h, int k, double lowest, double highest)
{
    SturmScratch scratch;
    const double kinetic = 4.0 * std::fabs(h.offDiagonal);
    const bool graded = std::max(std::fabs(lowest), std::fabs(highest)) > 1e6 * kinetic;
    const double extentTolerance = 1e-14 * std::max(std::fabs(lowest), std::fabs(highest));
    const auto tolerance = [&] {
        return graded ? 1e-14 * (kinetic + std::max(std::fabs(lowest), std::fabs(highest)))
                      : extentTolerance;
    };
    // Whether the halving at middle is one too many: the interval is small enough, or no
    // double lies between its ends.
    const auto finished = [&](double middle) {
        return !(highest - lowest > tolerance()) || middle <= lowest || middle >= highest;
    };
    const auto halve = [&](double middle, int count) {
        if (count >= k)
            highest = middle;
        else
            lowest = middle;
    };
    if (!LanesPay(h)) {
        for (double middle = lowest + (highest - lowest) / 2.0; !finished(middle);
             middle = lowest + (highest - lowest) / 2.0)
            halve(middle, CountBelow(h, middle, scratch));
        return lowest + (highest - lowest) / 2.0;
    }
    // Four halvings a round: the midpoints the next four halvings can meet, a tree of 15 in
    // the order of a heap (node n's halves are 2n and 2n + 1), counted at once, then followed.
    constexpr int kDepth = 4;
    constexpr int kNodes = (1 << kDepth) - 1;
    static_assert(kNodes <= kLanes);
    for (;;) {
        double low[kNodes + 1];
        double high[kNodes + 1];
        double middles[kNodes + 1];
        low[1] = lowest;
        high[1] = highest;
        for (int n = 1; n <= kNodes; ++n) {
            middles[n] = low[n] + (high[n] - low[n]) / 2.0;
            if (2 * n + 1 <= kNodes) {
                low[2 * n] = low[n];
                high[2 * n] = middles[n];
                low[2 * n + 1] = middles[n];
                high[2 * n + 1] = high[n];
            }
        }
        int counts[kNodes];
        CountsBelow(h, middles + 1, kNodes, counts, scratch);
        for (int node = 1; node <= kNodes; node = counts[node - 1] >= k ? 2 * node : 2 * node + 1) {
            if (finished(middles[node]))
                return lowest + (highest - lowest) / 2.0;
            halve(middles[node], counts[node - 1]);
        }
    }
}

// H of the points a step updates: fixed ends leave the walls at zero.
GridHamiltonian UpdatedHamiltonian(const Lattice& lattice)
{
    const bool periodic = lattice.Periodic();
    const double* potential = lattice.potential;
    const int points = lattice.points;
    return {periodic ? potential : potential + 1, periodic ? points : points - 2,
            HamiltonianDiagonalShift(lattice.dx2), HamiltonianOffDiagonal(lattice.dx2),
            periodic};
}
