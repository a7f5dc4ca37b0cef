// SPDX-License-Identifier: GPL-3.0-or-later
#include "LessonBar.h"

#include "io/NumberGrammar.h"

#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The speeds the slider offers, round ones a class reads at a glance: a hundredth of the normal
// speed to a hundred times it, 1, 2 and 5 in each decade; normal in the middle.
constexpr double kSpeeds[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0};
constexpr int kPositions = static_cast<int>(std::size(kSpeeds)) - 1;

// "×0.1", "×1", "×100", "×2.5": the speed as written, never in an exponent.
QString SpeedText(double speed)
{
    return speed > 0.0 ? QStringLiteral("\u00d7") + QString::fromStdString(FormatRoundTrip(speed))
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
    m_slider->setPageStep(3);  // a decade
    m_slider->setFixedWidth(160);
    m_slider->setFocusPolicy(Qt::NoFocus);  // Home and Space stay the window's keys
    m_slider->setToolTip(tr("Czas symulacji na sekunde: normalnie paczka przechodzi pudelko w "
                            "okolo 20 s"));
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
    // The nearest of the slider's speeds, on the slider's own logarithmic scale.
    int nearest = 0;
    for (int i = 0; i <= kPositions; ++i) {
        if (std::fabs(std::log(speed / kSpeeds[i])) < std::fabs(std::log(speed / kSpeeds[nearest])))
            nearest = i;
    }
    return nearest;
}

double CLessonBar::SpeedAt(int position)
{
    return kSpeeds[std::clamp(position, 0, kPositions)];
}
