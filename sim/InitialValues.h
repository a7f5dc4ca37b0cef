#pragma once

#include "Boundary.h"

// The values each set-up dialog offers before the user has confirmed one: the window starts
// with them, and tavon-batch takes them as its defaults.

inline constexpr int kInitialStepsPerFrame = 10;

inline constexpr int kInitialOscPoints = 400;
inline constexpr double kInitialOscK = 10.0;
inline constexpr int kInitialOscBoundary = BoundaryFixed;

inline constexpr int kInitialBarPoints = 500;
inline constexpr double kInitialBarV = 0.8;
inline constexpr int kInitialBarBoundary = BoundaryFixed;

inline constexpr double kInitialFileStep = 7.3e-07;
inline constexpr double kInitialFileStart = 0.25;
inline constexpr int kInitialFileBoundary = BoundaryFixed;

inline constexpr int kInitialDrawPoints = 300;
inline constexpr int kInitialDrawBoundary = BoundaryPeriodic;

// Where the packet starts for the preset and drawn potentials.
inline constexpr double kOscillatorStart = 0.5;
inline constexpr double kBarrierStart = 0.25;
inline constexpr double kDrawnStart = 0.25;
