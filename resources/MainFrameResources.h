// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Resources.h"
#include "plot/TeachingParts.h"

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
// The scheme of the set-ups, as its index in the schemes' table.
inline const QString kMethodEntry = QStringLiteral("Method");
// Whether the lesson bar and the live controls are shown.
inline const QString kLessonBarEntry = QStringLiteral("LessonBar");
inline const QString kLiveControlsEntry = QStringLiteral("LiveControls");
// The lessons opened last, newest first, kept as the recent documents are (CRecentFileList).
// Their menu items: kRecentLessonItems (Resource.h).
inline const QString kRecentLessonsGroup = QStringLiteral("Recent Lesson List");
// The units of the numbers shown: 0 the box's, 1 physical, for an electron in a box of
// kBoxLengthEntry metres (a decimal).
inline const QString kUnitsEntry = QStringLiteral("Units");
inline const QString kBoxLengthEntry = QStringLiteral("BoxLength");
// Each teaching part under its row's key (TeachingParts.h).
inline const QString kEnergyLevelsEntry = QString::fromLatin1(RowOf(TeachingPart::EnergyLevels).settingsKey);
// Every entry the program keeps there (each an integer but the box's length): the settings
// file is the program's own when it holds these and the recent files, nothing else.
inline const QStringList kSettingsEntries = [] {
    QStringList entries = {kStatusBarEntry, kTeachingViewEntry, kMethodEntry, kLessonBarEntry,
                           kLiveControlsEntry, kUnitsEntry, kBoxLengthEntry};
    for (const TeachingPartRow& row : TeachingPartRows())
        entries << QString::fromLatin1(row.settingsKey);
    return entries;
}();
