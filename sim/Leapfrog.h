// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LeapfrogKernel.h"
#include "Propagator.h"
#include "StepThreads.h"
#include "ThreadChoice.h"

#include <cstdint>
#include <memory>
#include <optional>

// The explicit three-level (leapfrog) scheme:
//   psi(n+1) = psi(n-1) - 2i dt H psi(n),
// started by one free Euler step of length dt from psi(0), so that the present array holds
// t = (1 + n) dt after n steps. The three arrays rotate; none is copied.
class CLeapfrog final : public CPropagator
{
public:
    // By default the fastest kernel this processor runs; every kernel gives the same bits.
    explicit CLeapfrog(LeapfrogKernel kernel = FastestLeapfrogKernel());
    ~CLeapfrog() override;
    CLeapfrog(const CLeapfrog&) = delete;
    CLeapfrog& operator=(const CLeapfrog&) = delete;

    static constexpr std::string_view kName = "leapfrog";
    std::string_view Name() const override { return kName; }

    void Prepare(const Lattice& lattice, double timeStep) override;
    void Release() override;
    // psi(0) goes to the previous array and one Euler step of length dt, which ignores the
    // potential and wraps at the ends for both boundary codes, to the present one; fixed ends
    // then hold zero at the walls of all three arrays.
    void Start(const Amplitude* initial) override;
    void StartFromLevels(const Amplitude* initial, const Amplitude* first) override;
    void Replace(const Amplitude* present) override;
    // The root of c^2 = 1 - 2i dt E c of modulus 1, sqrt(1 - (dt E)^2) - i dt E: the physical
    // mode, whose |psi|^2 stays as it is (the real part is held at 0 beyond the bound).
    Amplitude StationaryFactor(double energy) const override;
    bool LimitsTheTimeStep() const override { return true; }
    // One step of the kind the lattice's boundary selects.
    void Step() override;
    void StepFixed();
    void StepPeriodic();
    // Beyond the cache (from kBlockedFrom points on), several steps a pass: see Trapezoid.
    void Steps(std::int64_t count) override;
    int StepsAPass() const override
    {
        return PartsOfAPass(m_threads->Count()) > 0 ? kLevelsAPass : 1;
    }

    // Several steps a pass from this many points on, in blocks of this many (for the tests, which
    // need small grids to reach the blocks' edges).
    static constexpr int kBlockedFrom = 20000;
    static constexpr int kBlock = 4096;
    static constexpr int kLevelsAPass = 32;
    void SetTemporalBlocking(int fromPoints, int block)
    {
        m_blockedFrom = fromPoints;
        m_block = block;
    }
    // The passes are split among up to count threads (the caller's and count - 1 of their
    // own), with the same bits as one thread; 1: one thread. Each thread takes at least
    // kLeastPointsAThread points: two threads pay from about 2000 points on (measured), below
    // that a pass is too short to share. ThreadUse::Fastest runs the steps on all of them or on
    // one, whichever measures faster (CThreadChoice).
    static constexpr int kLeastPointsAThread = 1500;
    void SetThreads(int count, ThreadUse use = ThreadUse::Given) override;
    // The least, for the tests' small grids.
    void SetLeastPointsAThread(int points) { m_leastPointsAThread = points; }
    int Threads() const { return m_threads->Count(); }

    const Amplitude* Psi() const override { return m_current; }
    std::int64_t StepCount() const override { return m_stepCount; }
    std::int64_t FirstStateStep() const override { return 1; }  // psi(dt), from the start's step
    double TimeStep() const override { return m_stepFactor * 0.5; }
    double Time() const override { return TimeAfter(TimeStep(), m_stepCount); }

    // The fewest steps n whose present array lies at or beyond the time, (1 + n) dt >= time;
    // none where no count of steps a run can make reaches it (dt = 0, or more than 2^62).
    static std::optional<std::int64_t> StepsToReach(double timeStep, double time);
    // The leapfrog's clock: the present array after n steps holds t = (1 + n) dt.
    static double TimeAfter(double timeStep, std::int64_t steps)
    {
        return (1.0 + static_cast<double>(steps)) * timeStep;
    }

