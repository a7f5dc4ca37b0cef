// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's outputs, pictures, series, sweeps and plots, and the checks between them.
#include "BatchOptionReader.h"

#include "StateCsv.h"

#include "io/OutputFile.h"
#include "plot/PictureFile.h"
#include "video/VideoWriter.h"
#include "sim/InputLimits.h"
#include "sim/Preset.h"
#include "sim/StepThreads.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

// Reads the command line's output options into m_out and rejects combinations that cannot work
// together. The readers return false on the first problem and are chained with &&, so m_out may be
// half filled after a failure and must then not be used. Later checks rest on earlier results: the
// theory and plot checks look at the series path and the view, the frame limit needs the step
// count, and the sweep needs the potential. OutputsDiffer comes after all paths are read, because
// it compares them with each other and rewrites some of them to "-".
bool CBatchCommandLine::Reader::TeachingPartsRefused()
{
    for (const QCommandLineOption& part : m_o.parts) {
        if (Refused(part, "--view teaching"))
            return true;
    }
    return false;
}

// The part options belong to the teaching view alone, so they are refused in two places: here at
// the start when --view is absent, and in the last line when --view says original.
bool CBatchCommandLine::Reader::ReadView()
{
    if (!m_parser.isSet(m_o.view))
        return !TeachingPartsRefused();
    if (!m_parser.isSet(m_o.png) && !m_parser.isSet(m_o.gif) && !m_parser.isSet(m_o.video) &&
        !m_parser.isSet(m_o.saveLesson))
        return Fail("--view applies to --png, --gif, --video and --save-lesson only");
    const QString text = m_parser.value(m_o.view);
    if (text != "original" && text != "teaching")
        return Fail(QStringLiteral("--view must be original or teaching, not '%1'").arg(text));
    PictureOptions& picture = m_out.picture;
    picture.teachingView = text == "teaching";
    // The enum value of a part is its index into m_o.parts, so the options must stay in the order
    // of the enum. A part whose option is absent is passed false, not skipped.
    for (const TeachingPartRow& row : TeachingPartRows())
        picture.Show(row.part, m_parser.isSet(m_o.parts[static_cast<std::size_t>(row.part)]));
    // With --view original the loop has already recorded the parts, but one that was given fails
    // the whole reading here, so the recorded value is not used.
    return picture.teachingView || !TeachingPartsRefused();
}

// Without --size the width and height already in m_out stay. With it the numbers go straight into
// the picture options and are checked there, so out-of-range values remain in them when this
// returns false.
bool CBatchCommandLine::Reader::ReadSize()
{
    if (!m_parser.isSet(m_o.size))
        return true;
    if (!m_parser.isSet(m_o.png) && !m_parser.isSet(m_o.gif) && !m_parser.isSet(m_o.video))
        return Fail("--size applies to --png, --gif and --video only");
    const QString text = m_parser.value(m_o.size);
    PictureOptions& picture = m_out.picture;
    // The limits are tested only after both numbers have been parsed. 800x600 gives width 800 and
    // height 600, and each is then held against its own range; a text without the 'x' fails at the
    // first test.
    if (ReadIntegerPair(text, 'x', picture.width, picture.height) &&
        kPictureWidthLimits.Contains(picture.width) &&
        kPictureHeightLimits.Contains(picture.height))
        return true;
    return Fail(QStringLiteral("--size must be WIDTHxHEIGHT with a width from %1 to %2 and "
                               "a height from %3 to %4, not '%5'")
                    .arg(kPictureWidthLimits.lowest)
                    .arg(kPictureWidthLimits.highest)
                    .arg(kPictureHeightLimits.lowest)
                    .arg(kPictureHeightLimits.highest)
                    .arg(text));
}

bool CBatchCommandLine::Reader::ReadUnits()
{
    UnitScale& units = m_out.picture.units;
    if (m_parser.isSet(m_o.units)) {
        const QString text = m_parser.value(m_o.units);
        if (text != "box" && text != "physical")
            return Fail(QStringLiteral("--units must be box or physical, not '%1'").arg(text));
        units.system = text == "physical" ? UnitSystem::Physical : UnitSystem::Box;
    }
    // The resulting scale is tested, not the presence of --units: a scale that was physical in
    // m_out beforehand accepts a box length without --units, and --units box turns that off again.
    if (!units.Physical())
        return !Refused(m_o.boxLength, "--units physical");
    return ReadReal(m_o.boxLength, kBoxLengthLimits, units.boxLength);
}

