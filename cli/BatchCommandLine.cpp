// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchCommandLine.h"

#include "ResultPlot.h"
#include "StateCsv.h"

#include "io/NativeBytes.h"
#include "io/OutputFile.h"
#include "sim/Boundary.h"
#include "sim/InputLimits.h"
#include "sim/Preset.h"
#include "spectrum/StationaryStart.h"

#include "BatchSetUp.h"
#include "plot/PlotGeometry.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <thread>
#include <utility>

namespace {

// A whole number as written: digits, a minus sign before them at most; no spaces, no plus
// sign (Qt's own conversion takes both).
qlonglong WholeNumber(const QString& text, bool* ok)
{
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
    if (!digits.match(text).hasMatch()) {
        *ok = false;
        return 0;
    }
    return text.toLongLong(ok);
}

int WholeInt(const QString& text, bool* ok)
{
    const qlonglong value = WholeNumber(text, ok);
    *ok = *ok && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return *ok ? static_cast<int>(value) : 0;
}

// Whether a path's extension names a picture or video format other than the option's own
// (--gif x.svg would write GIF bytes under an SVG's name); a path with no such extension
// (none, or one of no picture format) is the option's to name.
bool NamesAnotherFormat(const std::string& path, const QStringList& own)
{
    static const QStringList kPictureFormats = {
        "png", "gif", "svg", "pdf", "jpg", "jpeg", "bmp", "tif", "tiff", "webp", "ppm", "pgm",
        "pbm", "eps", "ps", "ico", "xpm", "avif", "heic", "apng", "mp4", "webm", "avi", "mkv", "mov"};
    const QString name = QString::fromStdString(path).section('/', -1);
    const qsizetype dot = name.lastIndexOf('.');
    if (dot <= 0)
        return false;
    const QString extension = name.mid(dot + 1).toLower();
    return kPictureFormats.contains(extension) && !own.contains(extension);
}

// Sweeps and animations stay within what a run can write.
constexpr int kMaxSweepValues = 10000;
constexpr IntLimits kJobsLimits{1, 256};
constexpr RealLimits kFpsLimits{0.1, 100.0};

// Picture sizes: from a few pixels to the largest picture the window draws.
constexpr IntLimits kPictureWidthLimits{2, kMaxPictureSide};
constexpr IntLimits kPictureHeightLimits{4, kMaxPictureSide};

QString Number(double value)
{
    return QString::fromStdString(FormatRoundTrip(value));
}

// Two integers around one separator, as in "800x600" or "2/4".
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

const PresetValues& Defaults(PresetKind kind)
{
    return PresetFor(kind).defaults;
}

// The potentials tavon-batch sets up, as --potential names them: "a, b or c" or "a|b|c".
QString PotentialNames(const QString& separator, const QString& last)
{
    QStringList names;
    for (const Preset* preset = BeginPresets(); preset != EndPresets(); ++preset) {
        if (preset->inBatch)
            names << QString::fromLatin1(preset->name.data(), static_cast<int>(preset->name.size()));
    }
    const QString tail = names.takeLast();
    return names.isEmpty() ? tail : names.join(separator) + last + tail;
}

// A path as bytes, exactly as the command line gave it.
std::string PathBytes(const QString& text)
{
    return EncodeNativeBytes(text.toStdU16String());
}

// A path for a message: bytes that are not UTF-8 written as \xNN.
QString ShownPath(const std::string& path)
{
    return QString::fromStdString(EscapeNativeBytes(path));
}

const char* const kEpilogue = R"(
Exit status:
  0  the run is done (also when it has diverged), or --help or --version
  1  a file problem: the potential file cannot be opened or read or holds fewer than
     300 numbers, or an output cannot be written; an old output file is left as it was
  2  a bad command line; nothing is read or written
  A run ended by Ctrl+C or another signal writes no output and ends with that signal.
A run asked to write nothing (none of --csv, --momentum, --report, --png, --series, --gif,
--levels, --states) says so and exits with 0.

Examples:
  tavon-batch --potential oscillator --steps 20000 --report
  tavon-batch --potential barrier --strength 1.2 --steps 4000 --png barrier.png --size 1000x600
  generate-potential | tavon-batch --potential file --file - --time-step 5e-7 --csv state.csv
  tavon-batch --potential barrier --points 5000 --absorb 0.1 --time auto \
      --sweep strength=0.2:1.4:0.2 --csv transmission.csv
  tavon-batch --potential barrier --points 2000 --absorb 0.1 --steps 10000 --every 200 \
      --gif tunnelling.gif
)";

