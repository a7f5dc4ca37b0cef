// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsInForce.h"

#include <QCoreApplication>

namespace {

// The context of the labels for the translation: they are part of the status line.
struct StatusLine
{
    Q_DECLARE_TR_FUNCTIONS(StatusLine)
};

QString Number(double value)
{
    // Four significant digits: 0.123456 gives 0.1235, and 123456 gives 1.235e+05.
    return QString::number(value, 'g', 4);  // the point, whatever the locale
}

}  // namespace

QStringList SettingsInForce(const Experiment& experiment, const QString& schemeLabel,
                            bool teachingView)
{
    QStringList labels;
    if (!schemeLabel.isEmpty() && !teachingView)
        labels << schemeLabel;
    const InitialState& initial = experiment.initial;
    // A kind not named here adds no label. For the weighted kind the first 14 characters of
    // InitialStateText are replaced by the translated word; the text must be at least that long,
    // or substr throws.
    if (initial.kind == InitialState::Kind::State)
        labels << StatusLine::tr("stan n = %1").arg(initial.n);
    else if (initial.kind == InitialState::Kind::Superposition)
        labels << StatusLine::tr("superpozycja n = %1, m = %2").arg(initial.n).arg(initial.m);
    else if (initial.kind == InitialState::Kind::Weighted)
        labels << StatusLine::tr("superpozycja %1")
                      .arg(QString::fromStdString(InitialStateText(initial).substr(14)));
    const PhysicsOptions& packet = experiment.physics;
    if (initial.IsPacket()) {
        // Compared with a default-built PhysicsOptions, so a changed default needs no change here.
        if (packet.energy != PhysicsOptions{}.energy)
            labels << StatusLine::tr("E = %1").arg(Number(packet.energy));
        // The width is optional: one that is set is named whatever its value, with no comparison
        // to a default.
        if (packet.width)
            labels << StatusLine::tr("szerokosc paczki %1").arg(Number(*packet.width));
        if (packet.direction < 0)
            labels << StatusLine::tr("paczka w lewo");
        if (packet.firstStep == FirstStep::Exact)
            labels << StatusLine::tr("dokladny pierwszy krok");
    }
    // Outside the packet's branch, since the layers can be in force for any initial state.
    if (packet.absorbingWidth > 0.0 && !teachingView)
        labels << StatusLine::tr("brzegi pochlaniajace");
    return labels;
}
