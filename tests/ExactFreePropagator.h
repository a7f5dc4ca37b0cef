// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Propagator.h"
#include "sim/SchemeTable.h"

#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

// A second scheme, deliberately trivial, for the tests of the schemes' table: the exact
// evolution of a free particle on the ring. Each of the grid's plane waves e^(2 pi i m j / J)
// is an eigenstate of -D2 with E_m = (2 - 2 cos(2 pi m / J)) / dx^2 and turns by e^(-i E_m dt)
// a step. For V = 0 and periodic ends; a plain O(J^2) Fourier sum, since the grids are small.
class CExactFreePropagator final : public CPropagator
{
public:
    using Complex = std::complex<double>;

    std::string_view Name() const override { return "exact-free"; }

    void Prepare(const Lattice& lattice, double timeStep) override
    {
        m_lattice = &lattice;
        m_timeStep = timeStep;
        m_psi.assign(static_cast<std::size_t>(lattice.points), Amplitude{});
    }
    void Release() override
    {
        m_psi.clear();
        m_modes.clear();
    }
    void Start(const Amplitude* initial) override
    {
        Replace(initial);
        m_steps = 0;
    }
    void StartFromLevels(const Amplitude* initial, const Amplitude*) override { Start(initial); }
    Amplitude StationaryFactor(double energy) const override
    {
        return {std::cos(energy * m_timeStep), -std::sin(energy * m_timeStep)};
    }
    bool LimitsTheTimeStep() const override { return false; }
    void Replace(const Amplitude* present) override
    {
        m_psi.assign(present, present + m_lattice->points);
        m_modes = Modes(m_psi);
    }
    void Step() override
    {
        ++m_steps;
        const int points = m_lattice->points;
        for (int j = 0; j < points; ++j) {
            Complex sum = 0.0;
            for (int m = 0; m < points; ++m)
                sum += m_modes[static_cast<std::size_t>(m)] *
                       std::polar(1.0, Angle(m, j) - Energy(m) * Time());
            m_psi[static_cast<std::size_t>(j)] = {sum.real(), sum.imag()};
        }
    }

    const Amplitude* Psi() const override { return m_psi.empty() ? nullptr : m_psi.data(); }
    std::int64_t StepCount() const override { return m_steps; }
    double TimeStep() const override { return m_timeStep; }
    double Time() const override { return static_cast<double>(m_steps) * m_timeStep; }

    void SetAbsorbingLayers(double, double, int, int) override {}
    const CAbsorbingLayers& AbsorbingLayers() const override { return m_layers; }
    FlowAccount Flow() const override { return {}; }

    // The plane waves' weights c_m of psi_j = sum_m c_m e^(2 pi i m j / J).
    std::vector<Complex> Modes(const std::vector<Amplitude>& psi) const
    {
        const int points = m_lattice->points;
        std::vector<Complex> modes(static_cast<std::size_t>(points));
        for (int m = 0; m < points; ++m) {
            Complex sum = 0.0;
            for (int j = 0; j < points; ++j)
                sum += Complex(psi[static_cast<std::size_t>(j)].re, psi[static_cast<std::size_t>(j)].im) *
                       std::polar(1.0, -Angle(m, j));
            modes[static_cast<std::size_t>(m)] = sum / static_cast<double>(points);
        }
        return modes;
    }
    // E_m, scheme units.
    double Energy(int m) const
    {
        return (2.0 - 2.0 * std::cos(2.0 * std::numbers::pi * m / m_lattice->points)) / m_lattice->dx2;
    }

    static std::optional<std::int64_t> StepsToReach(double timeStep, double time)
    {
        if (!(timeStep > 0.0))
            return std::nullopt;
        return static_cast<std::int64_t>(std::ceil(time / timeStep));
    }

private:
    double Angle(int m, int j) const
    {
        return 2.0 * std::numbers::pi * static_cast<double>(m) * j / m_lattice->points;
    }

    const Lattice* m_lattice = nullptr;
    double m_timeStep = 0.0;
    std::int64_t m_steps = 0;
    std::vector<Amplitude> m_psi;
    std::vector<Complex> m_modes;  // at t = 0
    CAbsorbingLayers m_layers;
};

// Its row of a schemes' table.
inline const Scheme kExactFreeScheme = {
    .name = "exact-free",
    .make = [] { return std::unique_ptr<CPropagator>(std::make_unique<CExactFreePropagator>()); },
    .stepsToReach = CExactFreePropagator::StepsToReach,
    .help = "the exact free evolution on the ring (for the tests)",
};
