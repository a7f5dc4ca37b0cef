// SPDX-License-Identifier: GPL-3.0-or-later
// The teaching view's caption: t, the step, T and R and the theory's T.
#include "TeachingScene.h"

#include "PercentText.h"
#include "TeachingStyle.h"

#include "sim/InputLimits.h"

#include <QCoreApplication>

namespace {

// The context of the teaching view's texts for the translation.
struct TeachingScene
{
    Q_DECLARE_TR_FUNCTIONS(TeachingScene)
};

}  // namespace

namespace {

// The caption's measured T and R and the theory's T, named by the H it is of, each after three
// spaces.
QString TransmissionText(const Observables& o, std::optional<double> theoryTransmission, bool spectral)
{
    QString text = QStringLiteral("   ") + TeachingScene::tr("T = %1 %   R = %2 %")
                                             .arg(PercentText(o.transmitted), PercentText(o.reflected));
    if (theoryTransmission)
        text += QStringLiteral("   ") +
                (spectral ? TeachingScene::tr("T (teoria widmowa) = %1 %")
                          : TeachingScene::tr("T (teoria siatki) = %1 %"))
                    .arg(PercentText(*theoryTransmission));
    return text;
}

// The caption for the back of a room: t, then T and R for a scatterer, and the theory's T.
QString ShortCaption(const Observables& o, const QString& time,
                     std::optional<double> theoryTransmission, bool diverged, bool reached, bool spectral)
{
    const QString text = QStringLiteral("t = ") + time;
    if (diverged)
        return text + QStringLiteral("   ") + TeachingScene::tr("obliczenia rozbiezne");
    if (!o.scattering || !o.scatterer || !reached)
        return text;
    return text + TransmissionText(o, theoryTransmission, spectral);
}

}  // namespace

QString TeachingCaption(const Observables& o, std::optional<double> theoryTransmission,
                        bool diverged, const QString& scheme, const UnitScale& units,
                        bool shortForm, bool reached, bool spectral)
{
    const QString time = units.Physical() ? TickText(o.time * units.TimeFactor()) + " fs"
                                          : TickText(o.time);
    if (shortForm)
        return ShortCaption(o, time, theoryTransmission, diverged, reached, spectral);
    QString text = TeachingScene::tr("t = %1   krok %2").arg(time).arg(ShownStep(o));
    if (!scheme.isEmpty())
        text = scheme + QStringLiteral("   ") + text;
    if (diverged)
        return text + QStringLiteral("   ") + TeachingScene::tr("obliczenia rozbiezne");
    // The status line's measure: the layers hold all but a ten-thousandth of the start.
    const bool left = o.scattering && o.remaining < kLeftBetweenLayers;
    if (left)
        text += QStringLiteral("   ") + TeachingScene::tr("paczka opuscila pudelko");
    if (!o.scattering || !o.scatterer || !reached)
        return text;
    text += TransmissionText(o, theoryTransmission, spectral);
    // While some of the packet is between the layers, what passes the scatterer may still
    // change.
    if (o.between >= kLeftBetweenLayers)
        text += QStringLiteral("   ") + TeachingScene::tr("(jeszcze nie koncowe)");
    return text;
}

QString WidestCaption(const Observables& o, std::optional<double> theoryTransmission,
                      const QString& scheme, const UnitScale& units, bool shortForm, bool spectral)
{
    // The widest digits of each number, in each of the caption's forms this set-up can take.
    Observables widest = o;
    widest.time = 0.0008888 / units.TimeFactor();
    widest.step = 88888888;
    widest.transmitted = widest.reflected = 0.888;
    QString text;
    for (const double remaining : {0.0, 1.0}) {
        widest.remaining = remaining;
        widest.between = remaining;
        for (const bool diverged : {false, true}) {
            const QString form = TeachingCaption(
                widest, theoryTransmission ? std::optional<double>(0.888) : std::nullopt, diverged,
                scheme, units, shortForm, true, spectral);
            if (form.size() > text.size())
                text = form;
        }
    }
    return text;
}

