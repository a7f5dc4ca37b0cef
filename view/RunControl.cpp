#include "RunControl.h"

#include "sim/Simulation.h"

int CRunControl::IdleTick(CSimulation& simulation, const std::function<void()>& render) const
{
    if (m_bRunning != 0) {
        simulation.Advance(m_nStepsPerFrame);
        render();
    }
    return m_bRunning;
}
