// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvTable.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace py = pybind11;

namespace {

// Turns tables into numpy structured arrays, and single rows into dicts, by two paths: CSV text is
// split by Cells and parsed cell by cell, while observables are taken through their column
// descriptions without any text. Both paths build a field list of 8-byte types, let numpy allocate
// the records and then copy values in with a pointer that moves 8 bytes per cell. The field types
// and the bytes written must therefore come from the same test for each column: IsCount for text,
// column.count for observables.
std::vector<std::string_view> Cells(std::string_view line)
{
    // A newline left on would end up in the last cell, where Real and Count refuse trailing
    // characters.
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    std::vector<std::string_view> cells;
    // Empty cells are kept: "1,,2," gives "1", "", "2" and "", and an empty line gives one empty
    // cell. The cells are views into the caller's text, which must outlive them.
    for (;;) {
        const std::size_t comma = line.find(',');
        cells.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos)
            return cells;
        line.remove_prefix(comma + 1);
    }
}

// The match is on the whole name, so "n" is a count but "psi_0" is a real number.
bool IsCount(std::string_view name)
{
    return name == "step" || name == "steps" || name == "i" || name == "n";
}

double Real(std::string_view cell)
{
    if (cell.empty())
        return std::numeric_limits<double>::quiet_NaN();
    double value = 0.0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The cell must be used up entirely: "1.5x" stops at the x and throws, as does a value out of
    // a double's range.
    if (error != std::errc() || end != cell.data() + cell.size())
        throw std::runtime_error("not a number in a table: " + std::string(cell));
    return value;
}

// Unlike Real, this throws on an empty cell, since an int64 has no NaN to stand for it; "1.0"
// throws too, because parsing stops at the point.
std::int64_t Count(std::string_view cell)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error != std::errc() || end != cell.data() + cell.size())
        throw std::runtime_error("not a count in a table: " + std::string(cell));
    return value;
}

}  // namespace

py::array TableOfCsv(std::string_view header, const std::vector<std::string>& rows)
{
    const std::vector<std::string_view> names = Cells(header);
    py::list fields;
    for (const std::string_view name : names)
        fields.append(py::make_tuple(std::string(name), IsCount(name) ? "<i8" : "<f8"));
    // numpy.empty leaves the memory unset, so the loops below must write each cell before the
    // table is returned.
    py::array table =
        py::module_::import("numpy").attr("empty")(rows.size(), py::dtype::from_args(fields));
    auto* record = static_cast<char*>(table.mutable_data());
    for (const std::string& row : rows) {
        const std::vector<std::string_view> cells = Cells(row);
        // Checked before anything of the row is written: an extra cell would push all later values
        // out of place and past the end of the buffer, a missing one would shift them forward.
        if (cells.size() != names.size())
            throw std::runtime_error("a table's row has " + std::to_string(cells.size()) +
                                     " cells, its header " + std::to_string(names.size()));
        for (std::size_t k = 0; k < cells.size(); ++k, record += 8) {
            if (IsCount(names[k])) {
                const std::int64_t value = Count(cells[k]);
                std::memcpy(record, &value, 8);
            } else {
                const double value = Real(cells[k]);
                std::memcpy(record, &value, 8);
            }
        }
    }
    return table;
}

py::array TableOfCsv(std::string_view csv)
{
    const std::size_t end = csv.find('\n');
    std::vector<std::string> rows;
    std::string_view rest = csv.substr(end + 1);
    while (!rest.empty()) {
        const std::size_t line = rest.find('\n');
        rows.emplace_back(rest.substr(0, line));
        // A final newline leaves nothing over and so adds no empty row; a last row without one is
        // still taken.
        rest = line == std::string_view::npos ? std::string_view() : rest.substr(line + 1);
    }
    return TableOfCsv(csv.substr(0, end), rows);
}

py::dict RowOfCsv(std::string_view header, std::string_view row)
{
    const std::vector<std::string_view> names = Cells(header);
    const std::vector<std::string_view> cells = Cells(row);
    py::dict values;
    // Stops at the shorter of the two lists, so names without a cell get no key.
    for (std::size_t k = 0; k < names.size() && k < cells.size(); ++k) {
        const std::string name(names[k]);
        if (IsCount(names[k]))
            values[py::str(name)] = Count(cells[k]);
        else
            values[py::str(name)] = Real(cells[k]);
    }
    return values;
}

namespace {

// A column's value of a state, NaN for an empty cell, into its 8 bytes of a record.
void Fill(char* cell, const ObservableColumn& column, const Observables& o,
          const TheoryColumns& theory)
{
    if (column.count) {
        const std::int64_t value = column.count(o);
        std::memcpy(cell, &value, 8);
        return;
    }
    const double value =
        column.real(o, theory).value_or(std::numeric_limits<double>::quiet_NaN());
    std::memcpy(cell, &value, 8);
}

}  // namespace

py::array TableOfColumns(const ObservableColumns& columns, const std::vector<Observables>& rows,
                         const std::vector<TheoryColumns>& theories,
                         const std::optional<ValueColumn>& first)
{
    py::list fields;
    if (first)
        fields.append(py::make_tuple(first->name, "<f8"));
    for (const ObservableColumn& column : columns)
        fields.append(py::make_tuple(column.name, column.count ? "<i8" : "<f8"));
    py::array table =
        py::module_::import("numpy").attr("empty")(rows.size(), py::dtype::from_args(fields));
    auto* record = static_cast<char*>(table.mutable_data());
    static const TheoryColumns none;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (first) {
            // The values must be at least as many as the rows; they are indexed by row without a
            // check.
            std::memcpy(record, &first->values[k], 8);
            record += 8;
        }
        // No theories means empty ones for each row, a single one serves all rows, and otherwise
        // there must be one per row, in the rows' order.
        const TheoryColumns& theory =
            theories.empty() ? none : theories[theories.size() == 1 ? 0 : k];
        for (const ObservableColumn& column : columns) {
            Fill(record, column, rows[k], theory);
            record += 8;
        }
    }
    return table;
}

py::dict RowOfColumns(const ObservableColumns& columns, const Observables& observables,
                      const TheoryColumns& theory)
{
    py::dict values;
    for (const ObservableColumn& column : columns) {
        if (column.count)
            values[py::str(column.name)] = column.count(observables);
        else
            values[py::str(column.name)] =
                column.real(observables, theory).value_or(std::numeric_limits<double>::quiet_NaN());
    }
    return values;
}
