// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Observables.h"
#include "sim/PlaneWaveTransmission.h"

#include <optional>
#include <ostream>
#include <string>

// The observables as CSV, numbers in the shortest form that reads back to the same double.

// The theory's columns of a row: none, or "T_grid,T_continuum", empty for a potential that is
// no scatterer or one whose transmission is not finite.
struct TheoryColumns
{
    bool shown = false;
    std::optional<TheoryTransmission> values;
    bool notFinite = false;  // a scatterer whose average came out infinite or NaN
};

// The time series: "step,t,left,right,total,p_left,p_right,x_mean,energy,T,R,absorbed"; the
// last three (shares of the start total, see Observables) are empty without absorbing layers.
void WriteSeriesHeader(std::ostream& out, const TheoryColumns& theory = {});
void WriteSeriesRow(std::ostream& out, const Observables& observables,
                    const TheoryColumns& theory = {});

// A sweep's table: "NAME,steps,left,right,total,p_left,p_right,x_mean,energy,t,T,R,absorbed",
// NAME being the swept quantity ("sweep_energy" for the energy, which the table measures too).
void WriteSweepHeader(std::ostream& out, const std::string& name,
                      const TheoryColumns& theory = {});
// The value as the sweep's decimal, so that a row re-runs with exactly its value.
void WriteSweepRow(std::ostream& out, const std::string& value, const Observables& observables,
                   const TheoryColumns& theory = {});
