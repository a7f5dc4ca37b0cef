// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BatchOptions.h"
#include "OptionText.h"

#include "plot/TeachingParts.h"
#include "schemes/ProgramSchemes.h"
#include "sim/ExperimentSchema.h"
#include "sim/Leapfrog.h"
#include "sim/UnitScale.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <vector>

// An option that makes up an experiment, with its help and value's name from the schema.
inline QCommandLineOption FieldOption(std::string_view key)
{
    // The lookup's result is dereferenced at once, so key must name a field of the experiment
    // schema. A member built with FieldOption therefore needs its field in the schema first.
    const ExperimentField& field = *ExperimentFieldNamed(key);
    // The schema's key doubles as the option's name, so renaming a field renames its option. The
    // views' lengths are passed along because a string_view need not end in a zero byte. Qt takes
    // a value for an option only when its value name is not empty: a field with an empty valueName
    // would become a plain flag.
    return QCommandLineOption(QString::fromLatin1(key.data(), static_cast<int>(key.size())),
                              QString::fromStdString(field.help(ProgramSchemes())),
                              QString::fromLatin1(field.valueName.data(),
                                                  static_cast<int>(field.valueName.size())));
}

// The teaching parts' options, by TeachingPart.
inline std::vector<QCommandLineOption> PartOptions()
{
    std::vector<QCommandLineOption> options;
    // The options land in the order of the rows, while AddTo picks them by the numeric value of
    // row.part. The two agree only if the row at index 0 has the part of value 0, the next that of
    // value 1, and so on without gaps. No value name is passed, so these are flags.
    for (const TeachingPartRow& row : TeachingPartRows())
        options.emplace_back(
            QString::fromLatin1(row.option.data(), static_cast<int>(row.option.size())),
            QString::fromLatin1(row.help.data(), static_cast<int>(row.help.size())));
    return options;
}