struct OptionSet
{
    QCommandLineOption help{{"h", "help"}, "Show this help and exit."};
    QCommandLineOption potential{
        "potential", "The potential: " + PotentialNames(", ", " or ") + " (required).", "kind"};
    QCommandLineOption points{
        "points",
        QStringLiteral("Grid points J of the oscillator and the barrier, %1 (defaults %2 and %3).")
            .arg(Range(kGridPointsLimits))
            .arg(Defaults(PresetKind::Oscillator).points)
            .arg(Defaults(PresetKind::Barrier).points),
        "J"};
    QCommandLineOption strength{
        "strength",
        QStringLiteral("In energy units: the oscillator's K, %1 (default %2), or the barrier's "
                       "height V, %3 (default %4).")
            .arg(Range(*PresetFor(PresetKind::Oscillator).strength),
                 Number(Defaults(PresetKind::Oscillator).strength),
                 Range(*PresetFor(PresetKind::Barrier).strength),
                 Number(Defaults(PresetKind::Barrier).strength)),
        "X"};
    QCommandLineOption boundary{
        "boundary", "Boundary condition: fixed (psi = 0 at the walls) or periodic (default fixed).",
        "fixed|periodic"};
    QCommandLineOption file{
        "file", "Potential file: whitespace-separated numbers, one per grid point, in energy "
                "units (required with --potential file); - reads standard input.", "PATH"};
    QCommandLineOption timeStep{
        "time-step",
        QStringLiteral("Time step of file potentials, %1 (default %2).")
            .arg(Range(kTimeStepLimits), Number(Defaults(PresetKind::File).timeStep)),
        "DT"};
    QCommandLineOption start{
        "start",
        QStringLiteral("Start point of the packet, %1 (defaults %2 oscillator, %3 barrier and file).")
            .arg(Range(kStartPointLimits), Number(Defaults(PresetKind::Oscillator).start),
                 Number(Defaults(PresetKind::Barrier).start)),
        "X0"};
    QCommandLineOption energy{
        "energy", "The packet's mean kinetic energy E, energy units, above 0 and at most 100 "
                  "(default 1): the wave number is 566 sqrt(E).", "E"};
    QCommandLineOption width{
        "width",
        QStringLiteral("The standard deviation of |psi(x, 0)|^2, box units, %1 (default: the "
                       "original packet's, about 0.0354).").arg(Range(kPacketWidthLimits)),
        "S"};
    QCommandLineOption direction{
        "direction", "Where the packet moves: right or left (default right).", "right|left"};
    QCommandLineOption firstStep{
        "first-step",
        "How the leapfrog's second level is made: euler (the original step without the "
        "potential, the default) or exact (the scheme's own one-step propagator, so that no "
        "second mode is excited and Sum |psi|^2 stays constant).",
        "euler|exact"};
    QCommandLineOption absorb{
        "absorb",
        QStringLiteral("Absorbing layers of width W, box units, at both ends, %1 (default 0: "
                       "none).").arg(Range(kAbsorbingWidthLimits)),
        "W"};
    QCommandLineOption series{
        "series", "Write observables every --every steps and at the last step as CSV to PATH; - "
                  "for standard output.",
        "PATH"};
    QCommandLineOption every{
        "every", "Steps between two rows of --series and two frames of --gif (default 100).", "N"};
    QCommandLineOption gif{
        "gif",
        QStringLiteral("Write an animated GIF of the plot, a frame every --every steps and at "
                       "the last step, at --size; at most %1 frames.").arg(kMaxGifFrames),
        "PATH"};
    QCommandLineOption fps{
        "fps", "Frames per second of --gif, 0.1 to 100 (default 25).", "F"};
    QCommandLineOption sweep{
        "sweep", "Run the set-up once per value of NAME (strength, energy, width, start or "
                 "points) from FROM to TO in steps of STEP, and write one CSV row per value.",
        "NAME=FROM:TO:STEP"};
    QCommandLineOption theory{
        "theory", "Add T_grid and T_continuum to --series and --sweep rows: the plane-wave "
                  "transmission of the run's potential averaged over the packet's momenta, on "
                  "the grid and in the continuum (for a potential that is flat beside both "
                  "layers or walls, at one level or, for a step, at two), converged to 1e-7 "
                  "through any resonance. With --view teaching, T_grid is in the pictures' "
                  "caption."};
    QCommandLineOption plot{
        "plot", "Plot the sweep (T and R against the swept value, with the theory's curves "
                "when --theory is given) or the series (T, R, p_left and p_right against t) "
                "as PNG, SVG or PDF, by PATH's extension.",
        "PATH"};
    QCommandLineOption jobs{
        "jobs", "Threads of a sweep (default: the number of processors).", "N"};
    QCommandLineOption shard{
        "shard", "Run only the values K, K + N, K + 2N, ... of a sweep (K from 1 to N).", "K/N"};
    QCommandLineOption steps{
        "steps", "Leapfrog steps after the set-up, 0 or more (default 0).", "N"};
    QCommandLineOption time{
        "time",
        QStringLiteral("Run until the time t reaches T, box time units, above 0 and at most %1: "
                       "the fewest steps n with (1 + n) dt >= T, for each value of a sweep "
                       "whatever its dt (instead of --steps). auto: until less than %2 of the "
                       "packet is left in the box, between the absorbing layers or in them, so "
                       "that T and R can change by no more (needs --absorb), at most to "
                       "t = %1.")
            .arg(Number(kRunTimeLimits.highest), Number(kSettledInTheBox)),
        "T"};
    QCommandLineOption csv{
        "csv", "Write the state after the steps as CSV to PATH; - for standard output.", "PATH"};
    QCommandLineOption momentum{
        "momentum",
        "Write the momentum distribution after the steps as CSV (k,density) to PATH; - for "
        "standard output. k in units of 566 (the packet of energy 1 at 1), the density per "
        "such unit: the discrete Fourier transform of the grid's values over the box.",
        "PATH"};
    QCommandLineOption report{
        "report", "Print the half-box report, the text of the window's \"Wynik\" box."};
    QCommandLineOption png{
        "png",
        "Write the picture the window would show after the steps, as PNG; as SVG or PDF "
        "vectors when PATH ends in .svg or .pdf.",
        "PATH"};
    QCommandLineOption view{
        "view",
        "How --png and --gif draw: original (the window's original plot, the default) or "
        "teaching (axes, energy, scale, caption and legend, as the window's teaching view).",
        "original|teaching"};
    QCommandLineOption momentumPanel{
        "momentum-panel",
        "With --view teaching: a panel below the plot with the momentum distribution of each "
        "picture's state."};
    QCommandLineOption realImaginary{
        "real-imaginary",
        "With --view teaching: Re psi and Im psi as thin curves about the plot's middle, on the "
        "scale of |psi|."};
    QCommandLineOption phaseColours{
        "phase-colours",
        "With --view teaching: the area under |psi|^2 coloured by the phase arg psi."};
    QCommandLineOption energyLevels{
        "energy-levels",
        "With --view teaching: the grid's levels as short lines on the energy axis, numbered "
        "(the lowest and those nearest <E>; dashed above the potential at the walls)."};
    QCommandLineOption levels{
        "levels",
        "Write the lowest N levels of the grid's Hamiltonian as CSV (n,energy; energy units) to "
        "standard output, N from 1 to the points a step updates (J - 2 at fixed ends, J at "
        "periodic ends).",
        "N"};
    QCommandLineOption states{
        "states",
        "Write the lowest N stationary states as CSV (i,x,psi_0,...,psi_N-1; each with "
        "sum psi^2 = 1) to PATH, or - for standard output. Two values: --states N PATH.",
        "N PATH"};
    QCommandLineOption initial{
        "initial",
        "Start from the Gaussian packet (packet, the default), the grid's stationary state n "
        "(state:n, from 0) or the superposition of the states n and m with equal weights "
        "(superposition:n,m).",
        "packet|state:n|superposition:n,m"};
    QCommandLineOption size{
        "size", "Client-area size of the picture, 2x4 to 10000x10000 (default 800x600).", "WxH"};

