// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramSchemes.h"

#include "CrankNicolson.h"
#include "FourthOrderSplitOperator.h"
#include "SplitOperator.h"

#include "io/TextTranslation.h"
#include "sim/Leapfrog.h"

namespace {

// Holds the fixed table of propagators a run can choose from and hands it out as a read-only span.
// A caller finds a row by its name and calls the row's factory, which returns a new propagator
// owned by the caller. The caption goes the other way, from a propagator's name back to its row
// and the translated label.
template <class Propagator>
std::unique_ptr<CPropagator> Make()
{
    return std::make_unique<Propagator>();
}

// The order matters: CSession starts with the first row, and SchemeCaption gives that row no
// caption. The one-level schemes share one StepsToReach, while the leapfrog brings its own.
constexpr Scheme kSchemes[] = {
    {.name = CLeapfrog::kName,
     .make = Make<CLeapfrog>,
     .stepsToReach = CLeapfrog::StepsToReach,
     .help = "the original's explicit three-level scheme with the grid's H",
     .label = TAVON_TRANSLATE_NOOP("Schemes", "Leapfrog (jak w oryginale)"),
     .settingsNumber = 0,
     .hasStabilityBound = true},
    {.name = CSplitOperator::kName,
     .make = Make<CSplitOperator>,
     .stepsToReach = COneLevelPropagator::StepsToReach,
     .help = "Strang splitting with the continuum's kinetic energy (FFTW)",
     .label = TAVON_TRANSLATE_NOOP("Schemes", "Rozszczepienie operatora (FFT)"),
     .settingsNumber = 1},
    {.name = CCrankNicolson::kName,
     .make = Make<CCrankNicolson>,
     .stepsToReach = COneLevelPropagator::StepsToReach,
     .help = "implicit and unitary with the grid's H, stable for any time step (LAPACK)",
     .label = TAVON_TRANSLATE_NOOP("Schemes", "Metoda Cranka-Nicolson"),
     .settingsNumber = 2},
    {.name = CFourthOrderSplitOperator::kName,
     .make = Make<CFourthOrderSplitOperator>,
     .stepsToReach = COneLevelPropagator::StepsToReach,
     .help = "Yoshida's fourth-order composition of three Strang steps (FFTW), its error 16 "
             "times smaller for half the time step",
     .label = TAVON_TRANSLATE_NOOP("Schemes", "Rozszczepienie operatora 4. rzedu (FFT)"),
     .settingsNumber = 3},
};

}  // namespace

std::span<const Scheme> ProgramSchemes()
{
    return kSchemes;
}

std::string SchemeCaption(const CPropagator& propagator)
{
    const Scheme* scheme = SchemeNamed(propagator.Name(), ProgramSchemes());
    // Compares addresses, not names: the lookup and front() both point into the same static array.
    if (scheme == nullptr || scheme == &ProgramSchemes().front())
        return {};
    return TranslateText("Schemes", scheme->label);
}
