// SPDX-License-Identifier: GPL-3.0-or-later
// The plane-wave transmissions averaged over the packet's momenta. T(k) of a scatterer has
// resonances as narrow as its barriers are opaque, far narrower than any fixed spacing of
// nodes can promise to see. Each resonance turns the region's phase (GridPhase,
// ContinuumPhase) by about pi, so the nodes are first refined until the phases turn by at most
// a quarter turn between neighbours: no resonance lies between two nodes unseen. Then each
// interval is refined by Simpson's rule until its two resolutions agree.
#include "PlaneWaveTransmission.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
// Momenta of the average: k0 +- 6 standard deviations of |phi|^2, where the weight has fallen
// below 1e-7 of its peak (the tails beyond hold 2e-9 of it).
constexpr double kReach = 6.0;
// The first nodes: at least 81, at most a quarter of pi / L apart for a region of width L,
// the spacing of its resonances where it has any.
constexpr int kFewestMomenta = 81;
constexpr int kMostFirstMomenta = 100001;
// Neighbouring nodes whose phases differ by more than this are split.
constexpr double kWidestTurn = kPi / 2.0;
// Simpson's rule on an interval is accepted when its two resolutions agree to this share of
// the whole average, spread over the intervals by their width.
constexpr double kAgreement = 1e-9;
// No interval narrower than this share of the momenta's range is split again.
constexpr double kNarrowest = 1e-12;

int FirstMomenta(const Lattice& lattice, const ScatteringRegion& region, double sigma)
{
    const double width = std::max(1, region.end - region.begin) * lattice.dx;
    const double spacing = kPi / (4.0 * width);
    const double needed = std::ceil(2.0 * kReach * sigma / spacing) + 1.0;
    return static_cast<int>(
        std::min(std::max<double>(kFewestMomenta, needed), double{kMostFirstMomenta}));
}

// What the average needs at one momentum.
struct Node
{
    double k = 0.0;
    double weight = 0.0;     // of |phi(k)|^2, 1 at k0
    double grid = 0.0;       // weight times T on the grid
    double continuum = 0.0;  // and in the continuum
    double gridPhase = 0.0;
    double continuumPhase = 0.0;
};

// The sums of the three integrands (the weight itself, so that the average divides by the
// same rule's integral of it).
struct Integral
{
    double weight = 0.0;
    double grid = 0.0;
    double continuum = 0.0;
};

class CMomentumAverage
{
public:
    CMomentumAverage(const Lattice& lattice, const ScatteringRegion& region, double waveNumber,
                     double spread, bool fromRight)
        : m_lattice(lattice),
          m_region(region),
          m_waveNumber(waveNumber),
          m_sigma(1.0 / std::sqrt(spread)),
          m_level(fromRight ? region.rightLevel : region.level)
    {
    }

    TheoryTransmission Average()
    {
        std::vector<Node> nodes = FirstNodes();
        nodes = ResolvePhases(nodes);
        const double range = nodes.back().k - nodes.front().k;
        Integral sum;
        for (std::size_t n = 0; n + 1 < nodes.size(); ++n)
            Add(sum, Integrate(nodes[n], nodes[n + 1], range));
        return {sum.grid / sum.weight, sum.continuum / sum.weight};
    }

private:
    Node At(double k) const
    {
        Node node;
        node.k = k;
        const double offset = (k - m_waveNumber) / m_sigma;
        node.weight = std::exp(-0.5 * offset * offset);
        const double q = std::fabs(k) * m_lattice.dx;
        const double gridEnergy = m_level + (4.0 / m_lattice.dx2) * std::pow(std::sin(q / 2.0), 2);
        const double continuumEnergy = m_level + k * k;
        node.grid = node.weight * GridTransmissionAt(m_lattice, m_region, gridEnergy);
        node.continuum =
            node.weight * ContinuumTransmissionAt(m_lattice, m_region, continuumEnergy);
        node.gridPhase = GridPhase(m_lattice, m_region, gridEnergy);
        node.continuumPhase = ContinuumPhase(m_lattice, m_region, continuumEnergy);
        return node;
    }

