// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson/Lesson.h"
#include "sim/Experiment.h"

#include <QDockWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QSlider;

// The lesson panel beside the picture: the open lesson's title and notes, and sliders for
// the packet's energy, the potential's strength and, for the barrier, its width and place.
// A slider's value is shown as it moves and applied when it is let go, with a restart.
class CLiveControls : public QDockWidget
{
    Q_OBJECT

public:
    using Change = std::function<void(Experiment&)>;
    // apply restarts the run with a change of its experiment.
    CLiveControls(QWidget* parent, std::function<void(const Change&)> apply);

    // Follows the experiment on screen and the lesson, if one is open.
    void ShowExperiment(const Experiment& experiment, const std::optional<Lesson>& lesson);

    // One slider: what it changes, its range in its steps, and how it reads and writes its value.
    struct Row
    {
        QString label;  // "E = %1"
        double lowest;
        double highest;
        double step;
        std::function<bool(const Experiment&)> applies;
        std::function<double(const Experiment&)> value;
        std::function<void(Experiment&, double)> set;
        QSlider* slider = nullptr;
        QLabel* text = nullptr;
    };

private:
    void AddRow(Row row);
    void Show(Row& row, double value);
    void Apply(const Row& row);

    QLabel* m_title;
    QLabel* m_notes;
    std::vector<Row> m_rows;
    std::function<void(const Change&)> m_apply;
};
