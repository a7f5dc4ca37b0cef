// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExactFirstStep.h"
#include "Lattice.h"
#include "PhysicsOptions.h"
#include "ScatteringRegion.h"

#include <functional>
#include <optional>

// The exact theory beside the simulation: the transmission of plane waves through the run's
// own scatterer, averaged over the packet's momentum distribution
// |phi(k)|^2 ~ exp(-(k - k0)^2 spread / 2) of psi(x, 0) = exp(-(x - x0)^2 / spread) exp(i k0 x).
// The transmission is the transmitted share of the flux, so at a step (two sides at different
// levels) it carries the ratio of the two sides' velocities. For one energy it is the same
// from either side.
struct TheoryTransmission
{
    double grid = 0.0;       // of the grid's own H: the scheme's second difference, exactly
    double continuum = 0.0;  // of -d2/dx2 + V with V constant on each grid cell
    // Of another scheme's H when its plane waves' transmission was given (the split
    // operator's, SpectralTransmission), each momentum counted alike.
    std::optional<double> own;
};

// How the leapfrog counts the probability of each energy E of H: its conserved norm
// Re <psi(n), psi(n-1)> gives a state of its physical mode the weight s = sqrt(1 - (dt E)^2),
// and the Euler start adds a mode of the other sign that runs the other way, so that what
// passes a scatterer is counted with (1 + s)^2 / (4 s) against the start's 1. On the grids where
// dt E is not small (dt E = 0.23 at J = 500) this moves the measured T by up to a few 1e-4;
// from J = 2000 on by less than 1e-8. A time step of 0: plane waves counted alike.
struct SchemeNorm
{
    double timeStep = 0.0;
    FirstStep firstStep = FirstStep::Euler;
};

// On the grid: the transmission of exp(i q j), q = k dx, coming from the left at energy
// level + (4/dx^2) sin^2(q/2), through the points [begin, end) of the region, by the transfer
// matrix of the recurrence psi_(j+1) = (2 + dx^2 (V_j - E)) psi_j - psi_(j-1). Scheme units.
double GridTransmission(const Lattice& lattice, const ScatteringRegion& region, double k);
// The same at the energy E (scheme units); 0 where either side has no wave of that energy.
double GridTransmissionAt(const Lattice& lattice, const ScatteringRegion& region, double energy);

// In the continuum: the transmission at energy level + k^2 through the potential that is
// V_j on the cell [(j - 1/2) dx, (j + 1/2) dx) of each point of the region and each side's
// level beyond it, by the transfer matrices of its constant pieces.
double ContinuumTransmission(const Lattice& lattice, const ScatteringRegion& region, double k);
double ContinuumTransmissionAt(const Lattice& lattice, const ScatteringRegion& region,
                               double energy);

// A phase of the region at the energy E that rises by about pi across each of its resonances,
// however narrow, and changes slowly elsewhere: pi times the nodes of the real solution that
// vanishes at the region's right end, carried to its left end, plus the angle there (a
// Pruefer angle; continuous and monotonic in E). It tells the average where to look.
double GridPhase(const Lattice& lattice, const ScatteringRegion& region, double energy);
double ContinuumPhase(const Lattice& lattice, const ScatteringRegion& region, double energy);

// Both transmissions averaged over the packet's momenta; none for a potential that is no
// scatterer. The packet comes from the side its start lies on (box units), with its kinetic
// energy above that side's level. The grid's average counts each momentum as the scheme's
// norm does, so that it is the T a run must measure; the continuum's counts them alike. The
// average is refined until its nodes resolve every resonance (the phases above change by at
// most a quarter turn between neighbours) and two resolutions agree to 1e-9.
// With ownTransmission, the plane waves' T at k of a scheme's H that is neither, averaged too.
std::optional<TheoryTransmission> PacketTransmission(
    const Lattice& lattice, const ScatteringRegion& region, double waveNumber, double spread,
    double start = 0.0, SchemeNorm norm = {},
    const std::function<double(double k)>& ownTransmission = {});
