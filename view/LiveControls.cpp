// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiveControls.h"

#include "LessonLibrary.h"

#include "sim/InputLimits.h"
#include "sim/Preset.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QString Number(double value)
{
    return QString::number(value, 'f', value != 0.0 && std::fabs(value) < 0.1 ? 3 : 2);
}

bool IsBarrier(const Experiment& e)
{
    return e.preset == PresetKind::Barrier;
}

}  // namespace

CLiveControls::CLiveControls(QWidget* parent, std::function<void(const Change&)> apply)
    : QDockWidget(tr("Lekcja"), parent),
      m_title(new QLabel(this)),
      m_notes(new QLabel(this)),
      m_apply(std::move(apply))
{
    // QMainWindow's saveState and restoreState know a dock by its object name, so a new name loses
    // a saved place.
    setObjectName(QStringLiteral("livecontrols"));
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    for (QLabel* label : {m_title, m_notes}) {
        label->setWordWrap(true);
        // A lesson's text is shown as written: characters that look like markup stay characters.
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
    // As wide as a column of text: the picture keeps most of the window.
    panel->setFixedWidth(panel->fontMetrics().averageCharWidth() * 34);
    // AddRow reaches the panel through widget(), so this has to come before the first row.
    setWidget(panel);
    // The energy and the strengths in energy units, the barrier in box units, as on the
    // picture's axes.
    AddRow({tr("Energia paczki E = %1"), 0.05, 5.0, 0.05,
            [](const Experiment& e) { return e.initial.IsPacket(); },
            [](const Experiment& e) { return e.physics.energy; },
            [](Experiment& e, double v) { e.physics.energy = v; }});
    // The range comes from the preset, whose strength is dereferenced unchecked: a preset named
    // here must have one.
    AddRow({tr("Wysokosc bariery V = %1"), PresetFor(PresetKind::Barrier).strength->lowest,
            PresetFor(PresetKind::Barrier).strength->highest, 0.05, IsBarrier,
            [](const Experiment& e) { return e.strength; },
            [](Experiment& e, double v) { e.strength = v; }});
    AddRow({tr("Stala sprezystosci K = %1"), PresetFor(PresetKind::Oscillator).strength->lowest,
            PresetFor(PresetKind::Oscillator).strength->highest, 0.5,
            [](const Experiment& e) { return e.preset == PresetKind::Oscillator; },
            [](const Experiment& e) { return e.strength; },
            [](Experiment& e, double v) { e.strength = v; }});
    // An experiment that leaves the width unset shows 0.01 here; it gets a width of its own only
    // when the slider is applied.
    AddRow({tr("Szerokosc bariery = %1"), kBarrierWidthLimits.lowest, 0.05, 0.001, IsBarrier,
            [](const Experiment& e) { return e.barrier.width.value_or(0.01); },
            [](Experiment& e, double v) { e.barrier.width = v; }});
    AddRow({tr("Poczatek bariery x = %1"), 0.3, 0.8, 0.005, IsBarrier,
            [](const Experiment& e) { return e.barrier.position.value_or(0.5); },
            [](Experiment& e, double v) { e.barrier.position = v; }});
    layout->addStretch();
}

void CLiveControls::AddRow(Row row)
{
    auto* panel = widget();
    row.text = new QLabel(panel);
    row.slider = new QSlider(Qt::Horizontal, panel);
    // A QSlider holds whole numbers, so its position counts steps from lowest: the energy's (5.0 -
    // 0.05) / 0.05 gives 0 to 99. Rounding keeps a quotient just below 99 from losing the last
    // step.
    row.slider->setRange(0, static_cast<int>(std::lround((row.highest - row.lowest) / row.step)));
    row.slider->setFocusPolicy(Qt::NoFocus);  // Home and Space stay the window's keys
    panel->layout()->addWidget(row.text);
    panel->layout()->addWidget(row.slider);
    // The handlers keep the row's index, not its address: m_rows may move its rows when the next
    // one is added.
    const std::size_t index = m_rows.size();
    connect(row.slider, &QSlider::valueChanged, this, [this, index](int position) {
        Row& changed = m_rows[index];
        changed.text->setText(changed.label.arg(Number(changed.lowest + position * changed.step)));
        if (!changed.slider->isSliderDown())  // a click beside the handle, the wheel
            Apply(changed);
    });
    // While the handle is held, valueChanged writes only the text, so a drag costs one restart,
    // here at its end.
    connect(row.slider, &QSlider::sliderReleased, this, [this, index] { Apply(m_rows[index]); });
    m_rows.push_back(std::move(row));
}

// Puts the experiment's value on the slider without applying it. With its signals blocked the
// slider can't call Apply, which would restart the run just shown; the text is therefore set here
// too.
void CLiveControls::Show(Row& row, double value)
{
    const QSignalBlocker blocker(row.slider);
    // The handle goes to the nearest step within the range, but the text keeps the true value: for
    // E = 7 the handle stands at the 5.0 end and the label says 7.00.
    row.slider->setValue(static_cast<int>(
        std::lround((std::clamp(value, row.lowest, row.highest) - row.lowest) / row.step)));
    row.text->setText(row.label.arg(Number(value)));
}

void CLiveControls::Apply(const Row& row)
{
    const double value = row.lowest + row.slider->value() * row.step;
    // The change refers to the row in m_rows, which stays in place because rows are added only in
    // the constructor.
    m_apply([&row, value](Experiment& experiment) { row.set(experiment, value); });
}

// Without a lesson both labels are emptied and hidden. A row that doesn't apply to the experiment
// is hidden with its old position, and is brought up to date when it applies again.
void CLiveControls::ShowExperiment(const Experiment& experiment,
                                   const std::optional<Lesson>& lesson)
{
    const std::string language = LessonLibrary::WindowLanguage();
    const QString title = lesson ? QString::fromStdString(lesson->Title(language)) : QString();
    const QString notes = lesson ? QString::fromStdString(lesson->Notes(language)) : QString();
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    m_notes->setText(notes);
    m_notes->setVisible(!notes.isEmpty());
    for (Row& row : m_rows) {
        const bool applies = row.applies(experiment);
        row.text->setVisible(applies);
        row.slider->setVisible(applies);
        if (applies)
            Show(row, row.value(experiment));
    }
}
