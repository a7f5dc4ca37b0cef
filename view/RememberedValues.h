#pragma once

#include "sim/InitialValues.h"
#include "sim/PhysicsOptions.h"

// The values last confirmed for each potential source. They pre-fill that source's dialog
// and change only when a set-up of that source is confirmed.
struct RememberedValues
{
    int m_nOscPoints = kInitialOscPoints;
    int m_nBarPoints = kInitialBarPoints;
    double m_dOscK = kInitialOscK;
    double m_dBarV = kInitialBarV;
    double m_dFileStep = kInitialFileStep;
    double m_dFileStart = kInitialFileStart;
    int m_nOscBoundary = kInitialOscBoundary;
    int m_nBarBoundary = kInitialBarBoundary;
    int m_nFileBoundary = kInitialFileBoundary;
    int m_nDrawBoundary = kInitialDrawBoundary;
    int m_nDrawPoints = kInitialDrawPoints;

    // The packet of every set-up, from the "Paczka falowa" dialog.
    double m_dPacketEnergy = 1.0;
    double m_dPacketWidth = kOriginalPacketWidth;
    int m_nPacketDirection = +1;
};
