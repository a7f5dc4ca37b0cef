// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Observables.h"
#include "sim/PlaneWaveTransmission.h"
#include "sim/UnitScale.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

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
// In physical units t, x_mean and energy are named t_fs, x_mean_nm and energy_eV and are the
// box units' values times the scale's factors.
void WriteSeriesHeader(std::ostream& out, const TheoryColumns& theory = {},
                       const UnitScale& units = {});
void WriteSeriesRow(std::ostream& out, const Observables& observables,
                    const TheoryColumns& theory = {}, const UnitScale& units = {});

struct ObservableColumn;
// A row of the columns (ObservableColumns.h) of a state, its run's theory in the theory's
// columns, after a comma where the row has a cell before them: for a run's many rows, the
// columns made once.
void WriteColumnsRow(std::ostream& out, const std::vector<ObservableColumn>& columns,
                     const Observables& observables, const TheoryColumns& theory,
                     bool after = false);

// A sweep's table: "NAME,steps,left,right,total,p_left,p_right,x_mean,energy,t,T,R,absorbed",
// NAME being the swept quantity ("sweep_energy" for the energy, which the table measures too).
// The swept value stays as the option gave it; the measures follow the units as in the series.
void WriteSweepHeader(std::ostream& out, const std::string& name,
                      const TheoryColumns& theory = {}, const UnitScale& units = {});
// The value as the sweep's decimal, so that a row re-runs with exactly its value.
void WriteSweepRow(std::ostream& out, const std::string& value, const Observables& observables,
                   const TheoryColumns& theory = {}, const UnitScale& units = {});
