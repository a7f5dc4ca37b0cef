// SPDX-License-Identifier: GPL-3.0-or-later
#include "LessonBar.h"

#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QStyle>

#include <cmath>

namespace {

// Builds a toolbar with a restart action, a logarithmic speed slider and a label. A move of the
// slider goes through SpeedAt to the label and then to the speedChosen callback. ShowSpeed goes
// the other way, through PositionOf, without calling back. A speed of 0 has no position of its
// own: the slider rests in the middle and the label tells the difference.
constexpr int kPositions = 100;  // the slider's steps; the middle is the normal speed

QString SpeedText(double speed)
{
    return speed > 0.0 ? QStringLiteral("\u00d7%1").arg(QString::number(speed, 'g', 2))
                       : CLessonBar::tr("jak w oryginale");
}

}  // namespace

CLessonBar::CLessonBar(QWidget* parent, std::function<void()> restart,
                       std::function<void(double)> speedChosen)
    : QToolBar(tr("Pasek lekcji"), parent),
      m_slider(new QSlider(Qt::Horizontal, this)),
      m_value(new QLabel(this)),
      m_speedChosen(std::move(speedChosen))
{
    setObjectName(QStringLiteral("lessonbar"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* again = addAction(style()->standardIcon(QStyle::SP_MediaSkipBackward), tr("Od nowa"));
    again->setToolTip(tr("Od nowa (Home): to samo doswiadczenie od t = 0"));
    connect(again, &QAction::triggered, this, [restart = std::move(restart)] { restart(); });
    addSeparator();
    addWidget(new QLabel(tr("Szybkosc:"), this));
    m_slider->setRange(0, kPositions);
    m_slider->setPageStep(kPositions / 8);
    m_slider->setFixedWidth(160);
    m_slider->setFocusPolicy(Qt::NoFocus);  // Home and Space stay the window's keys
    m_slider->setToolTip(tr("Czas symulacji na sekunde: normalnie paczka przechodzi pudelko w "
                            "okolo 5 s"));
    addWidget(m_slider);
    m_value->setMinimumWidth(m_value->fontMetrics().horizontalAdvance(tr("jak w oryginale")));
    addWidget(m_value);
    connect(m_slider, &QSlider::valueChanged, this, [this](int position) {
        const double speed = SpeedAt(position);
        m_value->setText(SpeedText(speed));
        m_speedChosen(speed);
    });
    ShowSpeed(0.0);
}

void CLessonBar::ShowSpeed(double speed)
{
    // Without the blocker, setValue would run the valueChanged handler and report the rounded
    // speed back as if the user had chosen it.
    const QSignalBlocker blocker(m_slider);
    // PositionOf takes a logarithm and needs a speed above zero, so the classic pace borrows the
    // position of 1.
    m_slider->setValue(PositionOf(speed > 0.0 ? speed : 1.0));
    m_value->setText(SpeedText(speed));
}

int CLessonBar::PositionOf(double speed)
{
    // A speed of 10 gives 50 + 1 * 25 = 75, and 0.01 gives 0.
    return static_cast<int>(std::lround(kPositions / 2 + std::log10(speed) * (kPositions / 4)));
}

double CLessonBar::SpeedAt(int position)
{
    // Two significant digits, so that the label says what the run does.
    const double speed =
        std::pow(10.0, (position - kPositions / 2) / static_cast<double>(kPositions / 4));
    // The scale is the place of the second digit. Position 60 gives 10^0.4 = 2.512, the scale 0.1,
    // and so 2.5.
    const double scale = std::pow(10.0, std::floor(std::log10(speed)) - 1.0);
    return std::round(speed / scale) * scale;
}
