// SPDX-License-Identifier: GPL-3.0-or-later
// The plane-wave transmissions averaged over the packet's momenta. T(k) of a scatterer has
// resonances as narrow as its barriers are opaque, far narrower than any fixed spacing of
// nodes can promise to see. Each resonance turns the region's phase (GridPhase,
// ContinuumPhase) by about pi, so the nodes are first refined until the phases turn by at most
// a quarter turn between neighbours: no resonance lies between two nodes unseen. Neighbours
// are then grouped into panels of at most half a turn and alike in width, and each panel is
// integrated by adaptive Gauss-Kronrod (7 and 15 points, as QUADPACK's QAG), split until its
// two rules agree.
#include "PlaneWaveTransmission.h"

#include <algorithm>
#include <cmath>
#include <utility>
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
// A panel spans at most this turn of the phases (about one cycle of T's interferences, which
// the 15 points integrate to 1e-10), over intervals that differ in width by at most this
// factor: a resonance's narrow intervals are never merged with wide ones.
constexpr double kPanelTurn = 2.0 * kPi;
constexpr double kPanelSpread = 4.0;
// A panel is accepted when its two rules agree to this share of the whole average, spread over
// the panels by their width.
constexpr double kAgreement = 1e-9;
// No panel narrower than this share of the momenta's range is split again.
constexpr double kNarrowest = 1e-12;

// The Gauss-Kronrod rule of 15 points on [-1, 1] and its Gauss rule of 7 (every second
// abscissa), from QUADPACK: abscissae from the ends inwards, the last one 0.
constexpr double kAbscissae[8] = {0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
                                  0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
                                  0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
                                  0.207784955007898467600689403773245, 0.0};
