#pragma once

// Inclusive limits of the values a user may enter for a set-up.
struct IntLimits
{
    int lowest;
    int highest;
    bool Contains(int value) const { return value >= lowest && value <= highest; }
};

struct RealLimits
{
    double lowest;
    double highest;
    // False for NaN.
    bool Contains(double value) const { return value >= lowest && value <= highest; }
};

inline constexpr IntLimits kGridPointsLimits{300, 5000};       // J of the dialog potentials
inline constexpr IntLimits kStepsPerFrameLimits{1, 1000};      // redraw interval
inline constexpr RealLimits kOscillatorStrengthLimits{0.0, 50.0};  // K, energy units
inline constexpr RealLimits kBarrierHeightLimits{-10.0, 10.0};     // V, energy units
inline constexpr RealLimits kTimeStepLimits{0.0, 1.0};             // dt of file potentials
inline constexpr RealLimits kStartPointLimits{0.1, 0.9};           // x0 of file potentials
