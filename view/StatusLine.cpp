// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatusLine.h"

#include "plot/PercentText.h"
#include "sim/InputLimits.h"
#include "sim/SetUpWarnings.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The context of the status line's texts for the translation.
struct StatusLine
{
    Q_DECLARE_TR_FUNCTIONS(StatusLine)
};

QString Number(double value, int digits)
{
    return QString::number(value, 'g', digits);  // the point, whatever the locale
}

QString Percent(double share)
{
    return PercentText(share) + QStringLiteral(" %");
}

QString Time(const Observables& o, const UnitScale& units)
{
    return NumberInUnits(o.time, units.TimeFactor(), "fs", units, 4);
}

QString Measurements(const Observables& o, double startTotal, const UnitScale& units)
{
    // The last arg() fills its places in one pass, so the percent signs that Percent() adds are
    // not taken for place markers. The total is a ratio to the start: 0.5 after a start of 2 shows
    // as 0.25.
    return StatusLine::tr("t = %1   krok %2   lewa %3   prawa %4   suma %5   <x> = %6   "
                          "<E> = %7")
        .arg(Time(o, units))
        .arg(ShownStep(o))
        .arg(Percent(o.pLeft), Percent(o.pRight), Number(o.total / startTotal, 6),
             NumberInUnits(o.meanX, units.LengthFactor(), "nm", units, 4),
             NumberInUnits(o.energy, units.EnergyFactor(), "eV", units, 5));
}

QString LeftTheBox(const Observables& o, double startTotal, const UnitScale& units)
{
    QString text = StatusLine::tr("t = %1   krok %2   suma %3   paczka opuscila pudelko")
                       .arg(Time(o, units))
                       .arg(ShownStep(o))
                       .arg(Number(o.total / startTotal, 3));
    // T and R are added only when both conditions hold; otherwise the line ends with the packet's
    // leaving.
    if (o.scattering && o.scatterer)
        text += StatusLine::tr("   T = %1   R = %2").arg(Percent(o.transmitted), Percent(o.reflected));
    return text;
}

}  // namespace

QString NumberInUnits(double value, double factor, const char* unit, const UnitScale& units,
                      int digits)
{
    // The unit's name goes with the conversion: a value of 2 with a factor of 3 and "nm" reads "6
    // nm" in physical units, and plain "2" in box units, where factor and unit are ignored.
    if (!units.Physical())
        return Number(value, digits);
    return Number(value * factor, digits) + QLatin1Char(' ') + QLatin1String(unit);
}

QString FormatStatusLine(const Observables& o, double startTotal, const StatusWarnings& warnings,
                         const QStringList& settings, const UnitScale& units)
{
    // A total that is NaN fails this comparison, so a diverged run keeps the full line of
    // measurements, with its warning behind.
    QString text = o.total < kLeftBetweenLayers * startTotal ? LeftTheBox(o, startTotal, units)
                                                              : Measurements(o, startTotal, units);
    if (!settings.isEmpty())
        text = settings.join(QStringLiteral("   ")) + QStringLiteral("   ") + text;
    QStringList alerts;
    // One of the two at most: once the values are no longer finite, the warning that the step may
    // lead there is left out.
    if (warnings.diverged)
        alerts << StatusLine::tr("obliczenia rozbiezne");
    else if (warnings.unstable)
        alerts << StatusLine::tr("krok czasowy powyzej granicy stabilnosci");
    // This and the checks below are independent, so several warnings can stand together, joined by
    // semicolons. The comparisons are strict: a value equal to its limit raises none.
    if (warnings.kdx > SetUpWarnings::kCoarseGrid)
        alerts << StatusLine::tr("siatka za rzadka dla paczki (k dx = %1)")
                      .arg(Number(warnings.kdx, 3));
    if (warnings.stepPhase > SetUpWarnings::kLongStepPhase)
        alerts << StatusLine::tr("krok czasowy za dlugi dla rozszczepienia operatora (faza %1 rad)")
                      .arg(Number(warnings.stepPhase, 3));
    if (warnings.layerReflection > SetUpWarnings::kLayerReflection)
        alerts << StatusLine::tr("warstwy pochlaniajace odbijaja %1 paczki").arg(Percent(warnings.layerReflection));
    if (warnings.inLayers > kStartInLayers)
        alerts << StatusLine::tr("paczka zaczyna sie w warstwach pochlaniajacych (%1)")
                      .arg(Percent(warnings.inLayers));
    if (!alerts.isEmpty())
        text += StatusLine::tr("   UWAGA: %1").arg(alerts.join(QStringLiteral("; ")));
    return text;
}

bool HasStatusAlert(const StatusWarnings& warnings)
{
    // Must hold the same conditions as the alerts in FormatStatusLine. A warning added there but
    // not here would appear in the text while the view passes the line on as one without an alert.
    return warnings.diverged || warnings.unstable || warnings.kdx > SetUpWarnings::kCoarseGrid ||
           warnings.stepPhase > SetUpWarnings::kLongStepPhase || warnings.inLayers > kStartInLayers ||
           warnings.layerReflection > SetUpWarnings::kLayerReflection;
}
