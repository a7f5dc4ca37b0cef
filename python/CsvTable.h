// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/ObservableColumns.h"

#include <pybind11/numpy.h>

#include <optional>

#include <string>
#include <string_view>
#include <vector>

// tavon-batch's tables (a header, then rows of numbers) as a numpy structured array with the
// header's names as fields: the counts (step, steps, i, n) as int64, the rest as float64, an
// empty cell as NaN. The numbers are written in the shortest form that reads back to the same
// double, so the array holds the program's numbers bit for bit. The array is made by numpy
// and filled in place.
pybind11::array TableOfCsv(std::string_view header, const std::vector<std::string>& rows);
// The same for a whole table, header included.
pybind11::array TableOfCsv(std::string_view csv);
// One row as a dict of the header's names.
pybind11::dict RowOfCsv(std::string_view header, std::string_view row);

// A column of numbers before the observables' (a sweep's values).
struct ValueColumn
{
    std::string name;
    std::vector<double> values;
};

// The observables' columns of these states straight from the engine's doubles, the same array
// TableOfCsv makes of tavon-batch's rows; theories: each state's run's, or one for all.
pybind11::array TableOfColumns(const ObservableColumns& columns,
                               const std::vector<Observables>& rows,
                               const std::vector<TheoryColumns>& theories = {},
                               const std::optional<ValueColumn>& first = std::nullopt);
// One state's columns as a dict.
pybind11::dict RowOfColumns(const ObservableColumns& columns, const Observables& observables,
                            const TheoryColumns& theory);