    std::vector<Node> FirstNodes() const
    {
        const int count = FirstMomenta(m_lattice, m_region, m_sigma);
        std::vector<Node> nodes;
        nodes.reserve(static_cast<std::size_t>(count));
        for (int n = 0; n < count; ++n) {
            const double offset = kReach * m_sigma * (2.0 * n / (count - 1) - 1.0);
            nodes.push_back(At(m_waveNumber + offset));
        }
        return nodes;
    }

    // Splits neighbours whose phases turn by more than a quarter turn, until none do.
    std::vector<Node> ResolvePhases(const std::vector<Node>& first) const
    {
        const double narrowest = kNarrowest * (first.back().k - first.front().k);
        std::vector<Node> nodes{first.front()};
        std::vector<Node> pending(first.rbegin(), first.rend() - 1);  // next on top
        while (!pending.empty()) {
            const Node& from = nodes.back();
            const Node& to = pending.back();
            const bool turns = std::fabs(to.gridPhase - from.gridPhase) > kWidestTurn ||
                               std::fabs(to.continuumPhase - from.continuumPhase) > kWidestTurn;
            if (turns && to.k - from.k > narrowest) {
                pending.push_back(At(0.5 * (from.k + to.k)));
            } else {
                nodes.push_back(to);
                pending.pop_back();
            }
        }
        return nodes;
    }

    static Integral Simpson(const Node& a, const Node& m, const Node& b)
    {
        const double h = (b.k - a.k) / 6.0;
        return {h * (a.weight + 4.0 * m.weight + b.weight),
                h * (a.grid + 4.0 * m.grid + b.grid),
                h * (a.continuum + 4.0 * m.continuum + b.continuum)};
    }

    static void Add(Integral& sum, const Integral& part)
    {
        sum.weight += part.weight;
        sum.grid += part.grid;
        sum.continuum += part.continuum;
    }

    // Adaptive Simpson on [a, b]: the interval's rule against its two halves' rules, until
    // they agree to the interval's share of the tolerance (Richardson's correction added).
    Integral Integrate(const Node& a, const Node& b, double range) const
    {
        // The whole weight's integral is sigma sqrt(2 pi); the tolerance is a share of it.
        const double tolerance = kAgreement * m_sigma * std::sqrt(2.0 * kPi) / range;
        const Node m = At(0.5 * (a.k + b.k));
        return Refine(a, m, b, Simpson(a, m, b), tolerance, range);
    }

    Integral Refine(const Node& a, const Node& m, const Node& b, const Integral& whole,
                    double tolerance, double range) const
    {
        const Node left = At(0.5 * (a.k + m.k));
        const Node right = At(0.5 * (m.k + b.k));
        const Integral l = Simpson(a, left, m);
        const Integral r = Simpson(m, right, b);
        const double allowed = 15.0 * tolerance * (b.k - a.k);
        const double gridError = std::fabs(l.grid + r.grid - whole.grid);
        const double continuumError = std::fabs(l.continuum + r.continuum - whole.continuum);
        if ((gridError <= allowed && continuumError <= allowed) ||
            b.k - a.k < kNarrowest * range) {
            Integral sum{l.weight + r.weight, l.grid + r.grid, l.continuum + r.continuum};
            sum.weight += (sum.weight - whole.weight) / 15.0;
            sum.grid += (sum.grid - whole.grid) / 15.0;
            sum.continuum += (sum.continuum - whole.continuum) / 15.0;
            return sum;
        }
        Integral sum = Refine(a, left, m, l, tolerance, range);
        Add(sum, Refine(m, right, b, r, tolerance, range));
        return sum;
    }

    const Lattice& m_lattice;
    const ScatteringRegion& m_region;
    double m_waveNumber;
    double m_sigma;
    double m_level;  // of the side the packet comes from
};

}  // namespace

std::optional<TheoryTransmission> PacketTransmission(const Lattice& lattice,
                                                     const ScatteringRegion& region,
                                                     double waveNumber, double spread,
                                                     double start)
{
    if (!region.scatterer)
        return std::nullopt;
    const bool fromRight = region.Step() && start >= region.end * lattice.dx;
    return CMomentumAverage(lattice, region, waveNumber, spread, fromRight).Average();
}
