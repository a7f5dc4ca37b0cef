// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramSchemes.h"

#include "CrankNicolson.h"
#include "SplitOperator.h"

#include "sim/Leapfrog.h"

namespace {

template <class Propagator>
std::unique_ptr<CPropagator> Make()
{
    return std::make_unique<Propagator>();
}

constexpr Scheme kSchemes[] = {
    {.name = "leapfrog",
     .make = Make<CLeapfrog>,
     .stepsToReach = CLeapfrog::StepsToReach,
     .help = "the explicit three-level scheme with the grid's H (the original's)"},
    {.name = "split-operator",
     .make = Make<CSplitOperator>,
     .stepsToReach = COneLevelPropagator::StepsToReach,
     .help = "Strang splitting with the continuum's kinetic energy (FFTW)"},
    {.name = "crank-nicolson",
     .make = Make<CCrankNicolson>,
     .stepsToReach = COneLevelPropagator::StepsToReach,
     .help = "implicit and unitary with the grid's H, stable for any time step (LAPACK)"},
};

}  // namespace

std::span<const Scheme> ProgramSchemes()
{
    return kSchemes;
}
