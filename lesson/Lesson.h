// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LessonSliders.h"

#include "plot/PictureOptions.h"
#include "sim/Experiment.h"

#include <map>
#include <string>

// The normal speed of a run in simulated time: the standard packet (E = 1, group velocity
// 2 k = 2 * 566 box lengths a time unit) crosses the box in twenty seconds, so that a class
// can follow a collision (the first lesson's lasts about twelve).
inline constexpr double kNormalSpeed = 1.0 / (20.0 * 2.0 * 566.0);
// What one "Step" advances a run at a speed: the simulated time of this much wall time at that
// speed, a move the eye sees (an eightieth of the box for the standard packet at normal speed).
inline constexpr double kStepWallTime = 0.25;

// How fast a lesson runs in the window: a speed in simulated time, or the classic pace of
// steps between two pictures and frames a second.
struct LessonPace
{
    // Simulated time a second of wall time, as a multiple of the normal speed (kNormalSpeed);
    // 0: the classic pace below.
    double speed = 1.0;
    int stepsPerFrame = 0;    // with speed 0: the redraw interval
    int framesPerSecond = 0;  // with speed 0: the pace, 0 for no limit

    bool operator==(const LessonPace&) const = default;
};

// A lesson: an experiment with the picture and the pace it is shown at, a title and notes
// for the teacher. Texts are UTF-8, each kept by its language's code ("en"); the key ""
// holds the program's own language, Polish, which every other language falls back to.
struct Lesson
{
    std::map<std::string, std::string> titles;
    std::map<std::string, std::string> notes;  // lines joined by '\n'
    PictureOptions picture;  // the view and its parts; its size and language are the window's
    LessonPace pace;
    bool liveControls = false;  // the teaching view's sliders shown beside the picture
    // The sliders' ranges the file sets, by the slider's name (LessonSliders); the others
    // show the range suited to the experiment.
    std::map<std::string, SliderRange> sliders;
    Experiment experiment;

    // The title and notes in a language, or in the program's own where it has none, or in any
    // it has (a lesson saved from the English window with only its English texts).
    std::string Title(const std::string& language) const { return InLanguage(titles, language); }
    std::string Notes(const std::string& language) const { return InLanguage(notes, language); }

    bool operator==(const Lesson&) const = default;

private:
    static std::string InLanguage(const std::map<std::string, std::string>& texts,
                                  const std::string& language)
    {
        const auto found = texts.find(language);
        if (found != texts.end())
            return found->second;
        const auto own = texts.find(std::string());
        if (own != texts.end())
            return own->second;
        return texts.empty() ? std::string() : texts.begin()->second;
    }
};
