#pragma once

#include "sim/InitialValues.h"

#include <functional>

class CSimulation;

// When the simulation runs and how often it is drawn: the running flag, the steps between
// two pictures, and the idle tick that steps and asks for a frame.
class CRunControl
{
public:
    // If running: m_nStepsPerFrame steps, then render(). Returns the running flag.
    int IdleTick(CSimulation& simulation, const std::function<void()>& render) const;

    int m_bRunning = 0;
    int m_nStepsPerFrame = kInitialStepsPerFrame;
};
