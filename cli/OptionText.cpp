// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionText.h"

#include "StateCsv.h"

#include "io/NativeBytes.h"

#include <QRegularExpression>

#include <functional>
#include <limits>

// Turns option text into numbers, and turns ranges, preset names and paths into text for messages.
// The number parsers report failure through a flag or a bool; WholeInt leaves the spelling to
// WholeNumber and adds the range of an int. Real ranges are worded through Number, and the lists
// of presets pass through BatchPresetTexts to be filtered and then through Joined to become one
// phrase. No function here keeps state between calls beyond constant tables.
qlonglong WholeNumber(const QString& text, bool* ok)
{
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
    if (!digits.match(text).hasMatch()) {
        *ok = false;
        return 0;
    }
    // Digits can still overflow: "99999999999999999999" passes the pattern, and the conversion
    // then clears ok and returns 0.
    return text.toLongLong(ok);
}

int WholeInt(const QString& text, bool* ok)
{
    // "3000000000" fits a qlonglong but not an int with a maximum of 2147483647, so ok turns false
    // and 0 is returned.
    const qlonglong value = WholeNumber(text, ok);
    *ok = *ok && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return *ok ? static_cast<int>(value) : 0;
}

bool NamesAnotherFormat(const std::string& path, const QStringList& own)
{
    static const QStringList kPictureFormats = {
        "png", "gif", "svg", "pdf", "jpg", "jpeg", "bmp", "tif", "tiff", "webp", "ppm", "pgm",
        "pbm", "eps", "ps", "ico", "xpm", "avif", "heic", "apng", "mp4", "webm", "avi", "mkv", "mov"};
    // Looks at the last path component alone, so the dot in "out.png/data" names no format.
    const QString name = QString::fromStdString(path).section('/', -1);
    const qsizetype dot = name.lastIndexOf('.');
    // A dot at 0 marks a hidden file such as ".png", which counts as having no extension, like a
    // name with no dot (-1).
    if (dot <= 0)
        return false;
    // Lower case makes "PLOT.PNG" match; the entries of own must therefore be lower case and
    // without the dot.
    const QString extension = name.mid(dot + 1).toLower();
    return kPictureFormats.contains(extension) && !own.contains(extension);
}

QString Number(double value)
{
    return QString::fromStdString(FormatRoundTrip(value));
}

// Empty parts are kept by the split, so "800x" fails on its second number and "1x2x3" fails on the
// count. With two parts, first and second are overwritten even on failure: "1/x" leaves 1 and 0.
// Use them after true alone.
bool ReadIntegerPair(const QString& text, char separator, int& first, int& second)
{
    const QStringList parts = text.split(QLatin1Char(separator));
    if (parts.size() != 2)
        return false;
    bool firstOk = false;
    bool secondOk = false;
    first = parts[0].toInt(&firstOk);
    second = parts[1].toInt(&secondOk);
    return firstOk && secondOk;
}

QString Range(const IntLimits& limits)
{
    return QStringLiteral("%1..%2").arg(limits.lowest).arg(limits.highest);
}

QString Range(const RealLimits& limits)
{
    return Number(limits.lowest) + QStringLiteral("..") + Number(limits.highest);
}

QString RangeInWords(const RealLimits& limits)
{
    return limits.lowestExcluded
               ? "above " + Number(limits.lowest) + " and at most " + Number(limits.highest)
               : Number(limits.lowest) + " to " + Number(limits.highest);
}

const PresetValues& Defaults(PresetKind kind)
{
    return PresetFor(kind).defaults;
}

QString Joined(QStringList items, const QString& separator, const QString& last)
{
    if (items.isEmpty())
        return {};
    // Taking the last item off first lets a single item come back with no separator: "a" stays
    // "a", while a, b, c gives "a, b" + " and " + "c".
    const QString tail = items.takeLast();
    return items.isEmpty() ? tail : items.join(separator) + last + tail;
}

QStringList BatchPresetTexts(const std::function<bool(const Preset&)>& keep,
                             const std::function<QString(const Preset&)>& text)
{
    QStringList texts;
    for (const Preset* preset = BeginPresets(); preset != EndPresets(); ++preset) {
        // inBatch is tested first, so keep is not asked about presets outside the batch.
        if (preset->inBatch && keep(*preset))
            texts << text(*preset);
    }
    return texts;
}

QString NameOf(const Preset& preset)
{
    return QString::fromLatin1(preset.name.data(), static_cast<int>(preset.name.size()));
}

QString PotentialNames(const QString& separator, const QString& last)
{
    return Joined(BatchPresetTexts([](const Preset&) { return true; }, NameOf), separator, last);
}

QString GridPresetNames()
{
    return Joined(BatchPresetTexts([](const Preset& p) { return p.takesGrid; },
                                   [](const Preset& p) { return "the " + NameOf(p); }),
                  ", ", " and ");
}

QString ValuePresetNames()
{
    return Joined(BatchPresetTexts([](const Preset& p) { return !p.takesGrid; }, NameOf), ", ",
                  " or ");
}

std::string PathBytes(const QString& text)
{
    return EncodeNativeBytes(text.toStdU16String());
}

QString ShownPath(const std::string& path)
{
    return QString::fromStdString(EscapeNativeBytes(path));
}

QString InOurStyle(QString message)
{
    // An empty message has no first character to change, hence the test.
    if (!message.isEmpty())
        message[0] = message[0].toLower();
    if (message.endsWith('.'))
        message.chop(1);
    return message;
}