    void AddTo(QCommandLineParser& parser) const
    {
        parser.setApplicationDescription(
            "Sets up a wave-packet simulation as the window does on OK, runs leapfrog steps "
            "and writes the resulting state.");
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);  // not Qt's own, which also offers --help-all
        parser.addVersionOption();
        parser.addOptions({potential, points, strength, boundary, file, timeStep, start, energy,
                           width, direction, firstStep, absorb, steps, time, csv, momentum, report, png, view,
                           momentumPanel, realImaginary, phaseColours, size, series, every, gif, fps, sweep, theory, plot, jobs, shard,
                           levels, states, initial, energyLevels});
    }
};

// Qt's parser says "Unknown option 'x'."; our messages start small and end without a point.
QString InOurStyle(QString message)
{
    if (!message.isEmpty())
        message[0] = message[0].toLower();
    if (message.endsWith('.'))
        message.chop(1);
    return message;
}

}  // namespace

// One pass over a command line: parse, then check the options of the chosen potential, the
// common options and the outputs. Each step returns false after setting the error.
class CBatchCommandLine::Reader
{
public:
    Reader(BatchOptions& options, QString& error) : m_out(options), m_error(error)
    {
        m_o.AddTo(m_parser);
    }

    Outcome Read(QStringList arguments)
    {
        if (!TakeStatesPath(arguments))
            return Outcome::Error;
        if (!m_parser.parse(arguments))
            return Refuse(InOurStyle(m_parser.errorText()));
        if (m_parser.isSet(m_o.help))
            return Outcome::Help;
        if (m_parser.isSet("version"))
            return Outcome::Version;
        for (const QString& name : m_parser.optionNames()) {
            if (m_parser.values(name).size() > 1 || m_parser.optionNames().count(name) > 1)
                return Refuse(QStringLiteral("--%1 is given more than once; give it once").arg(name));
        }
        if (!m_parser.positionalArguments().isEmpty())
            return Refuse(QStringLiteral("unexpected argument '%1'")
                              .arg(m_parser.positionalArguments()[0]));
        const bool ok = ReadPotential() && ReadBoundary() && ReadPacket() && ReadSteps() &&
                        ReadOutputs() && ReadSeriesAndAnimation() && ReadSweep() && ReadTheory() && ReadPlot() &&
                        ReadLevels() && PictureExtensions() && OutputsDiffer();
        return ok ? Outcome::Run : Outcome::Error;
    }

private:
    // --states takes two values, N and PATH, which Qt's parser cannot: the PATH is taken out
    // here and the option keeps N. A PATH that looks like an option is the next option (a file
    // of such a name can be given as ./NAME).
    bool TakeStatesPath(QStringList& arguments)
    {
        for (int i = 0; i < arguments.size(); ++i) {
            if (arguments[i] != "--states" && arguments[i] != "-states")
                continue;
            if (i + 2 >= arguments.size() ||
                (arguments[i + 2].startsWith('-') && arguments[i + 2] != "-"))
                return Fail("--states needs two values, N and PATH");
            m_statesPathGiven = true;
            m_out.statesPath = PathBytes(arguments[i + 2]);
            arguments.removeAt(i + 2);
            break;
        }
        return true;
    }

