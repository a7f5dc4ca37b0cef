// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OneLevelPropagator.h"

#include <vector>

// The split-operator scheme (Strang splitting): a step is
//   psi <- P K P psi,   P = e^(-i V dt / 2) e^(-eta dt / 2),   K = e^(-i k^2 dt),
// where K acts in the box's own eigenbasis of -d^2/dx^2, so the kinetic energy is the
// continuum's k^2 and not the grid's (2 - 2 cos(k dx)) / dx^2: sine modes that vanish at both
// walls with fixed ends (through FFTW's complex DFT of the interior's odd extension), plane
// waves e^(2 pi i m x) with periodic ends (FFTW's complex DFT). Unitary but for the layers'
// damping eta, and stable for every dt; its error is the splitting's, of order dt^2 in the
// commutator of V and k^2.
//
// A scheme of higher order composes Strang steps of fractions f_1 ... f_s of dt (symmetric,
// summing to 1): the potential's half steps between two of them merge into one of
// (f_k + f_k+1) dt / 2, and the layers' damping of the whole step goes to the first and the
// last half step, dt / 2 each, so that no fraction below zero turns it into growth.
class CSplitOperator : public COneLevelPropagator
{
public:
    CSplitOperator();
    ~CSplitOperator() override;
    CSplitOperator(const CSplitOperator&) = delete;
    CSplitOperator& operator=(const CSplitOperator&) = delete;

    static constexpr std::string_view kName = "split-operator";
    std::string_view Name() const override { return kName; }

    // Plans the transforms for the lattice's size and makes the factors. Throws std::bad_alloc.

    void Prepare(const Lattice& lattice, double timeStep) override;
    void Release() override;
    void Step() override;
    // e^(-i E dt): exact for the scheme's H where V and k^2 commute, to the splitting's order
    // elsewhere.
    Amplitude StationaryFactor(double energy) const override;
    bool LimitsTheTimeStep() const override { return false; }
    SchemeHamiltonian Hamiltonian() const override { return SchemeHamiltonian::Spectral; }
    // Two transforms a Strang step: 57 to 97 times the leapfrog's step (bench/SchemeBench.cpp).
    int WorkPerPoint() const override { return 50 * static_cast<int>(m_fractions.size()); }
    std::optional<double> EnergySum() const override;

protected:
    // The composition of Strang steps of these fractions of dt.
    explicit CSplitOperator(std::vector<double> fractions);

private:
    void LayersChanged() override;
    void PotentialChanged() override;
    void MakePotentialFactors();
    // K for a Strang step of this length, per coefficient of the transform.
    std::vector<Amplitude> KineticFactors(const Lattice& lattice, double time) const;
    // psi <- P psi with the first and last half step's factors, the layers' losses added to
    // the account.
    void ApplyPotentialFactors();
    // psi <- P psi with a merged half step's factors, which have no damping.
    void ApplyInnerFactors(const std::vector<Amplitude>& factors);
    // psi <- K psi through the transform and back.
    void ApplyKineticFactors(const std::vector<Amplitude>& factors);
    void DestroyPlans();

    struct Plans;
    Plans* m_plans = nullptr;
    int m_first = 0;  // the points the transform covers: [m_first, m_first + m_size)
    int m_size = 0;
    int m_transformSize = 0;  // J on the ring, 2 (N + 1) at fixed ends (the odd extension)
    std::vector<double> m_fractions{1.0};       // of dt, the Strang steps of one step
    std::vector<Amplitude> m_potentialFactors;  // P of the first and last half step, per point
    std::vector<std::vector<Amplitude>> m_innerFactors;  // P between Strang steps k and k + 1
    std::vector<std::vector<Amplitude>> m_kineticFactors;  // K of Strang step k, per coefficient
    std::vector<double> m_squaredWaveNumbers;   // k_m^2, per mode
    double m_normalisation = 1.0;  // the transform there and back multiplies by it
};
