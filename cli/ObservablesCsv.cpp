// SPDX-License-Identifier: GPL-3.0-or-later
#include "ObservablesCsv.h"

#include "StateCsv.h"

namespace {

// "left,right,...,energy", the units' names after those that have one.
void WriteMeasuresHeader(std::ostream& out, const UnitScale& units)
{
    // Neither starts nor ends with a comma, unlike WriteMeasures, whose values each bring their
    // own: the header writers put the separators around it.
    out << "left,right,total,p_left,p_right,x_mean" << units.LengthSuffix() << ",energy"
        << units.EnergySuffix();
}

// ",left,right,...,energy".
void WriteMeasures(std::ostream& out, const Observables& o, const UnitScale& units)
{
    // The order must match WriteMeasuresHeader. Just the mean position and the energy carry a unit
    // and are scaled.
    for (const double value : {o.left, o.right, o.total, o.pLeft, o.pRight,
                               o.meanX * units.LengthFactor(), o.energy * units.EnergyFactor()})
        out << ',' << FormatRoundTrip(value);
}

// ",T,R,absorbed", empty without absorbing layers.
void WriteScattering(std::ostream& out, const Observables& o)
{
    // Each comma opens one empty field, so the row stays as long as its header, which names T, R
    // and absorbed in either case.
    if (!o.scattering) {
        out << ",,,";
        return;
    }
    for (const double value : {o.transmitted, o.reflected, o.absorbed})
        out << ',' << FormatRoundTrip(value);
}

void WriteTheoryHeader(std::ostream& out, const TheoryColumns& theory)
{
    if (theory.shown)
        out << ",T_grid,T_continuum";
}

void WriteTheory(std::ostream& out, const TheoryColumns& theory)
{
    if (!theory.shown)
        return;
    // Shown without values still takes two fields. Without absorbing layers as well, a row ends in
    // five commas: three from WriteScattering, two from here.
    if (!theory.values) {
        out << ",,";
        return;
    }
    out << ',' << FormatRoundTrip(theory.values->grid) << ','
        << FormatRoundTrip(theory.values->continuum);
}

}  // namespace

// The theory passed here must have the same shown flag as the one given to each row, or header and
// rows differ by two columns.
void WriteSeriesHeader(std::ostream& out, const TheoryColumns& theory, const UnitScale& units)
{
    out << "step,t" << units.TimeSuffix() << ',';
    WriteMeasuresHeader(out, units);
    out << ",T,R,absorbed";
    WriteTheoryHeader(out, theory);
    out << '\n';
}

void WriteSeriesRow(std::ostream& out, const Observables& o, const TheoryColumns& theory,
                    const UnitScale& units)
{
    // The time comes second here, before the measures; in a sweep's row it follows them.
    out << o.step << ',' << FormatRoundTrip(o.time * units.TimeFactor());
    WriteMeasures(out, o, units);
    WriteScattering(out, o);
    WriteTheory(out, theory);
    out << '\n';
}

void WriteSweepHeader(std::ostream& out, const std::string& name, const TheoryColumns& theory,
                      const UnitScale& units)
{
    // The swept energy is not the measured one, "energy" (<E>): a table has no name twice.
    out << (name == "energy" ? "sweep_energy" : name) << ",steps,";
    WriteMeasuresHeader(out, units);
    out << ",t" << units.TimeSuffix() << ",T,R,absorbed";
    WriteTheoryHeader(out, theory);
    out << '\n';
}

void WriteSweepRow(std::ostream& out, const std::string& value, const Observables& o,
                   const TheoryColumns& theory, const UnitScale& units)
{
    // The value goes out as the text it came in, with neither FormatRoundTrip nor a unit factor
    // applied.
    out << value << ',' << o.step;
    WriteMeasures(out, o, units);
    out << ',' << FormatRoundTrip(o.time * units.TimeFactor());
    WriteScattering(out, o);
    WriteTheory(out, theory);
    out << '\n';
}
