// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolBar>

#include <functional>

class QLabel;
class QSlider;

// The lesson bar: "Od nowa" and the speed of the run in simulated time, on a slider of round
// speeds from a hundredth of the normal speed to a hundred times it (the middle is normal).
class CLessonBar : public QToolBar
{
    Q_OBJECT

public:
    // restart runs "Od nowa"; speedChosen gets each speed the slider sets.
    CLessonBar(QWidget* parent, std::function<void()> restart,
               std::function<void(double)> speedChosen);

    // Shows a speed set elsewhere (the menu, a lesson); 0: the classic pace.
    void ShowSpeed(double speed);

    // The slider's position of a speed (the nearest of its speeds) and back.
    static int PositionOf(double speed);
    static double SpeedAt(int position);

private:
    QSlider* m_slider;
    QLabel* m_value;
    std::function<void(double)> m_speedChosen;
};
