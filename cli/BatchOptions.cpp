#include "BatchOptions.h"

#include "sim/Boundary.h"
#include "sim/InputLimits.h"
#include "sim/Simulation.h"

#include <QCommandLineParser>
#include <QFile>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The window's first dialogs open with these values; the batch front end uses the same.
const CSimulation kFirstValues;

// Picture sizes: from a few pixels to 10000 x 10000 (400 MB of pixels).
constexpr IntLimits kPictureWidthLimits{2, 10000};
constexpr IntLimits kPictureHeightLimits{4, 10000};

QString Number(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return QString::fromLatin1(text, end - text);
}

QString Range(const IntLimits& limits)
{
    return QStringLiteral("%1..%2").arg(limits.lowest).arg(limits.highest);
}

QString Range(const RealLimits& limits)
{
    return Number(limits.lowest) + QStringLiteral("..") + Number(limits.highest);
}

struct OptionSet
{
    QCommandLineOption potential{
        "potential", "The potential: oscillator, barrier or file (required).", "kind"};
    QCommandLineOption points{
        "points",
        QStringLiteral("Grid points J of the oscillator and the barrier, %1 (defaults %2 and %3).")
            .arg(Range(kGridPointsLimits))
            .arg(kFirstValues.m_nOscPoints)
            .arg(kFirstValues.m_nBarPoints),
        "J"};
    QCommandLineOption strength{
        "strength",
        QStringLiteral("In energy units: the oscillator's K, %1 (default %2), or the barrier's "
                       "height V, %3 (default %4).")
            .arg(Range(kOscillatorStrengthLimits), Number(kFirstValues.m_dOscK),
                 Range(kBarrierHeightLimits), Number(kFirstValues.m_dBarV)),
        "X"};
    QCommandLineOption boundary{
        "boundary", "Boundary condition: fixed (psi = 0 at the walls) or periodic (default fixed).",
        "fixed|periodic"};
    QCommandLineOption file{
        "file", "Potential file: whitespace-separated numbers, one per grid point, in energy "
                "units (required with --potential file).", "PATH"};
    QCommandLineOption timeStep{
        "time-step",
        QStringLiteral("Time step of file potentials, %1 (default %2).")
            .arg(Range(kTimeStepLimits), Number(kFirstValues.m_dFileStep)),
        "DT"};
    QCommandLineOption start{
        "start",
        QStringLiteral("Start point of the packet for file potentials, %1 (default %2).")
            .arg(Range(kStartPointLimits), Number(kFirstValues.m_dFileStart)),
        "X0"};
    QCommandLineOption steps{
        "steps", "Leapfrog steps after the set-up, 0 or more (default 0).", "N"};
    QCommandLineOption csv{
        "csv", "Write the state after the steps as CSV to PATH; - for standard output.", "PATH"};
    QCommandLineOption report{
        "report", "Print the half-box report, the text of the window's \"Wynik\" box."};
    QCommandLineOption png{
        "png", "Write the picture the window would show after the steps, as PNG.", "PATH"};
    QCommandLineOption size{
        "size", "Client-area size of the picture, 2x4 to 10000x10000 (default 800x600).", "WxH"};

    void AddTo(QCommandLineParser& parser) const
    {
        parser.setApplicationDescription(
            "Sets up a wave-packet simulation as the window does on OK, runs leapfrog steps "
            "and writes the resulting state.");
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({potential, points, strength, boundary, file, timeStep, start, steps,
                           csv, report, png, size});
    }
};

}  // namespace

bool CBatchCommandLine::ReadSize(const QString& text)
{
    const QStringList parts = text.split('x');
    bool widthOk = false;
    bool heightOk = false;
    if (parts.size() == 2) {
        m_options.pngWidth = parts[0].toInt(&widthOk);
        m_options.pngHeight = parts[1].toInt(&heightOk);
    }
    if (widthOk && heightOk && kPictureWidthLimits.Contains(m_options.pngWidth) &&
        kPictureHeightLimits.Contains(m_options.pngHeight))
        return true;
    return Fail(QStringLiteral("--size must be WIDTHxHEIGHT with a width from %1 to %2 and a "
                               "height from %3 to %4, not '%5'")
                    .arg(kPictureWidthLimits.lowest)
                    .arg(kPictureWidthLimits.highest)
                    .arg(kPictureHeightLimits.lowest)
                    .arg(kPictureHeightLimits.highest)
                    .arg(text));
}

bool CBatchCommandLine::Fail(const QString& message)
{
    m_error = message;
    return false;
}

QString CBatchCommandLine::HelpText() const
{
    QCommandLineParser parser;
    OptionSet().AddTo(parser);
    return parser.helpText();
}