// ReadSize and ReadView come after the paths, so a missing PATH is reported before a wrong size or
// view. The teaching view set here is read later by ReadTheory.
bool CBatchCommandLine::Reader::ReadOutputs()
{
    m_out.report = m_parser.isSet(m_o.report);
    return ReadPath(m_o.csv, "--csv needs a PATH, or - for standard output", m_out.csvPath) &&
           ReadPath(m_o.momentum, "--momentum needs a PATH, or - for standard output",
                    m_out.momentumPath) &&
           ReadPath(m_o.png, "--png needs a PATH", m_out.pngPath) &&
           ReadPath(m_o.saveLesson, "--save-lesson needs a PATH", m_out.saveLessonPath) &&
           ReadSize() && ReadView() && ReadUnits();
}

// Pictures and GIFs may have a name without an extension, since only the name of a different
// format is refused. A video is stricter: its container is chosen from the name alone, so a name
// that gives no format is an error.
bool CBatchCommandLine::Reader::PictureExtensions()
{
    if (NamesAnotherFormat(m_out.pngPath, {"png", "svg", "pdf"}))
        return Fail(QStringLiteral("--png PATH must end in .png, .svg or .pdf, or name no "
                                   "other format, not '%1'")
                        .arg(ShownPath(m_out.pngPath)));
    if (NamesAnotherFormat(m_out.gifPath, {"gif"}))
        return Fail(QStringLiteral("--gif PATH must end in .gif, or name no other format, "
                                   "not '%1'")
                        .arg(ShownPath(m_out.gifPath)));
    if (!m_out.videoPath.empty()) {
        const auto format = CVideoWriter::FormatOf(m_out.videoPath);
        if (!format)
            return Fail(QStringLiteral("--video PATH must end in .mp4 or .webm, not '%1'")
                            .arg(ShownPath(m_out.videoPath)));
        // CBatchRun::OpenOutputs picks the video writer's format from this flag, which is set only
        // when there is a video path.
        m_out.videoWebM = *format == CVideoWriter::Format::WebM;
    }
    return true;
}

// Needs m_out.steps and m_out.timeAuto in place, because the frame limit at the end is worked out
// from them.
bool CBatchCommandLine::Reader::ReadSeriesAndAnimation()
{
    if (!ReadPath(m_o.series, "--series needs a PATH, or - for standard output",
                  m_out.seriesPath) ||
        !ReadPath(m_o.gif, "--gif needs a PATH", m_out.gifPath) ||
        !ReadPath(m_o.video, "--video needs a PATH ending in .mp4 or .webm", m_out.videoPath))
        return false;
    const bool frames = !m_out.gifPath.empty() || !m_out.videoPath.empty();
    // --every spaces both the rows of a series and the frames of an animation, so one of the three
    // outputs is enough to allow it. --fps, tested next, means nothing to a series: --series with
    // --fps but no animation is refused.
    if (m_out.seriesPath.empty() && !frames && Refused(m_o.every, "--series, --gif and --video"))
        return false;
    if (!frames && Refused(m_o.fps, "--gif and --video"))
        return false;
    if (m_parser.isSet(m_o.every)) {
        bool ok = false;
        // A text that is no whole number and a number below 1 get the same message. The upper
        // bound in it is the range of the 64-bit integer, not a limit of its own.
        m_out.every = WholeNumber(m_parser.value(m_o.every), &ok);
        if (!ok || m_out.every < 1)
            return Fail(QStringLiteral("--every must be a whole number from 1 to %1, not '%2'")
                            .arg(std::numeric_limits<std::int64_t>::max())
                            .arg(m_parser.value(m_o.every)));
    }
    if (!ReadReal(m_o.fps, kFpsLimits, m_out.fps))
        return false;
    // Counted only now, because the number of frames depends on --every as well as on the steps.
    const std::int64_t frameCount = ObservedStates(m_out.steps, m_out.every);
    // Only animations are limited; a series may have more rows than kMaxGifFrames. With --time
    // auto the step count is not final yet, so nothing is refused here and CBatchRun::Observe
    // stops adding frames at the same limit during the run.
    for (const auto& [name, path] :
         {std::pair{"--gif", &m_out.gifPath}, std::pair{"--video", &m_out.videoPath}}) {
        if (!path->empty() && frameCount > kMaxGifFrames && !m_out.timeAuto)
            return Fail(QStringLiteral("%1 would have %2 frames, more than %3: give a larger "
                                       "--every or fewer --steps")
                            .arg(name)
                            .arg(frameCount)
                            .arg(kMaxGifFrames));
    }
    return true;
}

