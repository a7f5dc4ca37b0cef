// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BatchOptions.h"
#include "OptionText.h"

#include "plot/TeachingParts.h"
#include "schemes/ProgramSchemes.h"
#include "sim/Leapfrog.h"
#include "sim/UnitScale.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <vector>

// The presets' own start points, each with the presets that have it: "0.5 a, 0.25 b and c".
inline QString StartDefaults()
{
    QStringList groups;
    QList<double> starts;
    for (const Preset* preset = BeginPresets(); preset != EndPresets(); ++preset) {
        const double start = preset->defaults.start;
        if (!preset->inBatch || starts.contains(start))
            continue;
        starts << start;
        groups << Number(start) + " " +
                      Joined(BatchPresetTexts(
                                 [start](const Preset& p) { return p.defaults.start == start; },
                                 NameOf),
                             ", ", " and ");
    }
    return groups.join(", ");
}

// The schemes of --method, then each with what it is, from their table.
inline QString MethodHelp()
{
    QStringList names;
    QStringList descriptions;
    for (const Scheme& scheme : ProgramSchemes()) {
        const QString name =
            QString::fromLatin1(scheme.name.data(), static_cast<int>(scheme.name.size()));
        names << name;
        descriptions << name + ": " +
                            QString::fromLatin1(scheme.help.data(),
                                                static_cast<int>(scheme.help.size()));
    }
    return "The time-stepping scheme: " + Joined(names, ", ", " or ") + " (default " +
           names.front() + "). " + descriptions.join("; ") +
           ". The schemes after the first keep one level (n steps reach t = n dt) and take "
           "--time-step for the presets too (default: the step table's).";
}

