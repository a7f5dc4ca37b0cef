// SPDX-License-Identifier: GPL-3.0-or-later
#include "ObservableColumns.h"

#include <utility>

namespace {

using Real = std::optional<double>;

// Sets only the count function; real stays empty. WriteColumnsRow chooses by testing count, so a
// column needs exactly one of the two set.
ObservableColumn CountColumn(std::string name)
{
    return {std::move(name), [](const Observables& o) { return o.step; }, {}};
}

// The counterpart of CountColumn: count stays empty, which sends WriteColumnsRow on to real.
ObservableColumn RealColumn(std::string name,
                            std::function<Real(const Observables&, const TheoryColumns&)> value)
{
    return {std::move(name), {}, std::move(value)};
}

ObservableColumn TimeColumn(const UnitScale& units)
{
    // The factor is captured by value, so the finished column no longer needs the units. Name and
    // factor come from the same units; a header and its rows must therefore be made with equal
    // ones.
    return RealColumn(
        std::string("t") + units.TimeSuffix(),
        [factor = units.TimeFactor()](const Observables& o, const TheoryColumns&) -> Real {
            return o.time * factor;
        });
}

// left, right, total, p_left, p_right, x_mean, energy.
void AddMeasures(ObservableColumns& columns, const UnitScale& units)
{
    columns.push_back(RealColumn(
        "left", [](const Observables& o, const TheoryColumns&) -> Real { return o.left; }));
    columns.push_back(RealColumn(
        "right", [](const Observables& o, const TheoryColumns&) -> Real { return o.right; }));
    columns.push_back(RealColumn(
        "total", [](const Observables& o, const TheoryColumns&) -> Real { return o.total; }));
    columns.push_back(RealColumn(
        "p_left", [](const Observables& o, const TheoryColumns&) -> Real { return o.pLeft; }));
    columns.push_back(RealColumn(
        "p_right", [](const Observables& o, const TheoryColumns&) -> Real { return o.pRight; }));
    // Of these measures only x_mean and energy carry a suffix and a factor; the five before them
    // are written as they are.
    columns.push_back(RealColumn(
        std::string("x_mean") + units.LengthSuffix(),
        [factor = units.LengthFactor()](const Observables& o, const TheoryColumns&) -> Real {
            return o.meanX * factor;
        }));
    columns.push_back(RealColumn(
        std::string("energy") + units.EnergySuffix(),
        [factor = units.EnergyFactor()](const Observables& o, const TheoryColumns&) -> Real {
            return o.energy * factor;
        }));
}

// T, R, absorbed: empty without absorbing layers.
void AddScattering(ObservableColumns& columns)
{
    // Given a pointer to a member, returns the function that reads it, so that the three columns
    // share one test of o.scattering. The explicit Real gives both branches of the conditional a
    // common type.
    const auto share = [](double Observables::*member) {
        return [member](const Observables& o, const TheoryColumns&) -> Real {
            return o.scattering ? Real(o.*member) : std::nullopt;
        };
    };
    columns.push_back(RealColumn("T", share(&Observables::transmitted)));
    columns.push_back(RealColumn("R", share(&Observables::reflected)));
    columns.push_back(RealColumn("absorbed", share(&Observables::absorbed)));
}

// T_grid, T_continuum where shown: the run's theory, empty where it has none.
void AddTheory(ObservableColumns& columns, const TheoryColumns& theory)
{
    // Read when the columns are made, not for each row: a header and its rows need the same
    // setting, or their widths differ.
    if (!theory.shown)
        return;
    // The values come from t, the theory passed with each row, not from the one given here, so one
    // list of columns serves rows with different theories.
    columns.push_back(RealColumn("T_grid", [](const Observables&, const TheoryColumns& t) -> Real {
        return t.values ? Real(t.values->grid) : std::nullopt;
    }));
    columns.push_back(
        RealColumn("T_continuum", [](const Observables&, const TheoryColumns& t) -> Real {
            return t.values ? Real(t.values->continuum) : std::nullopt;
        }));
}

}  // namespace

// 2 + 7 + 3 = 12 columns, or 14 with the theory shown.
ObservableColumns SeriesColumns(const TheoryColumns& theory, const UnitScale& units)
{
    ObservableColumns columns = {CountColumn("step"), TimeColumn(units)};
    AddMeasures(columns, units);
    AddScattering(columns);
    AddTheory(columns, theory);
    return columns;
}

ObservableColumns SweepColumns(const TheoryColumns& theory, const UnitScale& units)
{
    // The swept value is not among these columns: WriteSweepHeader and WriteSweepRow write its
    // cell first and then ask for a leading comma.
    ObservableColumns columns = {CountColumn("steps")};
    AddMeasures(columns, units);
    columns.push_back(TimeColumn(units));
    AddScattering(columns);
    AddTheory(columns, theory);
    return columns;
}
