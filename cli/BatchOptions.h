// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson/Lesson.h"
#include "plot/PictureOptions.h"
#include "sim/Experiment.h"
#include "sim/InitialState.h"
#include "sim/PhysicsOptions.h"
#include "sim/Preset.h"
#include "sim/ThreadUse.h"

#include "SweepRange.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The largest animation tavon-batch writes.
inline constexpr int kMaxGifFrames = 10000;

// The frames (or series rows) of a run of `steps` steps observed every `every`: the start,
// every `every` steps, and the last step when it falls between; saturated at the largest
// count rather than overflowing.
inline std::int64_t ObservedStates(std::int64_t steps, std::int64_t every)
{
    const std::int64_t intervals = steps / every;
    const std::int64_t extra = 1 + (steps % every != 0 ? 1 : 0);
    return intervals > INT64_MAX - extra ? INT64_MAX : intervals + extra;
}

// What one tavon-batch run does, after the defaults are filled in and every value has been
// checked against the limits of the window's dialogs. Paths are bytes, as the command line
// gave them.
struct BatchOptions
{
    PresetKind potential{};  // the table's first
    int points = 0;          // the presets that take a grid
    double strength = 0.0;   // the preset's strength, energy units
    BarrierShape barrier;    // the barrier's width and place, if not the preset's own
    int boundary = 0;
    std::string file;                  // potential file; "-": standard input
    bool standardInputClosed = false;  // descriptor 0 was closed when the program started
    double timeStep = 0.0;             // file potentials; a preset's chosen step (0: the table's)
    double start = 0.0;                // file potentials
    std::int64_t steps = 0;            // with a time: the steps that reach it
    std::optional<double> time;        // run until t reaches it (each value of a sweep)
    bool timeAuto = false;             // run until the packet has left (steps: the cap's)
    bool theory = false;               // T_grid and T_continuum beside T in series and sweep rows
    std::string plotPath;              // empty: no plot of the series or the sweep
    std::string csvPath;               // empty: no CSV; "-": standard output
    std::string momentumPath;  // the momentum distribution's CSV; empty: none; "-": standard output
    bool report = false;
    std::string pngPath;     // empty: no picture
    PictureOptions picture;  // --png's, --gif's and --video's view, parts and size
    PhysicsOptions physics;  // the packet and the absorbing edges
    std::string method = Experiment{}.scheme;  // the scheme, a name of the schemes' table
    std::string seriesPath;                    // empty: no time series; "-": standard output
    std::int64_t every = 100;  // steps between two rows of the series, two frames of the GIF
    std::string gifPath;       // empty: no animation
    std::string videoPath;     // empty: no video
    bool videoWebM = false;  // the video's container by its extension: WebM (VP9), else MP4 (H.264)
    double fps = 25.0;
    std::optional<SweepRange> sweep;
    int jobs = 1;     // threads of a sweep
    int threads = 1;  // threads of one run (a sweep's values share them with its jobs)
    ThreadUse threadUse = ThreadUse::Given;  // Fastest where --threads was not given
    int shard = 1;  // a sweep's values K, K + N, K + 2N, ... (K counts from 1)
    int shards = 1;
    int levels = 0;                  // the lowest levels as CSV on standard output; 0: none
    int states = 0;                  // the lowest stationary states as CSV ...
    std::string statesPath;          // ... to this path; "-": standard output
    InitialState initial;            // the packet (the default), a stationary state or two
    std::optional<Lesson> lesson;    // --lesson's, whose experiment the other options override
    bool samplesFromLesson = false;  // the lesson's potential values stand for --file's
    std::string saveLessonPath;      // --save-lesson: the experiment and picture as a lesson
    // A measurement at the end of the run, its outcome on standard output and its state in the
    // outputs that show the state.
    enum class Measure { None, Position, Energy } measure = Measure::None;
    std::uint64_t seed = 1;  // of the measurement's draw

    // The potential's values when a lesson gives them (a file's or a drawing's), else empty.
    std::span<const double> LessonSamples() const
    {
        return samplesFromLesson ? std::span<const double>(lesson->experiment.samples)
                                 : std::span<const double>();
    }
    // Only the levels or the states, nothing of a run.
    bool WritesOnlyLevels() const;
    bool WritesSomething() const;
    // Something that needs the set-up: every output but the lesson of the options.
    bool NeedsTheSetUp() const;
};

// What an output is written from.
enum class OutputSource {
    Run,         // the state or the observables of the run
    Levels,      // the levels, without a run
    Experiment,  // the options alone, without a set-up
};

// The outputs that take a path, in the order they are opened, written and replaced; the
// command line's checks, the run, its end and its interruption all walk this one table.
struct OutputOption
{
    const char* name;  // the option without its dashes, "csv"
    std::string BatchOptions::*path;
    OutputSource source;
    // A file that nothing else may run into on standard output (a picture's bytes, a lesson a
    // program reads back); a table may be followed by the report there.
    bool whole;
};
inline constexpr OutputOption kOutputOptions[] = {
    {"csv", &BatchOptions::csvPath, OutputSource::Run, false},
    {"momentum", &BatchOptions::momentumPath, OutputSource::Run, false},
    {"png", &BatchOptions::pngPath, OutputSource::Run, true},
    {"series", &BatchOptions::seriesPath, OutputSource::Run, false},
    {"gif", &BatchOptions::gifPath, OutputSource::Run, true},
    {"video", &BatchOptions::videoPath, OutputSource::Run, true},
    {"plot", &BatchOptions::plotPath, OutputSource::Run, true},
    {"states", &BatchOptions::statesPath, OutputSource::Levels, false},
    {"save-lesson", &BatchOptions::saveLessonPath, OutputSource::Experiment, true},
};

// The outputs written to standard output without a path of their own.
inline constexpr const char* kStreamOutputNames[] = {"report", "levels", "measure"};

// Every output's option, "--csv, --momentum, ..." with `last` before the last: the outputs
// that take a path in their table's order, then those on standard output.
inline std::string OutputOptionNames(const std::string& last)
{
    std::vector<std::string> names;
    for (const OutputOption& output : kOutputOptions)
        names.push_back(std::string("--") + output.name);
    for (const char* name : kStreamOutputNames)
        names.push_back(std::string("--") + name);
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i)
        joined += (i == 0 ? "" : i + 1 == names.size() ? last : ", ") + names[i];
    return joined;
}

inline bool BatchOptions::WritesOnlyLevels() const
{
    if (levels == 0 && states == 0)
        return false;
    for (const OutputOption& output : kOutputOptions) {
        if (output.source == OutputSource::Run && !(this->*output.path).empty())
            return false;
    }
    return !report;
}

inline bool BatchOptions::NeedsTheSetUp() const
{
    for (const OutputOption& output : kOutputOptions) {
        if (output.source != OutputSource::Experiment && !(this->*output.path).empty())
            return true;
    }
    return report || levels > 0 || measure != Measure::None;
}

inline bool BatchOptions::WritesSomething() const
{
    for (const OutputOption& output : kOutputOptions) {
        if (!(this->*output.path).empty())
            return true;
    }
    return report || levels > 0 || measure != Measure::None;
}
