// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson/Lesson.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

// Where the window finds lessons and how it reads them.
namespace LessonLibrary {

// The ready-made lessons' folder: share/tavon/lessons beside the program's own folder
// (/usr/bin/tavon: /usr/share/tavon/lessons; a build's app/tavon: the build's share/...).
QString ShippedFolder();
// The ready-made lessons' files, by name.
QStringList ShippedLessons();

// The language of the window's texts as a lesson keys its texts: "" for Polish, the
// program's own, "en" for English.
std::string WindowLanguage();

// A lesson file read for the window: the lesson, or what is wrong with it (naming the file
// and the line).
struct Reading
{
    std::optional<Lesson> lesson;
    QString problem;
};
Reading Read(const QString& path);

// How a lesson is named in the menu: its title in the window's language, else the file's
// name without its extension.
QString MenuName(const QString& path);

}  // namespace LessonLibrary