// Runs after the series path and the view have been read, as it looks at both in m_out. The sweep
// is asked of the parser instead, so this check does not depend on ReadSweep having run.
bool CBatchCommandLine::Reader::ReadTheory()
{
    m_out.theory = m_parser.isSet(m_o.theory);
    if (m_out.theory && m_out.seriesPath.empty() && !m_parser.isSet(m_o.sweep) &&
        !m_out.picture.teachingView)
        return Fail("--theory adds columns to --series and --sweep, and T to the caption of "
                    "--view teaching; give one of them");
    return true;
}

bool CBatchCommandLine::Reader::ReadPlot()
{
    if (!ReadPath(m_o.plot, "--plot needs a PATH, or - for standard output", m_out.plotPath))
        return false;
    if (m_out.plotPath.empty())
        return true;
    // A plot has no data of its own: it is drawn from the rows of a series or of a sweep, so one
    // of them has to be there.
    if (m_out.seriesPath.empty() && !m_parser.isSet(m_o.sweep))
        return Fail("--plot draws a --series or a --sweep; give one of them");
    if (m_out.plotPath == COutputFile::kStandardOutput) {
        // PNG bytes; a sweep's table goes to standard output unless --csv names a file.
        if (m_parser.isSet(m_o.sweep) && !m_parser.isSet(m_o.csv))
            return Fail("--plot - and the sweep's table both write to standard output; "
                        "give --csv a file");
        // Standard output has no extension to check, so the test of the name below is left out.
        return true;
    }
    // Unlike --png, a plot's file name must name its format; a name without an extension is
    // refused.
    if (!PictureFormatNamed(m_out.plotPath))
        return Fail(QStringLiteral("--plot PATH must end in .png, .svg or .pdf, not '%1'")
                        .arg(ShownPath(m_out.plotPath)));
    return true;
}

// Without --sweep only the two options that divide a sweep's work are refused. With it, the
// outputs of a single run are refused, while --csv and --plot stay allowed because the sweep
// writes to them itself.
bool CBatchCommandLine::Reader::ReadSweep()
{
    if (!m_parser.isSet(m_o.sweep)) {
        return !Refused(m_o.jobs, "--sweep") && !Refused(m_o.shard, "--sweep");
    }
    for (const QCommandLineOption* single : {&m_o.png, &m_o.gif, &m_o.video, &m_o.series,
                                             &m_o.report, &m_o.momentum, &m_o.saveLesson}) {
        if (m_parser.isSet(*single))
            return Fail(QStringLiteral("--%1 applies to single runs, not to --sweep, which "
                                       "writes its table to --csv or standard output")
                            .arg(single->names()[0]));
    }
    SweepRange sweep;
    // ParseSweep has already reported the problem through Fail, so nothing is added here.
    if (!ParseSweep(m_parser.value(m_o.sweep), sweep))
        return false;
    // Stored only once it is complete and checked, so m_out.sweep is not set by a text that failed
    // to parse.
    m_out.sweep = sweep;
    // The processor count goes in first and serves when --jobs is absent; ReadInt then takes the
    // option's value within the limits.
    m_out.jobs = CStepThreads::Processors();
    return ReadInt(m_o.jobs, kJobsLimits, m_out.jobs) && ReadShard();
}

// The count is the number of processors unless --threads gives one. threadUse records which case
// it was, since the number alone cannot tell a user's choice from the default; both go to the
// session before its set-up.
bool CBatchCommandLine::Reader::ReadThreads()
{
    m_out.threads = CStepThreads::Processors();
    m_out.threadUse = m_parser.isSet(m_o.threads) ? ThreadUse::Given : ThreadUse::Fastest;
    return ReadInt(m_o.threads, kJobsLimits, m_out.threads);
}