    bool ReadLevels()
    {
        if (m_parser.isSet(m_o.initial)) {
            const auto initial = ParseInitialState(m_parser.value(m_o.initial).toStdString());
            if (!initial)
                return Fail(QStringLiteral("--initial must be packet, state:n or "
                                           "superposition:n,m (n and m different whole numbers "
                                           "from 0), not '%1'")
                                .arg(m_parser.value(m_o.initial)));
            m_out.initial = *initial;
        }
        const auto count = [&](const QCommandLineOption& option, int& value) {
            if (!m_parser.isSet(option))
                return true;
            bool ok = false;
            value = WholeInt(m_parser.value(option), &ok);
            return (ok && value >= 1) ||
                   Fail(QStringLiteral("--%1 must be a whole number from 1 to the grid's levels, "
                                       "not '%2'")
                            .arg(option.names()[0], m_parser.value(option)));
        };
        if (!count(m_o.levels, m_out.levels) || !count(m_o.states, m_out.states))
            return false;
        if (m_parser.isSet(m_o.states) && m_out.statesPath.empty())
            return Fail(m_statesPathGiven ? "--states needs a PATH, or - for standard output"
                                          : "--states needs two values, N and PATH");
        if (m_parser.isSet(m_o.sweep)) {
            for (const QCommandLineOption* single : {&m_o.levels, &m_o.states, &m_o.initial}) {
                if (m_parser.isSet(*single))
                    return Fail(QStringLiteral("--%1 applies to single runs, not to --sweep")
                                    .arg(single->names()[0]));
            }
        }
        if (m_out.levels > 0 && m_out.report)
            return Fail("--levels and --report both write to standard output; give one of them");
        return true;
    }

    Outcome Refuse(const QString& message)
    {
        m_error = message;
        return Outcome::Error;
    }

    bool Fail(const QString& message)
    {
        m_error = message;
        return false;
    }

    bool ReadInt(const QCommandLineOption& option, const IntLimits& limits, int& value)
    {
        if (!m_parser.isSet(option))
            return true;
        bool ok = false;
        const QString text = m_parser.value(option);
        value = WholeInt(text, &ok);
        if (ok && limits.Contains(value))
            return true;
        return Fail(QStringLiteral("--%1 must be a whole number from %2 to %3, not '%4'")
                        .arg(option.names()[0])
                        .arg(limits.lowest)
                        .arg(limits.highest)
                        .arg(text));
    }

    bool ReadReal(const QCommandLineOption& option, const RealLimits& limits, double& value)
    {
        if (!m_parser.isSet(option))
            return true;
        bool ok = false;
        const QString text = m_parser.value(option);
        value = text.toDouble(&ok);
        if (ok && limits.Contains(value))
            return true;
        if (limits.lowestExcluded)
            return Fail(QStringLiteral("--%1 must be a number above %2 and at most %3, not '%4'")
                            .arg(option.names()[0], Number(limits.lowest),
                                 Number(limits.highest), text));
        return Fail(QStringLiteral("--%1 must be a number from %2 to %3, not '%4'")
                        .arg(option.names()[0], Number(limits.lowest), Number(limits.highest),
                             text));
    }

    // An option that the chosen potential does not use is an error, not silently ignored.
    bool Refused(const QCommandLineOption& option, const QString& appliesTo)
    {
        return m_parser.isSet(option) &&
               !Fail(QStringLiteral("--%1 applies to %2 only").arg(option.names()[0], appliesTo));
    }

    bool ReadPotential()
    {
        const QString kind = m_parser.value(m_o.potential);
        const Preset* preset = PresetNamed(kind.toStdString());
        if (preset != nullptr && preset->inBatch)
            return preset->takesGrid ? ReadPreset(*preset) : ReadFilePotential();
        return Fail(m_parser.isSet(m_o.potential)
                        ? "--potential must be " + PotentialNames(", ", " or ") +
                              QStringLiteral(", not '%1'").arg(kind)
                        : "--potential " + PotentialNames("|", "|") + " is required");
    }