CBatchCommandLine::Outcome CBatchCommandLine::Parse(const QStringList& arguments)
{
    const OptionSet o;
    QCommandLineParser parser;
    o.AddTo(parser);
    if (!parser.parse(arguments)) {
        m_error = parser.errorText();
        return Outcome::Error;
    }
    if (parser.isSet("help"))
        return Outcome::Help;
    if (parser.isSet("version"))
        return Outcome::Version;
    if (!parser.positionalArguments().isEmpty()) {
        m_error = QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments()[0]);
        return Outcome::Error;
    }

    const auto readInt = [&](const QCommandLineOption& option, const IntLimits& limits,
                             int& value) {
        bool ok = false;
        const QString text = parser.value(option);
        value = text.toInt(&ok);
        if (ok && limits.Contains(value))
            return true;
        return Fail(QStringLiteral("--%1 must be a whole number from %2 to %3, not '%4'")
                        .arg(option.names()[0])
                        .arg(limits.lowest)
                        .arg(limits.highest)
                        .arg(text));
    };
    const auto readReal = [&](const QCommandLineOption& option, const RealLimits& limits,
                              double& value) {
        bool ok = false;
        const QString text = parser.value(option);
        value = text.toDouble(&ok);
        if (ok && limits.Contains(value))
            return true;
        return Fail(QStringLiteral("--%1 must be a number from %2 to %3, not '%4'")
                        .arg(option.names()[0], Number(limits.lowest), Number(limits.highest),
                             text));
    };
    const auto refuse = [&](const QCommandLineOption& option, const QString& applies) {
        return !parser.isSet(option) ||
               Fail(QStringLiteral("--%1 applies to %2 only").arg(option.names()[0], applies));
    };

    BatchOptions& out = m_options;
    const QString kind = parser.value(o.potential);
    if (kind == "oscillator" || kind == "barrier") {
        const bool oscillator = kind == "oscillator";
        out.potential = oscillator ? PotentialKind::Oscillator : PotentialKind::Barrier;
        out.points = oscillator ? kFirstValues.m_nOscPoints : kFirstValues.m_nBarPoints;
        out.strength = oscillator ? kFirstValues.m_dOscK : kFirstValues.m_dBarV;
        const QString others = "--potential file";
        if (!refuse(o.file, others) || !refuse(o.timeStep, others) || !refuse(o.start, others))
            return Outcome::Error;
        if (parser.isSet(o.points) && !readInt(o.points, kGridPointsLimits, out.points))
            return Outcome::Error;
        const RealLimits& limits = oscillator ? kOscillatorStrengthLimits : kBarrierHeightLimits;
        if (parser.isSet(o.strength) && !readReal(o.strength, limits, out.strength))
            return Outcome::Error;
    } else if (kind == "file") {
        out.potential = PotentialKind::File;
        out.timeStep = kFirstValues.m_dFileStep;
        out.start = kFirstValues.m_dFileStart;
        const QString others = "the oscillator and the barrier";
        if (!refuse(o.points, others) || !refuse(o.strength, others))
            return Outcome::Error;
        if (!parser.isSet(o.file) || parser.value(o.file).isEmpty()) {
            m_error = "--potential file needs --file PATH";
            return Outcome::Error;
        }
        out.file = QFile::encodeName(parser.value(o.file)).toStdString();
        if (parser.isSet(o.timeStep) && !readReal(o.timeStep, kTimeStepLimits, out.timeStep))
            return Outcome::Error;
        if (parser.isSet(o.start) && !readReal(o.start, kStartPointLimits, out.start))
            return Outcome::Error;
    } else {
        m_error = parser.isSet(o.potential)
                      ? QStringLiteral("--potential must be oscillator, barrier or file, not '%1'")
                            .arg(kind)
                      : QStringLiteral("--potential oscillator|barrier|file is required");
        return Outcome::Error;
    }

    const QString boundary = parser.isSet(o.boundary) ? parser.value(o.boundary) : "fixed";
    if (boundary != "fixed" && boundary != "periodic") {
        m_error = QStringLiteral("--boundary must be fixed or periodic, not '%1'").arg(boundary);
        return Outcome::Error;
    }
    out.boundary = boundary == "fixed" ? BoundaryFixed : BoundaryPeriodic;

    if (parser.isSet(o.steps)) {
        bool ok = false;
        const QString text = parser.value(o.steps);
        out.steps = text.toLongLong(&ok);
        if (!ok || out.steps < 0) {
            m_error = QStringLiteral("--steps must be a whole number from 0 to %1, not '%2'")
                          .arg(std::numeric_limits<std::int64_t>::max())
                          .arg(text);
            return Outcome::Error;
        }
    }
    if (parser.isSet(o.csv)) {
        out.csvPath = QFile::encodeName(parser.value(o.csv)).toStdString();
        if (out.csvPath.empty()) {
            m_error = "--csv needs a PATH, or - for standard output";
            return Outcome::Error;
        }
    }
    out.report = parser.isSet(o.report);
    if (parser.isSet(o.png)) {
        out.pngPath = QFile::encodeName(parser.value(o.png)).toStdString();
        if (out.pngPath.empty()) {
            m_error = "--png needs a PATH";
            return Outcome::Error;
        }
    }
    if (parser.isSet(o.size) && !ReadSize(parser.value(o.size)))
        return Outcome::Error;
    return Outcome::Run;
}
