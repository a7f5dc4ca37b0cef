// SPDX-License-Identifier: GPL-3.0-or-later
#include "LessonLibrary.h"

#include "framework/NativePath.h"
#include "lesson/LessonFile.h"
#include "schemes/ProgramSchemes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QDateTime>

#include <map>
#include <tuple>

namespace LessonLibrary {

// Finds the lessons installed with the program, reads lesson files and names them for the menu.
// MenuName gets the lesson through Read, picks the title in the language WindowLanguage reports
// and remembers the name. The folder is taken relative to the executable, so an installation moved
// as a whole still finds its lessons.
QString ShippedFolder()
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../share/tavon/lessons"));
}

QStringList ShippedLessons()
{
    const QDir folder(ShippedFolder());
    QStringList lessons;
    for (const QString& name :
         folder.entryList({QStringLiteral("*.tavon-lesson")}, QDir::Files, QDir::Name))
        lessons << QDir::cleanPath(folder.absoluteFilePath(name));
    return lessons;
}

// The installed translation turns "pl" into its own code. Untranslated it stays "pl" and is
// returned as an empty string, which MenuName passes to Title for the program's own language.
std::string WindowLanguage()
{
    //: The code of this translation's language, as a lesson file names it ("en")
    const QString code = QCoreApplication::translate("Lessons", "pl");
    return code == QStringLiteral("pl") ? std::string() : code.toStdString();
}

Reading Read(const QString& path)
{
    const LessonReading reading =
        ReadLessonFile(QFile::encodeName(path).toStdString(), ProgramSchemes(),
                       LessonFileKinds::RegularOnly);
    // The result holds either a lesson or a text with the path and the reason, never both.
    if (reading.lesson)
        return {reading.lesson, {}};
    return {std::nullopt,
            QStringLiteral("%1\n%2").arg(PathForDisplay(path),
                                         QString::fromStdString(LessonProblemText(reading)))};
}

QString MenuName(const QString& path)
{
    // Read once per file, version and language: the menu asks each time it opens.
    static std::map<std::tuple<QString, qint64, std::string>, QString> names;
    const std::string language = WindowLanguage();
    // The modification time makes an edited file be read anew, under a new key; the older entry
    // stays.
    const auto key =
        std::make_tuple(path, QFileInfo(path).lastModified().toMSecsSinceEpoch(), language);
    const auto known = names.find(key);
    if (known != names.end())
        return known->second;
    const Reading reading = Read(path);
    const std::string title = reading.lesson ? reading.lesson->Title(language) : std::string();
    const QString name =
        title.empty() ? QFileInfo(path).completeBaseName() : QString::fromStdString(title);
    // A file that could not be read is remembered too, under its base name.
    names.emplace(key, name);
    return name;
}

}  // namespace LessonLibrary
