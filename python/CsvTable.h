// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pybind11/numpy.h>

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