// Takes NAME=FROM:TO:STEP apart, or hands a comma list to ParseSweepList. For energy=10:20:2.5 the
// first split gives the name energy and the range, the second gives 10, 20 and 2.5. The name is
// checked last, in SweepQuantity, so a malformed range is reported before an unknown name.
bool CBatchCommandLine::Reader::ParseSweep(const QString& text, SweepRange& sweep)
{
    const QString form =
        QStringLiteral("--sweep must be NAME=FROM:TO:STEP or NAME=V1,V2,..., not '%1'").arg(text);
    const QStringList nameAndRange = text.split('=');
    // Exactly one '=' is accepted: "energy" splits into one piece and "energy=1=2" into three, and
    // both fail.
    if (nameAndRange.size() != 2)
        return Fail(form);
    // A comma without a colon marks a list. A single value such as energy=5 has neither, falls
    // through to the range and fails there with one piece instead of three.
    if (nameAndRange[1].contains(',') && !nameAndRange[1].contains(':'))
        return ParseSweepList(nameAndRange, sweep);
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
    // The sign of a decimal is the sign of its mantissa, so this refuses zero and negative steps
    // before CountOf is asked how many steps fit.
    if (step.mantissa <= 0)
        return Fail(QStringLiteral("--sweep needs a STEP above 0, not %1").arg(range[2]));
    // Fewer than one value means that TO lies below FROM. Equal ends are allowed and give a sweep
    // of one value.
    if (SweepRange::CountOf(from, to, step) < 1.0)
        return Fail(QStringLiteral("--sweep needs TO at or above FROM, not %1 below %2")
                        .arg(range[1], range[0]));
    const std::optional<SweepRange> made = SweepRange::Make(from, to, step, kMaxSweepValues);
    // Make gives no reason when it fails. The count is worked out again to tell the two apart: too
    // many values, or values that need too many digits.
    if (!made) {
        const double count = SweepRange::CountOf(from, to, step);
        if (count > kMaxSweepValues)
            return Fail(QStringLiteral("--sweep would run %1 values, more than %2")
                            .arg(count, 0, 'g', 12)
                            .arg(kMaxSweepValues));
        return Fail(form + QStringLiteral(" (its values need more than 18 digits)"));
    }
    sweep = *made;
    // The name is set after the assignment, which replaces the whole object and would wipe a name
    // set earlier.
    sweep.name = nameAndRange[0].toStdString();
    return SweepQuantity(sweep);
}

// Reads NAME=V1,V2,... where the values need no common step. The caller has already made sure of
// exactly one '=' and at least one comma.
bool CBatchCommandLine::Reader::ParseSweepList(const QStringList& nameAndValues, SweepRange& sweep)
{
    std::vector<Decimal> values;
    // The values keep the order in which they were typed, and neither sorting nor uniqueness is
    // asked for here: 3,1,2 goes to SweepRange::List as it stands.
    for (const QString& text : nameAndValues[1].split(',')) {
        const std::optional<Decimal> value = ParseDecimal(text.toStdString());
        if (!value)
            return Fail(QStringLiteral("--sweep's values must be decimal numbers of at most 18 "
                                       "digits, not '%1'")
                            .arg(text));
        values.push_back(*value);
    }
    // Taken before the move below, which leaves the vector without a dependable size for the
    // message.
    const std::size_t count = values.size();
    const std::optional<SweepRange> made = SweepRange::List(std::move(values), kMaxSweepValues);
    if (!made)
        return Fail(QStringLiteral("--sweep would run %1 values, more than %2")
                        .arg(count)
                        .arg(kMaxSweepValues));
    sweep = *made;
    sweep.name = nameAndValues[0].toStdString();
    return SweepQuantity(sweep);
}

// Turns the sweep's name into a quantity with its limits. The potential must have been read
// already, because the preset decides whether strength and points can be swept at all.
bool CBatchCommandLine::Reader::SweepQuantity(SweepRange& sweep)
{
    const Preset& preset = PresetFor(m_out.potential);
    // The number of points can be swept only where the program lays out the grid itself. A preset
    // without a grid of its own, or a drawn one, brings a fixed set of values.
    const bool file = !preset.takesGrid || preset.kind == PresetKind::Drawn;  // values given
    RealLimits limits{};
    // The strength counts only if the preset has limits for it. Otherwise the name falls through
    // to the later branch that says it does not apply to this potential, instead of being called
    // unknown.
    if (sweep.name == "strength" && preset.strength) {
        sweep.quantity = SweepRange::Quantity::Strength;
        limits = *preset.strength;
    } else if (sweep.name == "points" && !file) {
        sweep.quantity = SweepRange::Quantity::Points;
        // The whole-number limits become real ones, so that one range check below serves every
        // quantity.
        limits = {static_cast<double>(kGridPointsLimits.lowest),
                  static_cast<double>(kGridPointsLimits.highest)};
        // A step such as 0.5 would ask for a fractional number of grid points.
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
        return Fail(QStringLiteral("--sweep %1 does not apply to --potential %2")
                        .arg(QString::fromStdString(sweep.name),
                             QString::fromLatin1(preset.name.data(),
                                                 static_cast<int>(preset.name.size()))));
    } else {
        return Fail(QStringLiteral("--sweep NAME must be strength, energy, width, start or "
                                   "points, not '%1'")
                        .arg(QString::fromStdString(sweep.name)));
    }
    if (!limits.Contains(sweep.Value(0)) || !limits.Contains(sweep.Value(sweep.count - 1)))
        return Fail(QStringLiteral("--sweep %1 runs from %2 to %3, outside %4")
                        .arg(QString::fromStdString(sweep.name),
                             QString::fromStdString(sweep.Text(0)),
                             QString::fromStdString(sweep.Text(sweep.count - 1)), Range(limits)));
    // The value comes from the sweep; the same option as well would be ignored.
    const std::pair<std::string, const QCommandLineOption*> setBySweep[] = {
        {"strength", &m_o.strength},
        {"energy", &m_o.energy},
        {"width", &m_o.width},
        {"start", &m_o.start},
        {"points", &m_o.points}};
    // The names here must match those in the chain above. With --sweep energy=1:5:1, a further
    // --energy 3 is refused, while --width 3 is accepted and holds for every value of the sweep.
    for (const auto& [name, option] : setBySweep) {
        if (sweep.name == name && m_parser.isSet(*option))
            return Fail(QStringLiteral("--%1 is set by --sweep %1 for each value; give one "
                                       "of them")
                            .arg(QString::fromStdString(name)));
    }
    return true;
}

