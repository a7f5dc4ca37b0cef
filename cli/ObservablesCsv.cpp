// SPDX-License-Identifier: GPL-3.0-or-later
#include "ObservablesCsv.h"

#include "StateCsv.h"

namespace {

constexpr const char* kMeasures = "left,right,total,p_left,p_right,x_mean,energy";

// ",left,right,...,energy".
void WriteMeasures(std::ostream& out, const Observables& o)
{
    for (const double value : {o.left, o.right, o.total, o.pLeft, o.pRight, o.meanX, o.energy})
        out << ',' << FormatRoundTrip(value);
}

// ",T,R,absorbed", empty without absorbing layers.
void WriteScattering(std::ostream& out, const Observables& o)
{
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
    if (!theory.values) {
        out << ",,";
        return;
    }
    out << ',' << FormatRoundTrip(theory.values->grid) << ','
        << FormatRoundTrip(theory.values->continuum);
}

}  // namespace

void WriteSeriesHeader(std::ostream& out, const TheoryColumns& theory)
{
    out << "step,t," << kMeasures << ",T,R,absorbed";
    WriteTheoryHeader(out, theory);
    out << '\n';
}

void WriteSeriesRow(std::ostream& out, const Observables& o, const TheoryColumns& theory)
{
    out << o.step << ',' << FormatRoundTrip(o.time);
    WriteMeasures(out, o);
    WriteScattering(out, o);
    WriteTheory(out, theory);
    out << '\n';
}

void WriteSweepHeader(std::ostream& out, const std::string& name, const TheoryColumns& theory)
{
    // The swept energy is not the measured one, "energy" (<E>): a table has no name twice.
    out << (name == "energy" ? "sweep_energy" : name) << ",steps," << kMeasures
        << ",t,T,R,absorbed";
    WriteTheoryHeader(out, theory);
    out << '\n';
}

void WriteSweepRow(std::ostream& out, const std::string& value, const Observables& o,
                   const TheoryColumns& theory)
{
    out << value << ',' << o.step;
    WriteMeasures(out, o);
    out << ',' << FormatRoundTrip(o.time);
    WriteScattering(out, o);
    WriteTheory(out, theory);
    out << '\n';
}