// The teaching parts' options, by TeachingPart.
inline std::vector<QCommandLineOption> PartOptions()
{
    std::vector<QCommandLineOption> options;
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
    QCommandLineOption potential{
        "potential", "The potential: " + PotentialNames(", ", " or ") + " (required).", "kind"};
    QCommandLineOption points{
        "points",
        QStringLiteral("Grid points J of %1, %2 (defaults %3).")
            .arg(GridPresetNames(), Range(kGridPointsLimits),
                 Joined(BatchPresetTexts(
                            [](const Preset& p) { return p.takesGrid; },
                            [](const Preset& p) { return QString::number(p.defaults.points); }),
                        ", ", " and ")),
        "J"};
    QCommandLineOption strength{
        "strength",
        "In energy units: " +
            BatchPresetTexts([](const Preset& p) { return p.strength.has_value(); },
                             [](const Preset& p) {
                                 return QString::fromLatin1(
                                            p.strengthHelp.data(),
                                            static_cast<int>(p.strengthHelp.size())) +
                                        ", " + Range(*p.strength) + " (default " +
                                        Number(p.defaults.strength) + ")";
                             })
                .join(", or ") +
            ".",
        "X"};
    QCommandLineOption barrierWidth{
        "barrier-width",
        QStringLiteral("The barrier's width, box units, %1 (default: J/100 points, 0.01).")
            .arg(Range(kBarrierWidthLimits)),
        "W"};
    QCommandLineOption barrierPosition{
        "barrier-position",
        QStringLiteral("Where the barrier begins, box units, %1 (default: the point J/2, 0.5).")
            .arg(Range(kBarrierPositionLimits)),
        "X"};
    QCommandLineOption boundary{
        "boundary", "Boundary condition: fixed (psi = 0 at the walls) or periodic (default fixed).",
        "fixed|periodic"};
    QCommandLineOption file{
        "file",
        "Potential file: whitespace-separated numbers, one per grid point, in energy "
        "units (required with --potential file); - reads standard input.",
        "PATH"};
    QCommandLineOption timeStep{
        "time-step",
        QStringLiteral("Time step of file potentials, %1 (default %2).")
            .arg(Range(kTimeStepLimits), Number(Defaults(PresetKind::File).timeStep)),
        "DT"};
    QCommandLineOption start{"start",
                             QStringLiteral("Start point of the packet, %1 (defaults %2).")
                                 .arg(Range(kStartPointLimits), StartDefaults()),
                             "X0"};
    QCommandLineOption energy{
        "energy",
        QStringLiteral("The packet's mean kinetic energy E, energy units, %1 (default %2): the "
                       "wave number is 566 sqrt(E).")
            .arg(RangeInWords(kPacketEnergyLimits), Number(PhysicsOptions{}.energy)),
        "E"};
    QCommandLineOption width{
        "width",
        QStringLiteral("The standard deviation of |psi(x, 0)|^2, box units, %1 (default: the "
                       "original packet's, about 0.0354).")
            .arg(Range(kPacketWidthLimits)),
        "S"};
    QCommandLineOption direction{
        "direction", "Where the packet moves: right or left (default right).", "right|left"};
    QCommandLineOption firstStep{
        "first-step",
        "How the leapfrog's second level is made: euler (the original step without the "
        "potential, the default) or exact (the scheme's own one-step propagator, so that no "
        "second mode is excited and Sum |psi|^2 stays constant).",
        "euler|exact"};
    QCommandLineOption method{"method", MethodHelp(), "scheme"};
    QCommandLineOption absorb{
        "absorb",
        QStringLiteral("Absorbing layers of width W, box units, at both ends, %1 (default 0: "
                       "none).")
            .arg(Range(kAbsorbingWidthLimits)),
        "W"};
    QCommandLineOption series{
        "series",
        "Write observables every --every steps and at the last step as CSV to PATH; - "
        "for standard output.",
        "PATH"};
    QCommandLineOption every{
        "every",
        QStringLiteral("Steps between two rows of --series and two frames of --gif and --video "
                       "(default %1).")
            .arg(BatchOptions{}.every),
        "N"};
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
    QCommandLineOption fps{
        "fps",
        QStringLiteral("Frames per second of --gif and --video, %1 (default %2).")
            .arg(RangeInWords(kFpsLimits), Number(BatchOptions{}.fps)),
        "F"};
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
    QCommandLineOption shard{
        "shard", "Run only the values K, K + N, K + 2N, ... of a sweep (K from 1 to N).", "K/N"};
    QCommandLineOption steps{"steps",
                             "Steps of the scheme after the set-up, 0 or more (default 0).", "N"};
    QCommandLineOption time{
        "time",
        QStringLiteral("Run until the time t reaches T, box time units, %3: "
                       "the fewest steps n that reach T by the scheme's clock ((1 + n) dt >= T "
                       "for the leapfrog, n dt >= T for the others), for each value of a sweep "
                       "whatever its dt (instead of --steps). auto: until less than %2 of the "
                       "packet is left in the box, between the absorbing layers or in them, so "
                       "that T and R can change by no more (needs --absorb), at most to "
                       "t = %1.")
            .arg(Number(kRunTimeLimits.highest), Number(kSettledInTheBox),
                 RangeInWords(kRunTimeLimits)),
        "T"};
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
        "(state:n, from 0), the superposition of the states n and m with equal weights "
        "(superposition:n,m), or the normalised superposition of states with complex weights "
        "(superposition:n1:c1,n2:c2,..., as superposition:0:1,1:0.5i,3:-0.2 or 2:1+0.5i).",
        "packet|state:n|superposition:n,m"};
    QCommandLineOption measure{
        "measure",
        "At the end of the run, measure the position (a grid point drawn with probability "
        "|psi|^2, leaving a packet at rest three points wide there) or the energy (a level drawn "
        "with probability |<n|psi>|^2, leaving its stationary state), and write the outcome as "
        "CSV (quantity,value,index) to standard output; --csv, --png and --momentum show the "
        "state it leaves.",
        "position|energy"};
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
    QCommandLineOption saveLesson{
        "save-lesson",
        "Write the experiment the options describe, with the view of --view, as a lesson file "
        "the window opens (with --lesson: that lesson's title, notes and pace). Needs no run "
        "when nothing else is written.",
        "PATH"};
    // One per teaching part, from its row.
    std::vector<QCommandLineOption> parts = PartOptions();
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

    // The options that make up an experiment (ExperimentText's keys): what the Python module's
    // Experiment takes as keywords.
    std::vector<const QCommandLineOption*> ExperimentOptions() const
    {
        return {&potential, &points,    &strength,  &barrierWidth, &barrierPosition,
                &boundary,  &file,      &timeStep,  &start,        &energy,
                &width,     &direction, &firstStep, &method,       &absorb,
                &steps,     &time,      &initial};
    }

    void AddTo(QCommandLineParser& parser) const
    {
        parser.setApplicationDescription(
            "Sets up a wave-packet simulation as the window does on OK, runs the scheme's steps "
            "and writes the resulting state.");
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);  // not Qt's own, which also offers --help-all
        parser.addVersionOption();
        parser.addOptions({potential, points,    strength,  barrierWidth, barrierPosition,
                           boundary,  file,      timeStep,  start,        energy,
                           width,     direction, firstStep, method,       absorb,
                           steps,     time,      csv,       momentum,     report,
                           png,       view});
        // The parts follow --view; the levels' came later and --help lists it last.
        const auto listedLast = [](const TeachingPartRow& row) {
            return row.part == TeachingPart::EnergyLevels;
        };
        for (const TeachingPartRow& row : TeachingPartRows()) {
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
