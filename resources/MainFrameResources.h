// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Resources.h"

#include <QStringList>

// Menu, toolbar, accelerators, icon and strings of resource id 128.
FrameResources MainFrameResources();

// The application's name: the caption of the framework's own message boxes and the name
// under which its settings are kept.
QString ApplicationName();

// The toolbar bitmap: three 16 x 15 images side by side.
QImage ToolbarBitmap();

// Where the program keeps its own settings, beside the recent-file list.
inline const QString kSettingsSection = QStringLiteral("Settings");
inline const QString kStatusBarEntry = QStringLiteral("StatusBar");
inline const QString kTeachingViewEntry = QStringLiteral("TeachingView");
inline const QString kMomentumPanelEntry = QStringLiteral("MomentumPanel");
inline const QString kRealAndImaginaryEntry = QStringLiteral("RealAndImaginary");
inline const QString kPhaseColoursEntry = QStringLiteral("PhaseColours");
inline const QString kEnergyLevelsEntry = QStringLiteral("EnergyLevels");
// Every entry the program keeps there (each an integer): the settings file is the program's
// own when it holds these and the recent files, nothing else.
inline const QStringList kSettingsEntries = {kStatusBarEntry,         kTeachingViewEntry,
                                             kMomentumPanelEntry,     kRealAndImaginaryEntry,
                                             kPhaseColoursEntry,      kEnergyLevelsEntry};
