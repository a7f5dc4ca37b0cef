// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson/Lesson.h"
#include "lesson/LessonSliders.h"
#include "sim/Experiment.h"

#include <QDockWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QSlider;

// The lesson panel beside the picture: the open lesson's title and notes, and a slider for
// each row of the lesson sliders' table that applies (the packet's energy, the potential's
// strength and, for the barrier, its width and place), on the range its lesson sets or the
// one suited to it. A slider's value is shown as it moves and applied when it is let go, with
// a restart. Tab or a click gives a slider the keyboard: the arrows move it by its step, Page
// Up and Down by ten, each applied at once; Space, Home and End stay the window's.
class CLiveControls : public QDockWidget
{
    Q_OBJECT

public:
    using Change = std::function<void(Experiment&)>;
    // apply restarts the run with a change of its experiment.
    CLiveControls(QWidget* parent, std::function<void(const Change&)> apply);

    // Follows the experiment on screen and the lesson, if one is open.
    void ShowExperiment(const Experiment& experiment, const std::optional<Lesson>& lesson);

private:
    struct Row
    {
        const LessonSlider* slider = nullptr;
        std::function<QString(const Experiment&)> label;  // "E = %1"
        SliderRange range;
        double step = 1.0;
        QSlider* control = nullptr;
        QLabel* text = nullptr;
    };

    void AddRow(const LessonSlider& slider, std::function<QString(const Experiment&)> label);
    // The row's range for the lesson (or the experiment), its steps on the slider.
    void SetRange(Row& row, const SliderRange& range);
    void Show(Row& row, double value);
    void Apply(const Row& row);
    double ValueAt(const Row& row, int position) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLabel* m_title;
    QLabel* m_notes;
    std::vector<Row> m_rows;
    std::function<void(const Change&)> m_apply;
    std::optional<Experiment> m_rangesFor;  // the experiment the ranges were made for
    std::optional<Experiment> m_shown;      // the experiment on screen
};
