// SPDX-License-Identifier: GPL-3.0-or-later
#include "ObservablesCsv.h"

#include "ObservableColumns.h"
#include "StateCsv.h"


namespace {

// "a,b,...", after a comma where the row has a cell before them.
void WriteHeader(std::ostream& out, const ObservableColumns& columns, bool after)
{
    for (const ObservableColumn& column : columns) {
        if (after)
            out << ',';
        out << column.name;
        // From the second column on a comma is due, whatever the caller passed for the first.
        after = true;
    }
    out << '\n';
}

}  // namespace

void WriteColumnsRow(std::ostream& out, const ObservableColumns& columns, const Observables& o,
                     const TheoryColumns& theory, bool after)
{
    for (const ObservableColumn& column : columns) {
        if (after)
            out << ',';
        // Set whether or not a value follows, so that an empty cell keeps its commas: 1, none and
        // 2 give "1,,2", and later cells stay under their names.
        after = true;
        // The test of count comes first because real is empty in a count column, and calling an
        // empty std::function throws.
        if (column.count)
            out << column.count(o);
        else if (const auto value = column.real(o, theory))
            out << FormatRoundTrip(*value);
    }
    out << '\n';
}

void WriteSeriesHeader(std::ostream& out, const TheoryColumns& theory, const UnitScale& units)
{
    WriteHeader(out, SeriesColumns(theory, units), false);
}

void WriteSeriesRow(std::ostream& out, const Observables& o, const TheoryColumns& theory,
                    const UnitScale& units)
{
    // Builds the whole list of columns for this one row.
    WriteColumnsRow(out, SeriesColumns(theory, units), o, theory);
}

void WriteSweepHeader(std::ostream& out, const std::string& name, const TheoryColumns& theory,
                      const UnitScale& units)
{
    // The swept energy is not the measured one, "energy" (<E>): a table has no name twice.
    out << (name == "energy" ? "sweep_energy" : name);
    // True because the swept quantity's name already stands in the row; the comma after it comes
    // from WriteHeader.
    WriteHeader(out, SweepColumns(theory, units), true);
}

void WriteSweepRow(std::ostream& out, const std::string& value, const Observables& o,
                   const TheoryColumns& theory, const UnitScale& units)
{
    // Written as text, without passing through a double or FormatRoundTrip.
    out << value;
    WriteColumnsRow(out, SweepColumns(theory, units), o, theory, true);
}