    bool ReadPreset(const Preset& preset)
    {
        m_out.potential = preset.kind;
        m_out.points = preset.defaults.points;
        m_out.strength = preset.defaults.strength;
        const QString others = "--potential file";
        if (Refused(m_o.file, others) || Refused(m_o.timeStep, others))
            return false;
        double start = 0.0;
        if (m_parser.isSet(m_o.start)) {
            if (!ReadReal(m_o.start, kStartPointLimits, start))
                return false;
            m_out.physics.start = start;
        }
        return ReadInt(m_o.points, kGridPointsLimits, m_out.points) &&
               ReadReal(m_o.strength, *preset.strength, m_out.strength);
    }

    bool ReadFilePotential()
    {
        m_out.potential = PresetKind::File;
        m_out.timeStep = Defaults(PresetKind::File).timeStep;
        m_out.start = Defaults(PresetKind::File).start;
        const QString others = "the oscillator and the barrier";
        if (Refused(m_o.points, others) || Refused(m_o.strength, others))
            return false;
        if (!m_parser.isSet(m_o.file) || m_parser.value(m_o.file).isEmpty())
            return Fail("--potential file needs --file PATH, or - for standard input");
        m_out.file = PathBytes(m_parser.value(m_o.file));
        return ReadReal(m_o.timeStep, kTimeStepLimits, m_out.timeStep) &&
               ReadReal(m_o.start, kStartPointLimits, m_out.start);
    }

    bool ReadPacket()
    {
        PhysicsOptions& physics = m_out.physics;
        if (m_parser.isSet(m_o.energy) && !ReadReal(m_o.energy, kPacketEnergyLimits, physics.energy))
            return false;
        if (m_parser.isSet(m_o.width)) {
            double width = 0.0;
            if (!ReadReal(m_o.width, kPacketWidthLimits, width))
                return false;
            physics.width = width;
        }
        const QString direction =
            m_parser.isSet(m_o.direction) ? m_parser.value(m_o.direction) : "right";
        if (direction != "right" && direction != "left")
            return Fail(QStringLiteral("--direction must be right or left, not '%1'").arg(direction));
        physics.direction = direction == "right" ? +1 : -1;
        const QString first =
            m_parser.isSet(m_o.firstStep) ? m_parser.value(m_o.firstStep) : "euler";
        if (first != "euler" && first != "exact")
            return Fail(QStringLiteral("--first-step must be euler or exact, not '%1'").arg(first));
        physics.firstStep = first == "exact" ? FirstStep::Exact : FirstStep::Euler;
        return ReadReal(m_o.absorb, kAbsorbingWidthLimits, physics.absorbingWidth);
    }

    bool ReadBoundary()
    {
        const QString boundary =
            m_parser.isSet(m_o.boundary) ? m_parser.value(m_o.boundary) : "fixed";
        if (boundary != "fixed" && boundary != "periodic")
            return Fail(QStringLiteral("--boundary must be fixed or periodic, not '%1'").arg(boundary));
        m_out.boundary = boundary == "fixed" ? BoundaryFixed : BoundaryPeriodic;
        return true;
    }

    bool ReadSteps()
    {
        if (m_parser.isSet(m_o.time))
            return ReadTime();
        if (!m_parser.isSet(m_o.steps))
            return true;
        bool ok = false;
        const QString text = m_parser.value(m_o.steps);
        m_out.steps = WholeNumber(text, &ok);
        if (ok && m_out.steps >= 0)
            return true;
        return Fail(QStringLiteral("--steps must be a whole number from 0 to %1, not '%2'")
                        .arg(std::numeric_limits<std::int64_t>::max())
                        .arg(text));
    }

    bool ReadTime()
    {
        if (m_parser.isSet(m_o.steps))
            return Fail("--time and --steps both say how long to run; give one of them");
        double time = kRunTimeLimits.highest;
        if (m_parser.value(m_o.time) == "auto") {
            if (!(m_out.physics.absorbingWidth > 0.0))
                return Fail("--time auto needs absorbing layers (--absorb W): without them the "
                            "packet never leaves the box");
            m_out.timeAuto = true;
        } else if (!ReadReal(m_o.time, kRunTimeLimits, time)) {
            return false;
        }
        m_out.time = time;
        const auto steps = StepsOfTheRun(m_out);
        if (!steps)
            return Fail(QStringLiteral("--time: t = %1 is out of reach with the time step "
                                       "dt = %2 (it would take more than 2^62 steps)")
                            .arg(Number(time), Number(TimeStepOf(m_out))));
        m_out.steps = *steps;
        return true;
    }

    bool ReadPath(const QCommandLineOption& option, const char* emptyMessage, std::string& path)
    {
        if (!m_parser.isSet(option))
            return true;
        path = PathBytes(m_parser.value(option));
        return !path.empty() || Fail(emptyMessage);
    }

