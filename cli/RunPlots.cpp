// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunPlots.h"

#include "ResultPlot.h"

#include "sim/Preset.h"

#include <QCoreApplication>

namespace {

// The context of the plots' texts for the translation.
struct Plot
{
    // Turns the results of a sweep or of a single run over time into curves and returns the
    // finished picture's bytes. SweepPlot sets the swept value along x, SeriesPlot the time; both
    // gather point lists from the rows, name the curves through the translation context and add
    // dashed lines for the theory. Both end in Bytes, where the plot path decides the format. The
    // labels are translated when the plot is made, so a translator has to be installed before.
    Q_DECLARE_TR_FUNCTIONS(Plot)
};

// Needs options.sweep to be set, as it is dereferenced unchecked. The strength's label comes from
// the preset, because it differs between potentials; the others are fixed.
QString SweptQuantity(const BatchOptions& options)
{
    switch (options.sweep->quantity) {
    case SweepRange::Quantity::Strength:
        return Plot::tr(PresetFor(options.potential).strengthAxis);
    case SweepRange::Quantity::Energy:
        return Plot::tr("Energia paczki E");
    case SweepRange::Quantity::Width:
        return Plot::tr("Szerokosc paczki S");
    case SweepRange::Quantity::Start:
        return Plot::tr("Punkt startowy x0");
    case SweepRange::Quantity::Points:
        return Plot::tr("Liczba punktow J");
    }
    return {};
}

std::string Bytes(const CResultPlot& plot, const BatchOptions& options)
{
    // Standard output gets PNG bytes.
    const QByteArray bytes =
        plot.Render(PictureFormatFor(options.plotPath));
    // The length is passed along because picture bytes may contain zeros, at which a plain C
    // string would end. An empty array becomes an empty string.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

std::string SweepPlot(const BatchOptions& options, const std::vector<CBatchSweep::Row>& rows)
{
    CResultPlot plot(SweptQuantity(options), Plot::tr("Prawdopodobienstwo"));
    std::vector<QPointF> transmitted, reflected, grid, continuum;
    for (const CBatchSweep::Row& row : rows) {
        // T and R are added in pairs, so testing one list for emptiness answers for both. A row
        // without them leaves no gap: the line joins its neighbours.
        if (row.observables.scattering) {
            transmitted.emplace_back(row.number, row.observables.transmitted);
            reflected.emplace_back(row.number, row.observables.reflected);
        }
        if (row.theory.values) {
            grid.emplace_back(row.number, row.theory.values->grid);
            continuum.emplace_back(row.number, row.theory.values->continuum);
        }
    }
    // The fallback needs every row to lack T and R. If one row of five has them, the plot shows
    // that single point of each and not the halves.
    if (transmitted.empty()) {  // without layers: the halves' shares at the end
        for (const CBatchSweep::Row& row : rows) {
            // The lists were empty and are reused: transmitted now holds the right half's share,
            // reflected the left's, and the names given below say so.
            transmitted.emplace_back(row.number, row.observables.pRight);
            reflected.emplace_back(row.number, row.observables.pLeft);
        }
        plot.AddCurve(Plot::tr("Prawa polowa"), transmitted, CResultPlot::Style::Measured);
        plot.AddCurve(Plot::tr("Lewa polowa"), reflected, CResultPlot::Style::Measured);
    } else {
        plot.AddCurve(Plot::tr("T (symulacja)"), transmitted, CResultPlot::Style::Measured);
        plot.AddCurve(Plot::tr("R (symulacja)"), reflected, CResultPlot::Style::Measured);
    }
    // grid and continuum are filled together, so one test covers both curves.
    if (!grid.empty()) {
        plot.AddCurve(Plot::tr("T na siatce (teoria)"), grid, CResultPlot::Style::Theory);
        plot.AddCurve(Plot::tr("T w kontinuum (teoria)"), continuum, CResultPlot::Style::Theory);
    }
    return Bytes(plot, options);
}

std::string SeriesPlot(const BatchOptions& options, const std::vector<Observables>& rows,
                       const TheoryColumns& theory)
{
    CResultPlot plot(Plot::tr("Czas t"), Plot::tr("Prawdopodobienstwo"));
    std::vector<QPointF> transmitted, reflected, left, right;
    for (const Observables& o : rows) {
        left.emplace_back(o.time, o.pLeft);
        right.emplace_back(o.time, o.pRight);
        if (o.scattering) {
            transmitted.emplace_back(o.time, o.transmitted);
            reflected.emplace_back(o.time, o.reflected);
        }
    }
    // Unlike in a sweep, T and R join the two halves here and do not replace them.
    if (!transmitted.empty()) {
        plot.AddCurve(Plot::tr("T (symulacja)"), transmitted, CResultPlot::Style::Line);
        plot.AddCurve(Plot::tr("R (symulacja)"), reflected, CResultPlot::Style::Line);
    }
    plot.AddCurve(Plot::tr("Lewa polowa"), left, CResultPlot::Style::Line);
    plot.AddCurve(Plot::tr("Prawa polowa"), right, CResultPlot::Style::Line);
    // The theory's value does not depend on time, so two points, at the first and the last row,
    // draw the level line. Without rows there would be no front or back to read.
    if (theory.values && !rows.empty()) {
        plot.AddCurve(Plot::tr("T na siatce (teoria)"),
                      {QPointF(rows.front().time, theory.values->grid),
                       QPointF(rows.back().time, theory.values->grid)},
                      CResultPlot::Style::Theory);
    }
    return Bytes(plot, options);
}
