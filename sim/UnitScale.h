// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "InputLimits.h"

// The numbers a user reads, in the program's own units or in a physical scale.
//
// The program's units: the box is 1 long, hbar = 1 and hbar^2/2m = 1, and energies are given in
// units of the standard packet's k^2 (kEnergyUnit). For an electron in a box of length L the
// raw unit of energy is eps = hbar^2 / (2 m_e L^2), so that
//   x [nm]  = x * L / 1 nm
//   E [eV]  = E * kEnergyUnit * eps / e
//   t [fs]  = t * hbar / eps / 1 fs          (= t * 2 m_e L^2 / hbar / 1 fs)
// with CODATA 2018's hbar, m_e and e. Each shown value is the program's value times its factor,
// one rounding, so that the two sets of numbers are exactly proportional.
enum class UnitSystem { Box, Physical };

inline constexpr double kDefaultBoxLength = 1e-9;  // metres
inline constexpr RealLimits kBoxLengthLimits{1e-12, 1.0};

struct UnitScale
{
    UnitSystem system = UnitSystem::Box;
    double boxLength = kDefaultBoxLength;  // metres, for the physical scale

    bool Physical() const { return system == UnitSystem::Physical; }
    // A length, an energy and a time of the program times these: the numbers shown. All 1 in
    // box units.
    double LengthFactor() const;  // nanometres per box length
    double EnergyFactor() const;  // electronvolts per energy unit
    double TimeFactor() const;    // femtoseconds per time unit
    // The units' names for a column's name ("_nm") and for a text (" nm"); empty in box units.
    const char* LengthSuffix() const { return Physical() ? "_nm" : ""; }
    const char* EnergySuffix() const { return Physical() ? "_eV" : ""; }
    const char* TimeSuffix() const { return Physical() ? "_fs" : ""; }

    bool operator==(const UnitScale&) const = default;
};

// CODATA 2018.
inline constexpr double kReducedPlanck = 1.054571817e-34;     // J s
inline constexpr double kElectronMass = 9.1093837015e-31;     // kg
inline constexpr double kElementaryCharge = 1.602176634e-19;  // C