    // The parts of the teaching view, refused without it.
    bool TeachingPartsRefused()
    {
        for (const QCommandLineOption* part :
             {&m_o.momentumPanel, &m_o.realImaginary, &m_o.phaseColours, &m_o.energyLevels}) {
            if (Refused(*part, "--view teaching"))
                return true;
        }
        return false;
    }

    bool ReadView()
    {
        if (!m_parser.isSet(m_o.view))
            return !TeachingPartsRefused();
        if (!m_parser.isSet(m_o.png) && !m_parser.isSet(m_o.gif))
            return Fail("--view applies to --png and --gif only");
        const QString text = m_parser.value(m_o.view);
        if (text != "original" && text != "teaching")
            return Fail(QStringLiteral("--view must be original or teaching, not '%1'").arg(text));
        m_out.teachingView = text == "teaching";
        m_out.momentumPanel = m_parser.isSet(m_o.momentumPanel);
        m_out.realImaginary = m_parser.isSet(m_o.realImaginary);
        m_out.phaseColours = m_parser.isSet(m_o.phaseColours);
        m_out.energyLevels = m_parser.isSet(m_o.energyLevels);
        return m_out.teachingView || !TeachingPartsRefused();
    }

    bool ReadSize()
    {
        if (!m_parser.isSet(m_o.size))
            return true;
        if (!m_parser.isSet(m_o.png) && !m_parser.isSet(m_o.gif))
            return Fail("--size applies to --png and --gif only");
        const QString text = m_parser.value(m_o.size);
        if (ReadIntegerPair(text, 'x', m_out.pngWidth, m_out.pngHeight) &&
            kPictureWidthLimits.Contains(m_out.pngWidth) &&
            kPictureHeightLimits.Contains(m_out.pngHeight))
            return true;
        return Fail(QStringLiteral("--size must be WIDTHxHEIGHT with a width from %1 to %2 and "
                                   "a height from %3 to %4, not '%5'")
                        .arg(kPictureWidthLimits.lowest)
                        .arg(kPictureWidthLimits.highest)
                        .arg(kPictureHeightLimits.lowest)
                        .arg(kPictureHeightLimits.highest)
                        .arg(text));
    }

    bool ReadOutputs()
    {
        m_out.report = m_parser.isSet(m_o.report);
        return ReadPath(m_o.csv, "--csv needs a PATH, or - for standard output", m_out.csvPath) &&
               ReadPath(m_o.momentum, "--momentum needs a PATH, or - for standard output",
                        m_out.momentumPath) &&
               ReadPath(m_o.png, "--png needs a PATH", m_out.pngPath) && ReadSize() && ReadView();
    }

    // --png writes PNG, or SVG or PDF by those extensions; --gif writes GIF.
    bool PictureExtensions()
    {
        if (NamesAnotherFormat(m_out.pngPath, {"png", "svg", "pdf"}))
            return Fail(QStringLiteral("--png PATH must end in .png, .svg or .pdf, or name no "
                                       "other format, not '%1'")
                            .arg(ShownPath(m_out.pngPath)));
        if (NamesAnotherFormat(m_out.gifPath, {"gif"}))
            return Fail(QStringLiteral("--gif PATH must end in .gif, or name no other format, "
                                       "not '%1'")
                            .arg(ShownPath(m_out.gifPath)));
        return true;
    }

    bool ReadSeriesAndAnimation()
    {
        if (!ReadPath(m_o.series, "--series needs a PATH, or - for standard output", m_out.seriesPath) ||
            !ReadPath(m_o.gif, "--gif needs a PATH", m_out.gifPath))
            return false;
        const QString both = "--series and --gif";
        if (m_out.seriesPath.empty() && m_out.gifPath.empty() && Refused(m_o.every, both))
            return false;
        if (m_out.gifPath.empty() && Refused(m_o.fps, "--gif"))
            return false;
        if (m_parser.isSet(m_o.every)) {
            bool ok = false;
            m_out.every = WholeNumber(m_parser.value(m_o.every), &ok);
            if (!ok || m_out.every < 1)
                return Fail(QStringLiteral("--every must be a whole number from 1 to %1, not '%2'")
                                .arg(std::numeric_limits<std::int64_t>::max())
                                .arg(m_parser.value(m_o.every)));
        }
        if (!ReadReal(m_o.fps, kFpsLimits, m_out.fps))
            return false;
        const std::int64_t frames = ObservedStates(m_out.steps, m_out.every);
        if (!m_out.gifPath.empty() && frames > kMaxGifFrames && !m_out.timeAuto)
            return Fail(QStringLiteral("--gif would have %1 frames, more than %2: give a larger "
                                       "--every or fewer --steps")
                            .arg(frames)
                            .arg(kMaxGifFrames));
        return true;
    }

    bool ReadTheory()
    {
        m_out.theory = m_parser.isSet(m_o.theory);
        if (m_out.theory && m_out.seriesPath.empty() && !m_parser.isSet(m_o.sweep) &&
            !m_out.teachingView)
            return Fail("--theory adds columns to --series and --sweep, and T to the caption of "
                        "--view teaching; give one of them");
        return true;
    }

