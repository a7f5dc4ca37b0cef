// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ObservablesCsv.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One column of the observables' tables, the series' and the sweeps': its name (with the
// units' suffix where it has one) and its value of a state and of the theory of its run. The
// CSV writer and the Python module's arrays read the same columns, so a column added here is
// in both.
struct ObservableColumn
{
    std::string name;
    // A count (the step) is a whole number; the others are doubles, none for an empty cell.
    std::function<std::int64_t(const Observables&)> count;
    std::function<std::optional<double>(const Observables&, const TheoryColumns&)> real;
};
using ObservableColumns = std::vector<ObservableColumn>;

// step, t, left, right, total, p_left, p_right, x_mean, energy, T, R, absorbed, and where the
// theory is shown T_grid and T_continuum.
ObservableColumns SeriesColumns(const TheoryColumns& theory = {}, const UnitScale& units = {});
// After a sweep's value: steps, left, ..., energy, t, T, R, absorbed, and the theory's.
ObservableColumns SweepColumns(const TheoryColumns& theory = {}, const UnitScale& units = {});
