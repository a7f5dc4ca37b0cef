/*
 * Turns a command line into filled options or one error message, and builds the help text from the
 * same set of option definitions. Parse makes a Reader that lives for one call and writes straight
 * into the object's options and error text. The Reader lets Qt split the arguments, answers help
 * and version, then checks potential, boundary, steps and outputs in that order and stops at the
 * first failure. The potential comes first because it sets the defaults that later values replace
 * and decides which options are allowed. After an error the options may be partly filled and must
 * not be used.
 */
#include "BatchOptions.h"

#include "OutputFile.h"

#include "io/NativeBytes.h"
#include "sim/Boundary.h"
#include "sim/InitialValues.h"
#include "sim/InputLimits.h"
#include "view/PlotGeometry.h"

#include <QCommandLineParser>

#include <charconv>
#include <limits>

namespace {

// Picture sizes: from a few pixels to the largest picture the window draws.
constexpr IntLimits kPictureWidthLimits{2, kMaxPictureSide};
// A height needs at least 4 pixels where a width needs 2. ReadSize takes its bounds from these two
// constants, while the help of --size spells the numbers out, so a change here has to be made
// there too.
constexpr IntLimits kPictureHeightLimits{4, kMaxPictureSide};

QString Number(double value)
{
    // The longest such text of a double has 24 characters: a sign, 17 digits, a point and an
    // exponent like e-308. The call cannot run out of room, which is why its error code is not
    // looked at.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars writes no terminating zero, so the length has to come from the end pointer.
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

// A path as bytes, exactly as the command line gave it.
std::string PathBytes(const QString& text)
{
    // The UTF-16 text is passed on unit by unit instead of through toStdString(), whose UTF-8
    // conversion would replace units it cannot represent and so name another file.
    return EncodeNativeBytes(text.toStdU16String());
}

// A path for a message: bytes that are not UTF-8 written as \xNN.
QString ShownPath(const std::string& path)
{
    return QString::fromStdString(EscapeNativeBytes(path));
}

// HelpText appends this after Qt's list of options. It is converted as Latin-1, so it should stay
// plain ASCII. The exit codes are a promise to scripts and have to match what the program returns.
const char* const kEpilogue = R"(
Exit status:
  0  the run is done (also when it has diverged), or --help or --version
  1  a file problem: the potential file cannot be opened or read or holds fewer than
     300 numbers, or an output cannot be written; an old output file is left as it was
  2  a bad command line; nothing is read or written
  A run ended by Ctrl+C or another signal writes no output and ends with that signal.
A run asked to write nothing (none of --csv, --report, --png) says so and exits with 0.

Examples:
  tavon-batch --potential oscillator --steps 20000 --report
  tavon-batch --potential barrier --strength 1.2 --steps 4000 --png barrier.png --size 1000x600
  generate-potential | tavon-batch --potential file --file - --time-step 5e-7 --csv state.csv
)";

// The members serve twice: AddTo registers them with a parser, and the Reader passes the same
// members to isSet() and value(), so no option name is repeated as a string in the checks.
struct OptionSet
{
    QCommandLineOption help{{"h", "help"}, "Show this help and exit."};
    QCommandLineOption potential{
        "potential", "The potential: oscillator, barrier or file (required).", "kind"};
    QCommandLineOption points{
        "points",
        QStringLiteral("Grid points J of the oscillator and the barrier, %1 (defaults %2 and %3).")
            .arg(Range(kGridPointsLimits))
            .arg(kInitialOscPoints)
            .arg(kInitialBarPoints),
        "J"};
    // One option covers two quantities with different ranges and defaults. Which pair applies is
    // settled in ReadPotential, which hands the matching limits to ReadPreset.
    QCommandLineOption strength{
        "strength",
        QStringLiteral("In energy units: the oscillator's K, %1 (default %2), or the barrier's "
                       "height V, %3 (default %4).")
            .arg(Range(kOscillatorStrengthLimits), Number(kInitialOscK),
                 Range(kBarrierHeightLimits), Number(kInitialBarV)),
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
            .arg(Range(kTimeStepLimits), Number(kInitialFileStep)),
        "DT"};
    QCommandLineOption start{
        "start",
        QStringLiteral("Start point of the packet for file potentials, %1 (default %2).")
            .arg(Range(kStartPointLimits), Number(kInitialFileStart)),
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

    // Registers the options in the order --help shows them. Both the Reader and HelpText go
    // through here, so what is accepted and what is documented stay the same list.
    void AddTo(QCommandLineParser& parser) const
    {
        parser.setApplicationDescription(
            "Sets up a wave-packet simulation as the window does on OK, runs leapfrog steps "
            "and writes the resulting state.");
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);  // not Qt's own, which also offers --help-all
        parser.addVersionOption();
        parser.addOptions({potential, points, strength, boundary, file, timeStep, start, steps,
                           csv, report, png, size});
    }
};

// Qt's parser says "Unknown option 'x'."; our messages start small and end without a point.
QString InOurStyle(QString message)
{
    // Writing to message[0] needs a character to be there, hence the test for an empty text.
    // "Unknown option 'x'." leaves this function as "unknown option 'x'".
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
    // The two references are kept, so the caller's options and error text must outlive the Reader.
    // m_o and m_parser are complete before the body runs, as members are built first.
    Reader(BatchOptions& options, QString& error) : m_out(options), m_error(error)
    {
        m_o.AddTo(m_parser);
    }

    Outcome Read(const QStringList& arguments)
    {
        // parse() reports a problem through its return value, whereas process() would print and
        // end the program by itself. It expects the program name as the first argument and skips
        // it.
        if (!m_parser.parse(arguments))
            return Refuse(InOurStyle(m_parser.errorText()));
        // Help and version are answered before any check of values, so --help works without
        // --potential. They come after parsing, though, so an unknown option beside --help is
        // still an error.
        if (m_parser.isSet(m_o.help))
            return Outcome::Help;
        if (m_parser.isSet("version"))
            return Outcome::Version;
        if (!m_parser.positionalArguments().isEmpty())
            return Refuse(QStringLiteral("unexpected argument '%1'")
                              .arg(m_parser.positionalArguments()[0]));
        // The && chain stops at the first step that fails, so the message of that step is the one
        // that stays. OutputsDiffer has to be last, because it compares the paths ReadOutputs has
        // stored.
        const bool ok = ReadPotential() && ReadBoundary() && ReadSteps() && ReadOutputs() &&
                        OutputsDiffer();
        return ok ? Outcome::Run : Outcome::Error;
    }

private:
    // Does the same as Fail but returns an Outcome, for use in Read itself; the steps use Fail,
    // whose false can be returned directly or joined with ||.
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

    // An absent option succeeds and leaves value alone, so the caller must have put the default
    // there first. When the check fails, value has already been overwritten, for example with 0
    // for text that is no number.
    bool ReadInt(const QCommandLineOption& option, const IntLimits& limits, int& value)
    {
        if (!m_parser.isSet(option))
            return true;
        bool ok = false;
        const QString text = m_parser.value(option);
        value = text.toInt(&ok);
        // toInt clears ok for text that is no whole number and for one too large for an int, so
        // both end in the same message as a number outside the limits.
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
        return Fail(QStringLiteral("--%1 must be a number from %2 to %3, not '%4'")
                        .arg(option.names()[0], Number(limits.lowest), Number(limits.highest),
                             text));
    }

    // An option that the chosen potential does not use is an error, not silently ignored.
    bool Refused(const QCommandLineOption& option, const QString& appliesTo)
    {
        // True here means trouble, the reverse of the other steps. Fail stores the message and
        // returns false, and the ! turns that into true; when the option is absent, && stops
        // before Fail and no message is set.
        return m_parser.isSet(option) &&
               !Fail(QStringLiteral("--%1 applies to %2 only").arg(option.names()[0], appliesTo));
    }

    bool ReadPotential()
    {
        // value() is empty when the option is absent, so a missing --potential matches none of the
        // names and reaches the last return. There isSet() tells "required" apart from a wrong or
        // empty kind.
        const QString kind = m_parser.value(m_o.potential);
        if (kind == "oscillator")
            return ReadPreset(PotentialKind::Oscillator, kInitialOscPoints, kInitialOscK,
                              kOscillatorStrengthLimits);
        if (kind == "barrier")
            return ReadPreset(PotentialKind::Barrier, kInitialBarPoints, kInitialBarV,
                              kBarrierHeightLimits);
        if (kind == "file")
            return ReadFilePotential();
        return Fail(m_parser.isSet(m_o.potential)
                        ? QStringLiteral("--potential must be oscillator, barrier or file, not '%1'")
                              .arg(kind)
                        : QStringLiteral("--potential oscillator|barrier|file is required"));
    }

    bool ReadPreset(PotentialKind kind, int points, double strength, const RealLimits& limits)
    {
        // The defaults are stored before the options are read, because ReadInt and ReadReal leave
        // their target as it is when the option is missing.
        m_out.potential = kind;
        m_out.points = points;
        m_out.strength = strength;
        const QString others = "--potential file";
        // || stops at the first option that does not belong, so with both --file and --start given
        // the message names --file.
        if (Refused(m_o.file, others) || Refused(m_o.timeStep, others) ||
            Refused(m_o.start, others))
            return false;
        return ReadInt(m_o.points, kGridPointsLimits, m_out.points) &&
               ReadReal(m_o.strength, limits, m_out.strength);
    }

    bool ReadFilePotential()
    {
        m_out.potential = PotentialKind::File;
        m_out.timeStep = kInitialFileStep;
        m_out.start = kInitialFileStart;
        const QString others = "the oscillator and the barrier";
        if (Refused(m_o.points, others) || Refused(m_o.strength, others))
            return false;
        // An empty value, as from --file "", is treated like a missing option. A lone - is not
        // empty, so it passes and is stored as the path.
        if (!m_parser.isSet(m_o.file) || m_parser.value(m_o.file).isEmpty())
            return Fail("--potential file needs --file PATH, or - for standard input");
        m_out.file = PathBytes(m_parser.value(m_o.file));
        return ReadReal(m_o.timeStep, kTimeStepLimits, m_out.timeStep) &&
               ReadReal(m_o.start, kStartPointLimits, m_out.start);
    }

    bool ReadBoundary()
    {
        const QString boundary =
            m_parser.isSet(m_o.boundary) ? m_parser.value(m_o.boundary) : "fixed";
        // The comparison is exact, so "Fixed" is refused. Only these two words get past this test,
        // which is why the next line can take anything but fixed as periodic.
        if (boundary != "fixed" && boundary != "periodic")
            return Fail(QStringLiteral("--boundary must be fixed or periodic, not '%1'").arg(boundary));
        m_out.boundary = boundary == "fixed" ? BoundaryFixed : BoundaryPeriodic;
        return true;
    }

    bool ReadSteps()
    {
        if (!m_parser.isSet(m_o.steps))
            return true;
        bool ok = false;
        const QString text = m_parser.value(m_o.steps);
        // A number beyond 64 bits clears ok instead of wrapping round, so an overflow is refused
        // like text that is no number. A negative count converts well and is caught by the >= 0
        // test.
        m_out.steps = text.toLongLong(&ok);
        if (ok && m_out.steps >= 0)
            return true;
        return Fail(QStringLiteral("--steps must be a whole number from 0 to %1, not '%2'")
                        .arg(std::numeric_limits<std::int64_t>::max())
                        .arg(text));
    }

    bool ReadPath(const QCommandLineOption& option, const char* emptyMessage, std::string& path)
    {
        if (!m_parser.isSet(option))
            return true;
        path = PathBytes(m_parser.value(option));
        // An option given with an empty value is an error, whereas an absent one returned earlier
        // with path still empty. After a successful pass an empty path therefore means that this
        // output was not asked for.
        return !path.empty() || Fail(emptyMessage);
    }

    bool ReadSize()
    {
        if (!m_parser.isSet(m_o.size))
            return true;
        const QString text = m_parser.value(m_o.size);
        // "800x600" splits into two parts. "800" gives one and "1x2x3" three, and in both cases
        // the two flags stay false, so the size is refused without a branch of its own. The x must
        // be a small letter.
        const QStringList parts = text.split('x');
        bool widthOk = false;
        bool heightOk = false;
        if (parts.size() == 2) {
            m_out.pngWidth = parts[0].toInt(&widthOk);
            m_out.pngHeight = parts[1].toInt(&heightOk);
        }
        // The flags come first, so the limits are tested only on numbers that were converted.
        // 1x600 fails on its width, 800x3 on its height.
        if (widthOk && heightOk && kPictureWidthLimits.Contains(m_out.pngWidth) &&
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
               ReadPath(m_o.png, "--png needs a PATH", m_out.pngPath) && ReadSize();
    }

    // Two outputs written to one file would overwrite each other.
    bool OutputsDiffer()
    {
        // With one of the paths empty there is nothing to overwrite, and SameFile is called only
        // with two names. It is asked instead of comparing the strings, since one file can be
        // written as two different paths.
        if (m_out.csvPath.empty() || m_out.pngPath.empty() ||
            !COutputFile::SameFile(m_out.csvPath, m_out.pngPath))
            return true;
        return Fail(QStringLiteral("--csv and --png name the same file, %1; give each its own")
                        .arg(ShownPath(m_out.pngPath)));
    }

    OptionSet m_o;
    QCommandLineParser m_parser;
    BatchOptions& m_out;
    QString& m_error;
};

// Uses a parser of its own that never sees any arguments, so the text does not depend on what
// Parse has read and can be had before or after it.
QString CBatchCommandLine::HelpText() const
{
    QCommandLineParser parser;
    OptionSet().AddTo(parser);
    return parser.helpText() + QString::fromLatin1(kEpilogue);
}

CBatchCommandLine::Outcome CBatchCommandLine::Parse(const QStringList& arguments)
{
    // The Reader is a temporary that ends with this statement; the results remain because it wrote
    // them into m_options and m_error through its references.
    return Reader(m_options, m_error).Read(arguments);
}