    bool ReadPlot()
    {
        if (!ReadPath(m_o.plot, "--plot needs a PATH, or - for standard output", m_out.plotPath))
            return false;
        if (m_out.plotPath.empty())
            return true;
        if (m_out.seriesPath.empty() && !m_parser.isSet(m_o.sweep))
            return Fail("--plot draws a --series or a --sweep; give one of them");
        if (m_out.plotPath == COutputFile::kStandardOutput) {
            // PNG bytes; a sweep's table goes to standard output unless --csv names a file.
            if (m_parser.isSet(m_o.sweep) && !m_parser.isSet(m_o.csv))
                return Fail("--plot - and the sweep's table both write to standard output; "
                            "give --csv a file");
            return true;
        }
        if (!CResultPlot::FormatOf(m_out.plotPath))
            return Fail(QStringLiteral("--plot PATH must end in .png, .svg or .pdf, not '%1'")
                            .arg(ShownPath(m_out.plotPath)));
        return true;
    }

    bool ReadSweep()
    {
        if (!m_parser.isSet(m_o.sweep)) {
            return !Refused(m_o.jobs, "--sweep") && !Refused(m_o.shard, "--sweep");
        }
        for (const QCommandLineOption* single :
             {&m_o.png, &m_o.gif, &m_o.series, &m_o.report, &m_o.momentum}) {
            if (m_parser.isSet(*single))
                return Fail(QStringLiteral("--%1 applies to single runs, not to --sweep, which "
                                           "writes its table to --csv or standard output")
                                .arg(single->names()[0]));
        }
        SweepRange sweep;
        if (!ParseSweep(m_parser.value(m_o.sweep), sweep))
            return false;
        m_out.sweep = sweep;
        m_out.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        return ReadInt(m_o.jobs, kJobsLimits, m_out.jobs) && ReadShard();
    }

    bool ParseSweep(const QString& text, SweepRange& sweep)
    {
        const QString form = QStringLiteral("--sweep must be NAME=FROM:TO:STEP, not '%1'").arg(text);
        const QStringList nameAndRange = text.split('=');
        if (nameAndRange.size() != 2)
            return Fail(form);
        const QStringList range = nameAndRange[1].split(':');
        if (range.size() != 3)
            return Fail(form);
        // Decimals, exactly: FROM + i STEP is a decimal that is converted once.
        std::optional<Decimal> ends[3];
        for (int k = 0; k < 3; ++k) {
            ends[k] = ParseDecimal(range[k].toStdString());
            if (!ends[k])
                return Fail(form + QStringLiteral(" (decimal numbers of at most 18 digits)"));
        }
        const Decimal& from = *ends[0];
        const Decimal& to = *ends[1];
        const Decimal& step = *ends[2];
        if (step.mantissa <= 0)
            return Fail(QStringLiteral("--sweep needs a STEP above 0, not %1").arg(range[2]));
        if (SweepRange::CountOf(from, to, step) < 1.0)
            return Fail(QStringLiteral("--sweep needs TO at or above FROM, not %1 below %2")
                            .arg(range[1], range[0]));
        const std::optional<SweepRange> made = SweepRange::Make(from, to, step, kMaxSweepValues);
        if (!made) {
            const double count = SweepRange::CountOf(from, to, step);
            if (count > kMaxSweepValues)
                return Fail(QStringLiteral("--sweep would run %1 values, more than %2")
                                .arg(count, 0, 'g', 12)
                                .arg(kMaxSweepValues));
            return Fail(form + QStringLiteral(" (its values need more than 18 digits)"));
        }
        sweep = *made;
        sweep.name = nameAndRange[0].toStdString();
        return SweepQuantity(sweep);
    }

