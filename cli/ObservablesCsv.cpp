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

}  // namespace

void WriteSeriesHeader(std::ostream& out)
{
    out << "step,t," << kMeasures << ",T,R,absorbed\n";
}

void WriteSeriesRow(std::ostream& out, const Observables& o)
{
    out << o.step << ',' << FormatRoundTrip(o.time);
    WriteMeasures(out, o);
    WriteScattering(out, o);
    out << '\n';
}

void WriteSweepHeader(std::ostream& out, const std::string& name)
{
    // The swept energy is not the measured one, "energy" (<E>): a table has no name twice.
    out << (name == "energy" ? "sweep_energy" : name) << ",steps," << kMeasures << ",t,T,R,absorbed\n";
}

void WriteSweepRow(std::ostream& out, const std::string& value, const Observables& o)
{
    out << value << ',' << o.step;
    WriteMeasures(out, o);
    out << ',' << FormatRoundTrip(o.time);
    WriteScattering(out, o);
    out << '\n';
}
