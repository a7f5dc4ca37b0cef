// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitScale.h"

#include "Units.h"

namespace {

// hbar^2 / (2 m_e L^2), joules.
double RawEnergy(double boxLength)
{
    return kReducedPlanck * kReducedPlanck / (2.0 * kElectronMass * boxLength * boxLength);
}

}  // namespace

double UnitScale::LengthFactor() const
{
    return Physical() ? boxLength * 1e9 : 1.0;
}

double UnitScale::EnergyFactor() const
{
    // With the default 1e-9 m box, the raw unit is about 0.0381 eV, giving a factor of about
    // 12205.
    return Physical() ? kEnergyUnit * RawEnergy(boxLength) / kElementaryCharge : 1.0;
}

double UnitScale::TimeFactor() const
{
    // Grows with the square of boxLength: about 17.3 at 1e-9 m, 69.1 at 2e-9 m.
    return Physical() ? kReducedPlanck / RawEnergy(boxLength) / 1e-15 : 1.0;
}