// tavon-batch's options with their help, in the order --help lists them.
struct BatchOptionSet
{
    QCommandLineOption help{{"h", "help"}, "Show this help and exit."};
    QCommandLineOption schema{
        "schema",
        "Print the schema of an experiment as JSON and exit: every field with its type, range, "
        "default and help, as the experiment's text, the lessons and these options take them, "
        "and the presets and schemes."};
    QCommandLineOption potential{FieldOption("potential")};
    QCommandLineOption points{FieldOption("points")};
    QCommandLineOption strength{FieldOption("strength")};
    // The parser takes this option with any potential. That it belongs to the barrier alone is
    // checked after parsing, in the Reader's ReadBarrierShape.
    QCommandLineOption barrierWidth{FieldOption("barrier-width")};
    QCommandLineOption barrierPosition{FieldOption("barrier-position")};
    QCommandLineOption boundary{FieldOption("boundary")};
    QCommandLineOption file{FieldOption("file")};
    QCommandLineOption timeStep{FieldOption("time-step")};
    QCommandLineOption start{FieldOption("start")};
    QCommandLineOption energy{FieldOption("energy")};
    QCommandLineOption width{FieldOption("width")};
    QCommandLineOption direction{FieldOption("direction")};
    QCommandLineOption firstStep{FieldOption("first-step")};
    QCommandLineOption method{FieldOption("method")};
    QCommandLineOption absorb{FieldOption("absorb")};
    QCommandLineOption series{
        "series",
        "Write observables every --every steps and at the last step as CSV to PATH; - "
        "for standard output.",
        "PATH"};
    // The default in the help is read from a freshly made BatchOptions, so changing the
    // initializer of every there changes the text here as well.
    QCommandLineOption every{
        "every",
        QStringLiteral("Steps between two rows of --series and two frames of --gif and --video "
                       "(default %1).")
            .arg(BatchOptions{}.every),
        "N"};
    // ObservedStates gives the count of frames: 1050 steps with --every 100 make 10 whole
    // intervals, plus the start, plus the last step that falls between, which is 12. At that
    // spacing 999900 steps make exactly 10000 frames, the most allowed.
    QCommandLineOption gif{
        "gif",
        QStringLiteral("Write an animated GIF of the plot, a frame every --every steps and at "
                       "the last step, at --size; at most %1 frames.")
            .arg(kMaxGifFrames),
        "PATH"};
    QCommandLineOption video{
        "video",
        "Write a video of the frames --gif would have, in full colour: H.264 in MP4 when PATH "
        "ends in .mp4, VP9 in WebM when it ends in .webm.",
        "PATH"};
    // Both texts go into one arg call, which fills %1 and %2 in a single pass, so nothing in the
    // first text can be taken for a marker of the second.
    QCommandLineOption fps{
        "fps",
        QStringLiteral("Frames per second of --gif and --video, %1 (default %2).")
            .arg(RangeInWords(kFpsLimits), Number(BatchOptions{}.fps)),
        "F"};
    // Leaving this option out differs from giving 1: BatchOptions::threadUse is Fastest when it is
    // absent and Given otherwise, so the code that reads it has to ask whether it was set and not
    // just look at the number.
    QCommandLineOption threads{
        "threads",
        QStringLiteral("Threads of one run, %1 (default: the processors this process may use, "
                       "all of them or one, whichever the run measures faster): the "
                       "leapfrog's passes over the grid are shared among them, at least %2 "
                       "points each, with the same bits as one. A sweep's values share them "
                       "with its --jobs.")
            .arg(Range(kJobsLimits))
            .arg(CLeapfrog::kLeastPointsAThread),
        "N"};
    // The value name shows the range form alone; the list form is described in the help text. As a
    // list, energy=1,2,4 makes three runs and three rows.
    QCommandLineOption sweep{
        "sweep",
        "Run the set-up once per value of NAME (strength, energy, width, start or "
        "points) from FROM to TO in steps of STEP, or once per value of a list "
        "NAME=V1,V2,..., and write one CSV row per value.",
        "NAME=FROM:TO:STEP"};
    QCommandLineOption theory{
        "theory", "Add T_grid and T_continuum to --series and --sweep rows: the plane-wave "
                  "transmission of the run's potential averaged over the packet's momenta, on "
                  "the grid and in the continuum (for a potential that is flat beside both "
                  "layers or walls, at one level or, for a step, at two), converged to 1e-7 "
                  "through any resonance. With --view teaching, T_grid is in the pictures' "
                  "caption."};
    QCommandLineOption plot{
        "plot",
        "Plot the sweep (T and R against the swept value, with the theory's curves "
        "when --theory is given) or the series (T, R, p_left and p_right against t) "
        "as PNG, SVG or PDF, by PATH's extension.",
        "PATH"};
    QCommandLineOption jobs{
        "jobs", "Threads of a sweep (default: the processors this process may use).", "N"};
    // With 2/3 and ten values, the shard runs values 2, 5 and 8. Shards 1/3, 2/3 and 3/3 together
    // cover each value once, and 1/1 is the whole sweep, as the defaults in BatchOptions have it.
    QCommandLineOption shard{
        "shard", "Run only the values K, K + N, K + 2N, ... of a sweep (K from 1 to N).", "K/N"};
    QCommandLineOption steps{FieldOption("steps")};
    QCommandLineOption time{FieldOption("time")};
    // The names of the outputs are spelled a second time in BatchOptions.h, in kOutputOptions for
    // those with a path and in kStreamOutputNames for report, levels and measure. An option
    // renamed here alone would leave OutputOptionNames listing one that the parser does not know.
    QCommandLineOption csv{
        "csv", "Write the state after the steps as CSV to PATH; - for standard output.", "PATH"};
    QCommandLineOption momentum{
        "momentum",
        "Write the momentum distribution after the steps as CSV (k,density) to PATH; - for "
        "standard output. k in units of 566 (the packet of energy 1 at 1), the density per "
        "such unit: the discrete Fourier transform of the grid's values over the box.",
        "PATH"};
    QCommandLineOption report{"report",
                              "Print the half-box report, the text of the window's \"Wynik\" box."};
    QCommandLineOption png{
        "png",
        "Write the picture the window would show after the steps, as PNG; as SVG or PDF "
        "vectors when PATH ends in .svg or .pdf.",
        "PATH"};
    QCommandLineOption view{
        "view",
        "How --png, --gif and --video draw: original (the window's original plot, the default) or "
        "teaching (axes, energy, scale, caption and legend, as the window's teaching view).",
        "original|teaching"};
    // The upper limit depends on the grid and the boundary, so it cannot be a fixed number in the
    // help: with 1000 points it is 998 at fixed ends, where the two end points are held, and 1000
    // at periodic ends.
    QCommandLineOption levels{
        "levels",
        "Write the lowest N levels of the grid's Hamiltonian as CSV (n,energy; energy units) to "
        "standard output, N from 1 to the points a step updates (J - 2 at fixed ends, J at "
        "periodic ends).",
        "N"};
    // The value name is only text for --help; Qt still takes a single value. If the arguments
    // reached the parser without passing through TakeStatesPath, "--states 4 out.csv" would leave
    // out.csv behind as a positional argument.
    QCommandLineOption states{
        "states",
        "Write the lowest N stationary states as CSV (i,x,psi_0,...,psi_N-1; each with "
        "sum psi^2 = 1) to PATH, or - for standard output. Two values: --states N PATH.",
        "N PATH"};
    QCommandLineOption initial{FieldOption("initial")};
    QCommandLineOption measure{
        "measure",
        "At the end of the run, measure the position (a grid point drawn with probability "
        "|psi|^2, leaving a packet at rest three points wide there) or the energy (a level drawn "
        "with probability |<n|psi>|^2, leaving its stationary state), and write the outcome as "
        "CSV (quantity,value,index) to standard output; --csv, --png and --momentum show the "
        "state it leaves.",
        "position|energy"};
    // The default is written out in this text, not read from BatchOptions::seed, so the two have
    // to be changed together.
    QCommandLineOption seed{
        "seed",
        "The seed of --measure's draw, a whole number from 0 (default 1): the same seed "
        "gives the same outcome on every machine.",
        "N"};
    QCommandLineOption lesson{
        "lesson",
        "Run the experiment of a lesson file (.tavon-lesson, as the window's \"Zapisz lekcje...\" "
        "writes it) and draw --png and --gif in its view; the other options override the "
        "lesson's values and are checked as usual (--potential or --file replaces its "
        "potential, --steps or --time its run's length). - reads standard input.",
        "PATH"};
    // Its row in kOutputOptions has the source Experiment. Given as the sole output, it makes
    // WritesSomething true but NeedsTheSetUp false, which is how a lesson can be written without a
    // run.
    QCommandLineOption saveLesson{
        "save-lesson",
        "Write the experiment the options describe, with the view of --view, as a lesson file "
        "the window opens (with --lesson: that lesson's title, notes and pace). Needs no run "
        "when nothing else is written.",
        "PATH"};
    // One per teaching part, from its row.
    std::vector<QCommandLineOption> parts = PartOptions();
    // Each arg call fills the lowest-numbered marker still left, so the six calls must stay in the
    // order of the text: lowest width and height, highest width and height, then the defaults.
    QCommandLineOption size{
        "size",
        QStringLiteral("Client-area size of the picture, %1x%2 to %3x%4 (default %5x%6).")
            .arg(kPictureWidthLimits.lowest)
            .arg(kPictureHeightLimits.lowest)
            .arg(kPictureWidthLimits.highest)
            .arg(kPictureHeightLimits.highest)
            .arg(PictureOptions{}.width)
            .arg(PictureOptions{}.height),
        "WxH"};

