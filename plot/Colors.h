// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>

// Every colour the program draws with, named once.

// The plot.
inline constexpr QRgb kPotentialColor = 0xFF969678;  // red 150, green 150, blue 120: a greyish olive
inline constexpr QRgb kDensityColor = 0xFF000000;    // black
inline constexpr QRgb kPlotBackgroundColor = 0xFFFFFFFF;
// Behind the curves where absorbing layers swallow the packet: a pale lavender no other
// element uses.
inline constexpr QRgb kAbsorbingBandColor = 0xFFE9E4F5;

// The drawing pad, and the legend that explains it.
inline constexpr QRgb kZeroEnergyColor = 0xFF0000FF;  // blue: zero potential energy
inline constexpr QRgb kMeanEnergyColor = 0xFFFF0000;  // red: the packet's mean energy
inline constexpr QRgb kDrawnCurveColor = 0xFF00FF00;  // green: the potential drawn
inline constexpr QRgb kPadBackgroundColor = 0xFFFFFFFF;
inline constexpr QRgb kLegendBackgroundColor = 0xFFC0C0C0;  // light grey
inline constexpr QRgb kLegendTextColor = 0xFF000000;

// The teaching view: stronger colours that a projector does not wash out.
inline constexpr QRgb kTeachingDensityColor = 0xFF1A4FA0;    // a deep blue
inline constexpr QRgb kTeachingPotentialColor = 0xFF6E6E3C;  // the olive, darker
inline constexpr QRgb kTeachingEnergyColor = 0xFFD01010;     // red, as the pad's energy line
inline constexpr QRgb kTeachingBandColor = 0xFFCCC4EC;       // the absorbing band, deeper
inline constexpr QRgb kTeachingInkColor = 0xFF000000;        // axes and text
inline constexpr QRgb kTeachingMomentumColor = 0xFF2E7D32;   // green: |phi(k)|^2
// Re psi and Im psi: a light orange and a dark purple, apart in lightness as well as hue, so
// that a class tells them apart from the back of the room (thin orange and violet lines once
// merged into one pink band there).
inline constexpr QRgb kTeachingRealColor = 0xFFE69F00;       // orange: Re psi
inline constexpr QRgb kTeachingImaginaryColor = 0xFF4B2C8C;  // dark purple: Im psi
inline constexpr QRgb kTeachingZeroColor = 0xFFB8B8B8;       // light grey: their zero line
inline constexpr QRgb kTeachingLevelColor = 0xFF00796B;      // teal: the levels E_n