    // The quantity swept: it must be one the potential uses, and every value within its range.
    bool SweepQuantity(SweepRange& sweep)
    {
        const Preset& preset = PresetFor(m_out.potential);
        const bool file = !preset.takesGrid;
        RealLimits limits{};
        if (sweep.name == "strength" && preset.strength) {
            sweep.quantity = SweepRange::Quantity::Strength;
            limits = *preset.strength;
        } else if (sweep.name == "points" && !file) {
            sweep.quantity = SweepRange::Quantity::Points;
            limits = {static_cast<double>(kGridPointsLimits.lowest),
                      static_cast<double>(kGridPointsLimits.highest)};
            if (!sweep.Whole())
                return Fail("--sweep points needs whole numbers");
        } else if (sweep.name == "energy") {
            sweep.quantity = SweepRange::Quantity::Energy;
            limits = kPacketEnergyLimits;
        } else if (sweep.name == "width") {
            sweep.quantity = SweepRange::Quantity::Width;
            limits = kPacketWidthLimits;
        } else if (sweep.name == "start") {
            sweep.quantity = SweepRange::Quantity::Start;
            limits = kStartPointLimits;
        } else if (sweep.name == "strength" || sweep.name == "points") {
            return Fail(QStringLiteral("--sweep %1 does not apply to --potential file")
                            .arg(QString::fromStdString(sweep.name)));
        } else {
            return Fail(QStringLiteral("--sweep NAME must be strength, energy, width, start or "
                                       "points, not '%1'").arg(QString::fromStdString(sweep.name)));
        }
        if (!limits.Contains(sweep.Value(0)) || !limits.Contains(sweep.Value(sweep.count - 1)))
            return Fail(QStringLiteral("--sweep %1 runs from %2 to %3, outside %4")
                            .arg(QString::fromStdString(sweep.name),
                                 QString::fromStdString(sweep.Text(0)),
                                 QString::fromStdString(sweep.Text(sweep.count - 1)),
                                 Range(limits)));
        // The value comes from the sweep; the same option as well would be ignored.
        const std::pair<std::string, const QCommandLineOption*> setBySweep[] = {
            {"strength", &m_o.strength}, {"energy", &m_o.energy}, {"width", &m_o.width},
            {"start", &m_o.start}, {"points", &m_o.points}};
        for (const auto& [name, option] : setBySweep) {
            if (sweep.name == name && m_parser.isSet(*option))
                return Fail(QStringLiteral("--%1 is set by --sweep %1 for each value; give one "
                                           "of them").arg(QString::fromStdString(name)));
        }
        return true;
    }

    bool ReadShard()
    {
        if (!m_parser.isSet(m_o.shard))
            return true;
        const QString text = m_parser.value(m_o.shard);
        if (ReadIntegerPair(text, '/', m_out.shard, m_out.shards) && m_out.shards >= 1 &&
            m_out.shard >= 1 && m_out.shard <= m_out.shards && m_out.shards <= kMaxSweepValues)
            return true;
        return Fail(QStringLiteral("--shard must be K/N with 1 <= K <= N <= %1, not '%2'")
                        .arg(kMaxSweepValues)
                        .arg(text));
    }

    // Two outputs written to one file would overwrite each other; two tables on standard
    // output would run into each other.
    bool OutputsDiffer()
    {
        // A path that names the file behind standard output is standard output: it is written
        // through the descriptor, and checked as "-".
        for (const OutputOption& output : kOutputOptions) {
            std::string& path = m_out.*output.path;
            if (COutputFile::NamesStandardOutput(path))
                path = std::string(COutputFile::kStandardOutput);
        }
        // A picture on standard output is binary: no text may run into it.
        for (const auto& [name, path] : {std::pair{"png", &m_out.pngPath},
                                         std::pair{"gif", &m_out.gifPath},
                                         std::pair{"plot", &m_out.plotPath}}) {
            if (*path == "-" && m_out.report)
                return Fail(QStringLiteral("--%1 - and --report both write to standard output; "
                                           "give the picture a file").arg(name));

        }
        for (const OutputOption& output : kOutputOptions) {
            if (m_out.*output.path == "-" && m_out.levels > 0)
                return Fail(QStringLiteral("--%1 - and --levels both write to standard output; "
                                           "give --%1 a file").arg(output.name));
        }
        for (std::size_t a = 0; a < std::size(kOutputOptions); ++a) {
            const std::string& first = m_out.*kOutputOptions[a].path;
            // The potential file is read before anything is written: an output in its place
            // would replace the input.
            if (!first.empty() && first != "-" && !m_out.file.empty() && m_out.file != "-" &&
                COutputFile::SameFile(first, m_out.file))
                return Fail(QStringLiteral("--%1 names the potential file %2; give the output "
                                           "another file")
                                .arg(kOutputOptions[a].name, ShownPath(first)));
            for (std::size_t b = a + 1; b < std::size(kOutputOptions); ++b) {
                const std::string& second = m_out.*kOutputOptions[b].path;
                if (first.empty() || second.empty() || !COutputFile::SameFile(first, second))
                    continue;
                return Fail(QStringLiteral("--%1 and --%2 name the same file, %3; give each its own")
                                .arg(kOutputOptions[a].name, kOutputOptions[b].name,
                                     first == "-" ? QStringLiteral("standard output")
                                                  : ShownPath(second)));
            }
        }
        return true;
    }

    OptionSet m_o;
    QCommandLineParser m_parser;
    bool m_statesPathGiven = false;
    BatchOptions& m_out;
    QString& m_error;
};

QString CBatchCommandLine::HelpText() const
{
    QCommandLineParser parser;
    OptionSet().AddTo(parser);
    // Qt names the program by the path it was started with; a tool's usage line names it.
    QString text = parser.helpText();
    const qsizetype end = text.indexOf(QStringLiteral(" [options]"));
    if (text.startsWith(QStringLiteral("Usage: ")) && end > 0)
        text.replace(7, end - 7, QStringLiteral("tavon-batch"));
    return text + QString::fromLatin1(kEpilogue);
}

CBatchCommandLine::Outcome CBatchCommandLine::Parse(const QStringList& arguments)
{
    return Reader(m_options, m_error).Read(arguments);
}
