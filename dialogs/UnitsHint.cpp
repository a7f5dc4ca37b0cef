// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitsHint.h"

#include <QCoreApplication>

namespace {

// The context of the hint's text for the translation.
struct UnitsHintText
{
    Q_DECLARE_TR_FUNCTIONS(UnitsHint)
};

QString Number(double value)
{
    return QString::number(value, 'g', 6);  // the point, whatever the locale
}

}  // namespace

QString UnitsHint(const UnitScale& units)
{
    if (!units.Physical())
        return {};
    return UnitsHintText::tr("Pokazywane sa jednostki fizyczne (elektron w pudelku o dlugosci "
                             "%1 nm): energia 1 = %2 eV, dlugosc 1 = %1 nm, czas 1 = %3 fs")
        .arg(Number(units.LengthFactor()), Number(units.EnergyFactor()),
             Number(units.TimeFactor()));
}

QString WithUnitsHint(const QString& help, const QString& hint)
{
    return hint.isEmpty() ? help : help + QStringLiteral("\n\n") + hint;
}