constexpr double kKronrodWeights[8] = {0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
                                       0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
                                       0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
                                       0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr double kGaussWeights[4] = {0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
                                     0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

int FirstMomenta(const Lattice& lattice, const ScatteringRegion& region, double sigma)
{
    const double width = std::max(1, region.end - region.begin) * lattice.dx;
    const double spacing = kPi / (4.0 * width);
    const double needed = std::ceil(2.0 * kReach * sigma / spacing) + 1.0;
    return static_cast<int>(
        std::min(std::max<double>(kFewestMomenta, needed), double{kMostFirstMomenta}));
}

// Where the phases are known.
struct PhaseNode
{
    double k = 0.0;
    double grid = 0.0;
    double continuum = 0.0;
};

// The integrands at one momentum: the weights themselves, so that the averages divide by the
// same rule's integrals of them.
struct Integrands
{
    double weight = 0.0;      // |phi(k)|^2, 1 at k0
    double gridWeight = 0.0;  // as the scheme's norm counts the start (SchemeNorm)
    double grid = 0.0;        // weight times T on the grid, as the scheme's norm counts it
    double continuum = 0.0;   // weight times T in the continuum
    double own = 0.0;         // weight times the given scheme's T, where there is one

    void Add(const Integrands& o, double factor)
    {
        weight += factor * o.weight;
        gridWeight += factor * o.gridWeight;
        grid += factor * o.grid;
        continuum += factor * o.continuum;
        own += factor * o.own;
    }
};

// The factors by which the scheme's norm counts, at the energy E of H, what passes the
// scatterer and what started (SchemeNorm).
struct NormFactors
{
    double passed = 1.0;
    double started = 1.0;
};

NormFactors FactorsAt(const SchemeNorm& norm, double energy)
{
    if (norm.timeStep == 0.0)
        return {};
    const double x = norm.timeStep * energy;
    const double s = std::sqrt(std::max(0.0, 1.0 - x * x));
    if (norm.firstStep == FirstStep::Exact)
        return {s, s};
    return {(1.0 + s) * (1.0 + s) / (4.0 * s), 1.0};
}

class CMomentumAverage
{
public:
    CMomentumAverage(const Lattice& lattice, const ScatteringRegion& region, double waveNumber,
                     double spread, bool fromRight, SchemeNorm norm,
                     const std::function<double(double)>& own)
        : m_lattice(lattice),
          m_region(region),
          m_waveNumber(waveNumber),
          m_sigma(1.0 / std::sqrt(spread)),
          m_level(fromRight ? region.rightLevel : region.level),
          m_norm(norm),
          m_own(own)
    {
    }

    TheoryTransmission Average() const
    {
        const std::vector<PhaseNode> nodes = ResolvePhases(FirstNodes());
        const double range = nodes.back().k - nodes.front().k;
        // The whole weight's integral is sigma sqrt(2 pi); the tolerance is a share of it.
        const double density = kAgreement * m_sigma * std::sqrt(2.0 * kPi) / range;
        Integrands sum;
        for (const auto& [from, to] : Panels(nodes))
            sum.Add(Integrate(from, to, density, range), 1.0);
        TheoryTransmission average{sum.grid / sum.gridWeight, sum.continuum / sum.weight, std::nullopt};
        if (m_own)
            average.own = sum.own / sum.weight;
        return average;
    }

private:
    double GridEnergy(double k) const
    {
        const double q = std::fabs(k) * m_lattice.dx;
        return m_level + (4.0 / m_lattice.dx2) * std::pow(std::sin(q / 2.0), 2);
    }

    double ContinuumEnergy(double k) const { return m_level + k * k; }

    PhaseNode PhaseAt(double k) const
    {
        return {k, GridPhase(m_lattice, m_region, GridEnergy(k)),
                ContinuumPhase(m_lattice, m_region, ContinuumEnergy(k))};
    }

    Integrands At(double k) const
    {
        Integrands at;
        const double offset = (k - m_waveNumber) / m_sigma;
        at.weight = std::exp(-0.5 * offset * offset);
        const double gridEnergy = GridEnergy(k);
        const NormFactors factors = FactorsAt(m_norm, gridEnergy);
        at.gridWeight = at.weight * factors.started;
        at.grid = at.weight * factors.passed * GridTransmissionAt(m_lattice, m_region, gridEnergy);
        at.continuum =
            at.weight * ContinuumTransmissionAt(m_lattice, m_region, ContinuumEnergy(k));
        if (m_own)
            at.own = at.weight * m_own(k);
        return at;
    }

    std::vector<PhaseNode> FirstNodes() const
    {
        const int count = FirstMomenta(m_lattice, m_region, m_sigma);
        std::vector<PhaseNode> nodes;
        nodes.reserve(static_cast<std::size_t>(count));
        for (int n = 0; n < count; ++n) {
            const double offset = kReach * m_sigma * (2.0 * n / (count - 1) - 1.0);
            nodes.push_back(PhaseAt(m_waveNumber + offset));
        }
        return nodes;
    }

    static bool Turns(const PhaseNode& a, const PhaseNode& b, double turn)
    {
        return std::fabs(b.grid - a.grid) > turn || std::fabs(b.continuum - a.continuum) > turn;
    }

    // Splits neighbours whose phases turn by more than a quarter turn, until none do.
    std::vector<PhaseNode> ResolvePhases(const std::vector<PhaseNode>& first) const
    {
        const double narrowest = kNarrowest * (first.back().k - first.front().k);
        std::vector<PhaseNode> nodes{first.front()};
        std::vector<PhaseNode> pending(first.rbegin(), first.rend() - 1);  // next on top
        while (!pending.empty()) {
            const PhaseNode from = nodes.back();
            const PhaseNode to = pending.back();
            if (Turns(from, to, kWidestTurn) && to.k - from.k > narrowest) {
                pending.push_back(PhaseAt(0.5 * (from.k + to.k)));
            } else {
                nodes.push_back(to);
                pending.pop_back();
            }
        }
        return nodes;
    }

    // Consecutive nodes grouped into panels (their ends' momenta) of at most a turn of either
    // phase, whose intervals differ in width by at most a few times.
    static std::vector<std::pair<double, double>> Panels(const std::vector<PhaseNode>& nodes)
    {
        std::vector<std::pair<double, double>> panels;
        std::size_t start = 0;
        double narrowest = nodes[1].k - nodes[0].k;
        double widest = narrowest;
        for (std::size_t n = 2; n < nodes.size(); ++n) {
            const double interval = nodes[n].k - nodes[n - 1].k;
            const double narrower = std::min(narrowest, interval);
            const double wider = std::max(widest, interval);
            if (Turns(nodes[start], nodes[n], kPanelTurn) || wider > kPanelSpread * narrower) {
                panels.emplace_back(nodes[start].k, nodes[n - 1].k);
                start = n - 1;
                narrowest = widest = interval;
            } else {
                narrowest = narrower;
                widest = wider;
            }
        }
        panels.emplace_back(nodes[start].k, nodes.back().k);
        return panels;
    }

    // QUADPACK's estimate of the 15-point rule's error from its difference to the 7-point rule
    // (which measures the 7-point rule's own error) and the integrand's variation over the
    // panel, resasc: the 15-point rule is far the better, and the estimate says by how much.
    static double KronrodError(double kronrod, double gauss, double variation)
    {
        const double difference = std::fabs(kronrod - gauss);
        if (variation == 0.0 || difference == 0.0)
            return difference;
        return variation * std::min(1.0, std::pow(200.0 * difference / variation, 1.5));
    }

    // Adaptive Gauss-Kronrod on [a, b], split in halves until the 15-point rule's estimated
    // error is within the panel's share of the tolerance.
    Integrands Integrate(double a, double b, double density, double range) const
    {
        const double centre = 0.5 * (a + b);
        const double half = 0.5 * (b - a);
        Integrands values[15];
        Integrands kronrod;
        Integrands gauss;
        for (int i = 0, n = 0; i < 8; ++i) {
            const double offset = half * kAbscissae[i];
            const int points = i == 7 ? 1 : 2;  // the centre once, the others on both sides
            for (int side = 0; side < points; ++side, ++n) {
                values[n] = At(side == 0 ? centre - offset : centre + offset);
                kronrod.Add(values[n], half * kKronrodWeights[i]);
                if (i % 2 == 1)
                    gauss.Add(values[n], half * kGaussWeights[i / 2]);
            }
        }
        // resasc: the weighted variation of each integrand about its mean over the panel.
        Integrands variation;
        for (int i = 0, n = 0; i < 8; ++i) {
            for (int side = 0; side < (i == 7 ? 1 : 2); ++side, ++n) {
                const double w = half * kKronrodWeights[i];
                variation.grid += w * std::fabs(values[n].grid - kronrod.grid / (2.0 * half));
                variation.continuum +=
                    w * std::fabs(values[n].continuum - kronrod.continuum / (2.0 * half));
                variation.gridWeight +=
                    w * std::fabs(values[n].gridWeight - kronrod.gridWeight / (2.0 * half));
                variation.own += w * std::fabs(values[n].own - kronrod.own / (2.0 * half));
            }
        }
        const double allowed = density * (b - a);
        const bool agree =
            KronrodError(kronrod.grid, gauss.grid, variation.grid) <= allowed &&
            KronrodError(kronrod.continuum, gauss.continuum, variation.continuum) <= allowed &&
            KronrodError(kronrod.gridWeight, gauss.gridWeight, variation.gridWeight) <= allowed &&
            KronrodError(kronrod.own, gauss.own, variation.own) <= allowed;
        // A value that is not finite (a potential beyond what the transfer matrices hold)
        // gets no finer by halving: the average is not finite, at once.
        const bool finite = std::isfinite(kronrod.grid) && std::isfinite(kronrod.continuum) &&
                            std::isfinite(kronrod.gridWeight) && std::isfinite(kronrod.own);
        if (agree || !finite || b - a < kNarrowest * range)
            return kronrod;
        Integrands sum = Integrate(a, centre, density, range);
        sum.Add(Integrate(centre, b, density, range), 1.0);
        return sum;
    }

    const Lattice& m_lattice;
    const ScatteringRegion& m_region;
    double m_waveNumber;
    double m_sigma;
    double m_level;  // of the side the packet comes from
    SchemeNorm m_norm;
    const std::function<double(double)>& m_own;
};

}  // namespace

std::optional<TheoryTransmission> PacketTransmission(
    const Lattice& lattice, const ScatteringRegion& region, double waveNumber, double spread,
    double start, SchemeNorm norm, const std::function<double(double k)>& ownTransmission)
{
    if (!region.scatterer)
        return std::nullopt;
    const bool fromRight = region.Step() && start >= region.end * lattice.dx;
    return CMomentumAverage(lattice, region, waveNumber, spread, fromRight, norm, ownTransmission)
        .Average();
}
