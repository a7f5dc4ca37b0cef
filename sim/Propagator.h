// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AbsorbingLayers.h"
#include "Amplitude.h"
#include "Lattice.h"
#include "ThreadUse.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Where the probability has gone since the absorbing layers were set, in the scheme's own
// conserved norm: to the left of a bond of the grid (what was there then, plus what crossed it
// since), to the right of a second bond, and what is between the two, so that
// left + right + inside stays the start total whatever the layers absorb beyond the bonds.
// The bonds lie between the layers; a bond b separates the points b - 1 and b. Without layers
// nothing is tracked.
struct FlowAccount
{
    bool tracked = false;
    int leftBond = 0;
    int rightBond = 0;
    double startTotal = 0.0;  // the norm when the layers were set
    double left = 0.0;        // left of the left bond then, and across it since
    double right = 0.0;       // likewise right of the right bond
    double inside = 0.0;      // between the bonds now
    double between = 0.0;     // between the layers now
    double total = 0.0;       // everywhere now: startTotal less what the layers absorbed
};

// Whose H a scheme evolves by: the grid's (-D2 + V, Hamiltonian.h), or the one whose kinetic
// energy is the continuum's k^2 in the box's modes (the split-operator's). The levels and
// stationary states of a scheme are those of its H.
enum class SchemeHamiltonian { Grid, Spectral };

// A time-stepping scheme for i dpsi/dt = H psi on a lattice: what the simulation asks of it.
// The simulation owns the lattice's potential and the initial state; the propagator owns
// everything its scheme keeps between steps.
class CPropagator
{
public:
    virtual ~CPropagator() = default;

    // The scheme's name, as its row of the schemes' table and tavon-batch's --method spell it.
    virtual std::string_view Name() const = 0;

    // Makes room for the lattice (which must outlive the propagator's use of it) and takes the
    // time step dt. Throws std::bad_alloc, and then holds nothing.
    virtual void Prepare(const Lattice& lattice, double timeStep) = 0;
    // Releases everything Prepare made.
    virtual void Release() = 0;
    // Starts from psi(0) (J samples); the step count starts at 0.
    virtual void Start(const Amplitude* initial) = 0;
    // Starts from psi(0) and the scheme's next level psi(dt) given (J samples each), for states
    // whose evolution is known exactly, such as the grid's own stationary states; the step
    // count starts at 0. A scheme that keeps one level takes psi(0) alone.
    virtual void StartFromLevels(const Amplitude* initial, const Amplitude* first) = 0;
    // What one step multiplies a stationary state of the grid's H by, for its energy E (scheme
    // units): how the grid's levels evolve under this scheme, and how psi(dt) of a start from
    // them is made.
    virtual Amplitude StationaryFactor(double energy) const = 0;
    // Whether a time step can be too large for the scheme (then the set-up warns of it).
    virtual bool LimitsTheTimeStep() const = 0;
    virtual SchemeHamiltonian Hamiltonian() const { return SchemeHamiltonian::Grid; }
    // Whether the norm the scheme conserves is sum |psi|^2 itself (a one-level scheme), which
    // counts every energy alike; the leapfrog's own norm weighs them (SchemeNorm).
    virtual bool ConservesSumOfSquares() const { return false; }
    // What a step costs a point, in the leapfrog's point updates (rounded, measured): the one
    // step loop looks at its hooks (stop, progress, a finished run) after about the same time
    // whatever the scheme.
    virtual int WorkPerPoint() const { return 1; }
    // Re sum conj(psi) (H psi) of the present psi with the scheme's own H (scheme units), for a
    // scheme whose H is not the grid's; none: the grid's, which the observables compute.
    virtual std::optional<double> EnergySum() const { return std::nullopt; }
    // The lattice's potential has new values (after Prepare, or replaced by hand): a scheme
    // that keeps factors made from it makes them again.
    virtual void PotentialChanged() {}
    // Replaces the present wave function by a state made by hand (for pictures and
    // measurements of chosen states); whatever history the scheme keeps is set to it as well.
    // The step count, and so the time, stay.
    virtual void Replace(const Amplitude* present) = 0;
    virtual void Step() = 0;
    // The threads a run may use (1 or more), taken as use says; a scheme that shares its work
    // among them gives the same bits as with one. Others take one.
    virtual void SetThreads(int count, ThreadUse use = ThreadUse::Given)
    {
        (void)count;
        (void)use;
    }
    // Steps(count) runs best for multiples of this many steps (several steps a pass).
    virtual int StepsAPass() const { return 1; }
    // count steps (0 or more); a scheme may make several in one pass over its arrays, with the
    // same results, bit for bit, as one at a time.
    virtual void Steps(std::int64_t count)
    {
        for (std::int64_t k = 0; k < count; ++k)
            Step();
    }

    // The present wave function, J samples; null before Prepare.
    virtual const Amplitude* Psi() const = 0;
    // Steps since Start, the time step, and the time of the present wave function.
    virtual std::int64_t StepCount() const = 0;
    // How many time steps from t = 0 the first state after Start lies: 1 for a scheme that
    // starts from psi(0) and psi(dt) and shows psi(dt) (the leapfrog), 0 for a one-level one.
    // A state is labelled with StepCount() plus this, its own number of steps from t = 0.
    virtual std::int64_t FirstStateStep() const { return 0; }
    virtual double TimeStep() const = 0;
    virtual double Time() const = 0;

    // Absorbing layers of the given width (box units) at both ends, tuned to a packet of this
    // wave number; 0 removes them. Take effect from the next step. The flow is accounted
    // across the two bonds, which the layers' inner edges clamp.
    virtual void SetAbsorbingLayers(double width, double waveNumber, int leftBond,
                                    int rightBond) = 0;
    virtual const CAbsorbingLayers& AbsorbingLayers() const = 0;
    // Where the probability has gone since the layers were set (see FlowAccount).
    virtual FlowAccount Flow() const = 0;
};
