// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionText.h"

#include "StateCsv.h"

#include "io/NativeBytes.h"
#include "sim/ExperimentFieldHelp.h"

#include <QRegularExpression>

#include <limits>

qlonglong WholeNumber(const QString& text, bool* ok)
{
    // Static, so the pattern is compiled only once.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
    if (!digits.match(text).hasMatch()) {
        *ok = false;
        return 0;
    }
    // The pattern does not limit the length; a number beyond 64 bits fails here, with ok false and
    // 0 returned.
    return text.toLongLong(ok);
}

int WholeInt(const QString& text, bool* ok)
{
    // Read in 64 bits first, so that the range can be compared before narrowing: 3000000000 passes
    // WholeNumber but gives false and 0 here. ok is dereferenced and must not be null.
    const qlonglong value = WholeNumber(text, ok);
    *ok = *ok && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return *ok ? static_cast<int>(value) : 0;
}

bool NamesAnotherFormat(const std::string& path, const QStringList& own)
{
    static const QStringList kPictureFormats = {
        "png", "gif", "svg", "pdf", "jpg", "jpeg", "bmp", "tif", "tiff", "webp", "ppm", "pgm",
        "pbm", "eps", "ps", "ico", "xpm", "avif", "heic", "apng", "mp4", "webm", "avi", "mkv", "mov"};
    // Only the part after the last slash counts, so a dot in a directory's name is not taken for
    // an extension.
    const QString name = QString::fromStdString(path).section('/', -1);
    const qsizetype dot = name.lastIndexOf('.');
    // -1 means no dot; 0 is a name such as ".png", which is all name and no extension.
    if (dot <= 0)
        return false;
    // Lower case makes "x.SVG" match "svg"; the entries of own must be lower case too. With own
    // holding "gif", x.svg gives true, x.gif and x.dat false.
    const QString extension = name.mid(dot + 1).toLower();
    return kPictureFormats.contains(extension) && !own.contains(extension);
}

QString Number(double value)
{
    return QString::fromStdString(FormatRoundTrip(value));
}

bool ReadIntegerPair(const QString& text, char separator, int& first, int& second)
{
    const QStringList parts = text.split(QLatin1Char(separator));
    // Empty parts are kept by split: "800x" has two parts and fails in toInt below, while
    // "800x600x2" has three and fails here, leaving first and second untouched.
    if (parts.size() != 2)
        return false;
    bool firstOk = false;
    bool secondOk = false;
    // Both are assigned even if one fails, the failing one as 0, so they count only when the
    // result is true.
    first = parts[0].toInt(&firstOk);
    second = parts[1].toInt(&secondOk);
    return firstOk && secondOk;
}

// The experiment's help says them, and the messages as it does.
QString Range(const IntLimits& limits)
{
    return QString::fromStdString(FieldHelp::Range(limits));
}

QString Range(const RealLimits& limits)
{
    return QString::fromStdString(FieldHelp::Range(limits));
}

QString RangeInWords(const RealLimits& limits)
{
    return QString::fromStdString(FieldHelp::RangeInWords(limits));
}

const PresetValues& Defaults(PresetKind kind)
{
    return PresetFor(kind).defaults;
}

QString PotentialNames(const QString& separator, const QString& last)
{
    return QString::fromStdString(
        FieldHelp::PotentialNames(separator.toStdString(), last.toStdString()));
}

QString GridPresetNames()
{
    return QString::fromStdString(FieldHelp::GridPresetNames());
}

QString ValuePresetNames()
{
    return QString::fromStdString(FieldHelp::ValuePresetNames());
}

std::string PathBytes(const QString& text)
{
    // Handed on as UTF-16, since a conversion to UTF-8 by toStdString would not keep unpaired
    // surrogates.
    return EncodeNativeBytes(text.toStdU16String());
}

QString ShownPath(const std::string& path)
{
    return QString::fromStdString(EscapeNativeBytes(path));
}

QString InOurStyle(QString message)
{
    // An empty message has no first character to change.
    if (!message.isEmpty())
        message[0] = message[0].toLower();
    // Takes off one point at most.
    if (message.endsWith('.'))
        message.chop(1);
    return message;
}