    void SetAbsorbingLayers(double width, double waveNumber, int leftBond, int rightBond) override;
    const CAbsorbingLayers& AbsorbingLayers() const override { return m_layers; }
    // The leapfrog conserves sum_j Re(conj(psi_j^n) psi_j^(n-1)) exactly where it does not damp;
    // one step changes its part between two bonds inside the undamped points by the flows
    //   F = (2 dt / dx^2) Im(conj(psi_b-1) psi_b)
    // across the bonds b (positive to the right), which the steps add up.
    FlowAccount Flow() const override;
    // The account is kept whenever there are layers; switched off only to measure its cost.
    void StopFlowAccount() { m_flow = FlowAccount{}; }

    // The scheme's own levels, read by its tests; Psi() is Current().
    const Amplitude* Current() const { return m_current; }
    const Amplitude* Previous() const { return m_previous; }
    const Amplitude* Next() const { return m_next; }
    // The step factor s = 2 dt that the kernels take.
    double StepFactor() const { return m_stepFactor; }
    // Sets the present and the previous level, J samples each; the step count stays.
    void SetLevels(const Amplitude* current, const Amplitude* previous);

private:
    // The update of the points [begin, end): the kernel, and the layers' damped kernel.
    void UpdatePoints(int begin, int end);
    // The same from the levels c and p into n.
    void UpdateRange(const Amplitude* c, const Amplitude* p, Amplitude* n, int begin,
                     int end) const;
    // A periodic end point i, with its neighbours l and r across the ends.
    void EndPoint(int i, int l, int r);
    void EndPointOf(const Amplitude* c, const Amplitude* p, Amplitude* n, int i, int l,
                    int r) const;
    // The parts a pass over the grid is split into (one a thread, threadsAtMost at most); 0: a
    // step at a time.
    int PartsOfAPass(int threadsAtMost) const;
    void StepsInParts(std::int64_t count, int parts);
    // The passes run in jobs of at most so many steps, whose flows at the bonds are kept until
    // the job's end; the choice of threads is made again for each.
    static constexpr std::int64_t kMostStepsAJob = 4096;
    static constexpr int kLeastPointsAPart = 4 * kLevelsAPass;
    // Where a pass keeps level t + j's values at the bonds' points, j < levels.
    struct LevelBonds
    {
        Amplitude (*values)[4];
        int levels;
    };
    void KeepBonds(LevelBonds bonds, int level, const Amplitude* values, int from, int to) const;
    void KeepWalls(Amplitude* const (&arrays)[3], LevelBonds bonds) const;
    void UpdateLevel(const Amplitude* c, const Amplitude* p, Amplitude* n, int begin,
                     int end) const;
    void Trapezoid(Amplitude* const (&arrays)[3], LevelBonds bonds, int from, int to, bool leftOpen,
                   bool rightOpen) const;
    void Seam(Amplitude* const (&arrays)[3], LevelBonds bonds, int s) const;
    void Passes(std::int64_t count, int parts);
    // The flows of a step from its present level at the bonds' points (left bond - 1, left
    // bond, right bond - 1, right bond).
    void TallyBonds(const Amplitude (&atBonds)[4]);
    void RotateArrays();
    // The flows of this step across the layers' inner edges, added to the account.
    void TallyFlow();
    // sum of Re(conj(current) previous) over the points [begin, end).
    double ConservedNorm(int begin, int end) const;

    int m_blockedFrom = kBlockedFrom;
    int m_block = kBlock;
    int m_leastPointsAThread = kLeastPointsAThread;
    std::unique_ptr<CStepThreads> m_threads = std::make_unique<CStepThreads>(1);
    ThreadUse m_threadUse = ThreadUse::Given;
    CThreadChoice m_threadChoice;
    LeapfrogKernel m_kernel;
    DampedLeapfrogKernel m_dampedKernel;
    Lattice m_lattice;
    double m_stepFactor = 0.0;  // s = 2 dt
    std::int64_t m_stepCount = 0;
    // Owners of the three arrays; the pointers rotate over them.
    std::unique_ptr<Amplitude[]> m_storage[3];
    Amplitude* m_current = nullptr;
    Amplitude* m_previous = nullptr;
    Amplitude* m_next = nullptr;
    CAbsorbingLayers m_layers;
    FlowAccount m_flow;  // left and right: what had left when the layers were set, plus flows
};