    QCommandLineOption units{
        "units",
        "The units of the numbers written and drawn: box (the box 1 long, energies in units of "
        "the standard packet's, the default) or physical (an electron in a box --box-length "
        "long: x in nm, energies in eV, t in fs; the CSV columns with a unit carry its name, "
        "as t_fs). The options' own values stay in box units.",
        "box|physical"};
    QCommandLineOption boxLength{
        "box-length",
        QStringLiteral("With --units physical: the box's length in metres, %1 (default %2).")
            .arg(Range(kBoxLengthLimits), Number(kDefaultBoxLength)),
        "L"};

    // Being a member is not enough: an option unknown to the parser is rejected on the command
    // line, and asking Qt for it yields "not set" with a warning. The order of the calls is the
    // order of --help. Names must be distinct across the whole set, the schema's fields and the
    // teaching parts included, since Qt refuses a name already taken.
    void AddTo(QCommandLineParser& parser) const
    {
        parser.setApplicationDescription(
            "Sets up a wave-packet simulation as the window does on OK, runs the scheme's steps "
            "and writes the resulting state.");
        // With this mode -png means --png. In Qt's default mode it would be read as the three
        // short options -p, -n and -g.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);  // not Qt's own, which also offers --help-all
        // Qt's version option takes the names v and version, so no other option may use them.
        parser.addVersionOption();
        parser.addOption(schema);
        parser.addOptions({potential, points,    strength,  barrierWidth, barrierPosition,
                           boundary,  file,      timeStep,  start,        energy,
                           width,     direction, firstStep, method,       absorb,
                           steps,     time,      csv,       momentum,     report,
                           png,       view});
        // The parts follow --view; the levels' came later and --help lists it last.
        const auto listedLast = [](const TeachingPartRow& row) {
            // This one test splits the parts between the two loops below, so each row is
            // registered exactly once. A new part is listed after --view unless it is added here.
            return row.part == TeachingPart::EnergyLevels;
        };
        for (const TeachingPartRow& row : TeachingPartRows()) {
            // The index is the part's value, not the position in the loop, so skipping a row does
            // not shift the options after it.
            if (!listedLast(row))
                parser.addOption(parts[static_cast<std::size_t>(row.part)]);
        }
        // clang-format off
        parser.addOptions({size, units, boxLength, series, every, gif, video, fps, sweep, theory,
                           plot, jobs, threads, shard, levels, states, initial, measure, seed,
                           lesson, saveLesson});
        // clang-format on
        for (const TeachingPartRow& row : TeachingPartRows()) {
            if (listedLast(row))
                parser.addOption(parts[static_cast<std::size_t>(row.part)]);
        }
    }
};