// K counts from 1: 1/3 and 3/3 are the first and last of three shards, while 0/3 and 4/3 are
// refused. Without --shard the values already in m_out stay.
bool CBatchCommandLine::Reader::ReadShard()
{
    if (!m_parser.isSet(m_o.shard))
        return true;
    const QString text = m_parser.value(m_o.shard);
    // ReadIntegerPair comes first, so the bounds are tested only on numbers that were really
    // parsed.
    if (ReadIntegerPair(text, '/', m_out.shard, m_out.shards) && m_out.shards >= 1 &&
        m_out.shard >= 1 && m_out.shard <= m_out.shards && m_out.shards <= kMaxSweepValues)
        return true;
    return Fail(QStringLiteral("--shard must be K/N with 1 <= K <= N <= %1, not '%2'")
                    .arg(kMaxSweepValues)
                    .arg(text));
}

// Not a pure check: the first loop rewrites paths in m_out. The rest of this method, and later
// CBatchRun, recognise standard output by comparing with "-" alone, so the rewriting has to come
// first.
bool CBatchCommandLine::Reader::OutputsDiffer()
{
    // A path that names the file behind standard output is standard output: it is written
    // through the descriptor, and checked as "-".
    for (const OutputOption& output : kOutputOptions) {
        // A reference into m_out, so that the new path lasts beyond this method.
        std::string& path = m_out.*output.path;
        if (COutputFile::NamesStandardOutput(path))
            path = std::string(COutputFile::kStandardOutput);
    }
    // A picture or a lesson on standard output is read back whole: no text may run into it.
    for (const OutputOption& output : kOutputOptions) {
        // Only outputs marked whole clash with --report. The others may share standard output with
        // it, and the report's text then follows theirs.
        if (output.whole && m_out.*output.path == "-" && m_out.report)
            return Fail(QStringLiteral("--%1 - and --report both write to standard output; "
                                       "give --%1 a file")
                            .arg(output.name));
    }
    // --measure and --levels print tables of their own to standard output, so here every output
    // counts, whether marked whole or not.
    for (const OutputOption& output : kOutputOptions) {
        if (m_out.*output.path == "-" && m_out.measure != BatchOptions::Measure::None)
            return Fail(QStringLiteral("--%1 - and --measure both write to standard output; "
                                       "give --%1 a file")
                            .arg(output.name));
        if (m_out.*output.path == "-" && m_out.levels > 0)
            return Fail(QStringLiteral("--%1 - and --levels both write to standard output; "
                                       "give --%1 a file")
                            .arg(output.name));
    }
    // Each output is held against the potential file first and then against the outputs after it
    // in the table, so every pair is looked at once.
    for (std::size_t a = 0; a < std::size(kOutputOptions); ++a) {
        // An empty path is an option that was not given, and "-" is a stream and not a file, so
        // neither is compared with the potential file.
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
            // Testing the first path is enough to choose the wording: after the rewriting above,
            // two paths that both mean standard output are both "-".
            return Fail(
                QStringLiteral("--%1 and --%2 name the same file, %3; give each its own")
                    .arg(kOutputOptions[a].name, kOutputOptions[b].name,
                         first == "-" ? QStringLiteral("standard output") : ShownPath(second)));
        }
    }
    return true;
}
