// SPDX-License-Identifier: GPL-3.0-or-later
// A superposition built by clicking the well's levels in the teaching view.
#include "Tavon_1_1View.h"

#include "sim/InitialState.h"

#include <QMouseEvent>

// Only the experiment's initial state is replaced, by whatever AfterLevelClick builds from the old
// one, the level and the remove flag.
void CTavon_1_1View::ClickLevel(int n, bool remove)
{
    ApplyLiveChange([&](Experiment& experiment) {
        experiment.initial = AfterLevelClick(experiment.initial, n, remove);
    });
}

void CTavon_1_1View::mousePressEvent(QMouseEvent* event)
{
    if (m_bTeachingView && event->button() == Qt::LeftButton && m_sim.Points() > 0) {
        const std::optional<int> level =
            m_teaching.WellLevelAt(m_bmpBack.size(), event->position(), m_sim);
        if (level) {
            // Shift or Ctrl held, alone or together, asks for the level's removal.
            ClickLevel(*level,
                       (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0);
            event->accept();
            return;
        }
    }
    // Presses that hit no level, and other buttons, keep the base view's handling.
    CView::mousePressEvent(event);
}
