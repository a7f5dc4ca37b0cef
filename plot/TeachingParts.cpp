// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeachingParts.h"

#include "io/TextTranslation.h"

namespace {

// A constant table holds, for each part that can be switched in the teaching view, its menu text,
// settings key, command option and help. One function hands out the whole table for loops over the
// parts, the other picks a single row with the enum value as the index. The rows therefore have to
// stand in the order of TeachingPart's enumerators: a swapped pair would give each part the
// other's key and option. A row too many does not compile, while a missing one leaves a last row
// with a null menuText.
constexpr TeachingPartRow kRows[kTeachingPartCount] = {
    {TeachingPart::MomentumPanel, TAVON_TRANSLATE_NOOP("MainFrame", "Rozklad pedu"), "MomentumPanel", "momentum-panel",
     "With --view teaching: a panel below the plot with the momentum distribution of each "
     "picture's state."},
    {TeachingPart::RealAndImaginary, TAVON_TRANSLATE_NOOP("MainFrame", "Czesc rzeczywista i urojona"), "RealAndImaginary", "real-imaginary",
     "With --view teaching: Re psi and Im psi as thin curves about the plot's middle, on the "
     "scale of |psi|."},
    {TeachingPart::PhaseColours, TAVON_TRANSLATE_NOOP("MainFrame", "Kolor fazy"), "PhaseColours", "phase-colours",
     "With --view teaching: the area under |psi|^2 coloured by the phase arg psi."},
    {TeachingPart::EnergyLevels, TAVON_TRANSLATE_NOOP("MainFrame", "Poziomy energii"), "EnergyLevels", "energy-levels",
     "With --view teaching: the grid's levels as short lines on the energy axis, numbered "
     "(the lowest and those nearest <E>; dashed above the potential at the walls)."},
    {TeachingPart::LogDensity, TAVON_TRANSLATE_NOOP("MainFrame", "Skala logarytmiczna"), "LogDensity", "log-density",
     "With --view teaching: |psi|^2 on a logarithmic axis, eight decades below its top, so that "
     "a small transmitted or tunnelled part shows (without Re psi and Im psi, which need the "
     "linear scale)."},
    {TeachingPart::FollowingScale, TAVON_TRANSLATE_NOOP("MainFrame", "Skala za szczytem"), "FollowingScale",
     "following-scale",
     "With --view teaching: the |psi|^2 axis follows the present peak, shrinking by at most a "
     "twentieth a picture as peaks go, instead of only growing, so that a reflected or spread "
     "packet is drawn large again."},
    {TeachingPart::WellLevels, TAVON_TRANSLATE_NOOP("MainFrame", "Poziomy w studni"), "WellLevels", "well-levels",
     "With --view teaching: the lowest ten levels as lines across the well between their "
     "classical turning points (V = E), numbered, on an energy axis from the potential's "
     "bottom to just above them."},
    {TeachingPart::LargeType, TAVON_TRANSLATE_NOOP("MainFrame", "Duze pismo"), "LargeType", "large-type",
     "With --view teaching: type for the back of a room, bold and a sixteenth of the picture's height "
     "instead of a fortieth, and a caption of t, T and R only, so that they read at a quarter "
     "of the picture's width (the window's status line grows with it)."},
};

}  // namespace

// The span views the static table without copying it, so it stays valid for the whole run.
std::span<const TeachingPartRow> TeachingPartRows()
{
    return kRows;
}

const TeachingPartRow& RowOf(TeachingPart part)
{
    // No search and no range check: LogDensity has the value 4 and so gets the fifth row,
    // "log-density". The argument must be one of the enumerators.
    return kRows[static_cast<std::size_t>(part)];
}
