// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiveControls.h"

#include "LessonLibrary.h"

#include "sim/Preset.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The value as its slider's step shows it: as many decimals as the step has.
QString Number(double value, double step)
{
    const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 6);
    return QString::number(value, 'f', decimals);
}

}  // namespace

CLiveControls::CLiveControls(QWidget* parent, std::function<void(const Change&)> apply)
    : QDockWidget(tr("Lekcja"), parent),
      m_title(new QLabel(this)),
      m_notes(new QLabel(this)),
      m_apply(std::move(apply))
{
    setObjectName(QStringLiteral("livecontrols"));
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    for (QLabel* label : {m_title, m_notes}) {
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
    // As wide as a column of text: the picture keeps most of the window. In a window too low
    // for the notes and the sliders, the panel scrolls instead of squeezing the text together.
    panel->setFixedWidth(panel->fontMetrics().averageCharWidth() * 34);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(panel->width() + scroll->verticalScrollBar()->sizeHint().width());
    setWidget(scroll);
    // The energy and the strengths in energy units, the barrier in box units, as on the
    // picture's axes; by the sliders' table, each with its words.
    for (const LessonSlider& slider : LessonSliders()) {
        if (slider.name == "energy")
            AddRow(slider, [](const Experiment&) { return tr("Energia paczki E = %1"); });
        else if (slider.name == "strength")
            AddRow(slider, [](const Experiment& e) {
                return e.preset == PresetKind::Barrier ? tr("Wysokosc bariery V = %1")
                                                       : tr("Stala sprezystosci K = %1");
            });
        else if (slider.name == "barrier-width")
            AddRow(slider, [](const Experiment&) { return tr("Szerokosc bariery = %1"); });
        else if (slider.name == "barrier-position")
            AddRow(slider, [](const Experiment&) { return tr("Poczatek bariery x = %1"); });
    }
    layout->addStretch();
}

void CLiveControls::AddRow(const LessonSlider& slider, std::function<QString(const Experiment&)> label)
{
    auto* panel = m_title->parentWidget();
    Row row;
    row.slider = &slider;
    row.label = std::move(label);
    row.text = new QLabel(panel);
    row.control = new QSlider(Qt::Horizontal, panel);
    row.control->setFocusPolicy(Qt::StrongFocus);  // Tab or a click; its keys below
    row.control->setAccessibleName(QString::fromLatin1(slider.name.data(), static_cast<int>(slider.name.size())));
    row.control->installEventFilter(this);
    panel->layout()->addWidget(row.text);
    panel->layout()->addWidget(row.control);
    const std::size_t index = m_rows.size();
    connect(row.control, &QSlider::valueChanged, this, [this, index](int position) {
        Row& changed = m_rows[index];
        if (m_shown)
            changed.text->setText(changed.label(*m_shown).arg(Number(ValueAt(changed, position), changed.step)));
        if (!changed.control->isSliderDown())  // a click beside the handle, the wheel, a key
            Apply(changed);
    });
    connect(row.control, &QSlider::sliderReleased, this, [this, index] { Apply(m_rows[index]); });
    m_rows.push_back(std::move(row));
}

bool CLiveControls::eventFilter(QObject* watched, QEvent* event)
{
    // Space, Home and End are the window's (run, restart) while a slider has the keyboard.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Home || key == Qt::Key_End) {
            if (event->type() == QEvent::KeyPress && parentWidget() != nullptr)
                QApplication::sendEvent(parentWidget(), event);
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void CLiveControls::SetRange(Row& row, const SliderRange& range)
{
    const QSignalBlocker blocker(row.control);
    row.range = range;
    row.step = SliderStep(range);
    row.control->setRange(0, static_cast<int>(std::lround((range.to - range.from) / row.step)));
    row.control->setSingleStep(1);
    row.control->setPageStep(10);
}

double CLiveControls::ValueAt(const Row& row, int position) const
{
    return row.range.from + position * row.step;
}

void CLiveControls::Show(Row& row, double value)
{
    const QSignalBlocker blocker(row.control);
    row.control->setValue(static_cast<int>(
        std::lround((std::clamp(value, row.range.from, row.range.to) - row.range.from) / row.step)));
    row.text->setText(row.label(*m_shown).arg(Number(value, row.step)));
}

void CLiveControls::Apply(const Row& row)
{
    const double value = ValueAt(row, row.control->value());
    const LessonSlider& slider = *row.slider;
    m_apply([&slider, value](Experiment& experiment) { slider.set(experiment, value); });
}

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
    // The ranges suit the lesson as it was opened, and stay while its sliders change it;
    // without a lesson, they follow the potential chosen.
    m_shown = experiment;
    const Experiment& rangesFor = lesson ? lesson->experiment : experiment;
    const bool newRanges = !m_rangesFor || (lesson ? !(*m_rangesFor == rangesFor)
                                                   : m_rangesFor->preset != experiment.preset);
    static const std::map<std::string, SliderRange> kNoneGiven;
    for (Row& row : m_rows) {
        const bool applies = row.slider->applies(experiment);
        row.text->setVisible(applies);
        row.control->setVisible(applies);
        if (!applies)
            continue;
        if (newRanges)
            SetRange(row, RangeOf(*row.slider, lesson ? lesson->sliders : kNoneGiven, rangesFor));
        Show(row, row.slider->value(experiment));
    }
    if (newRanges)
        m_rangesFor = rangesFor;
}
