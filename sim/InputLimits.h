// SPDX-License-Identifier: GPL-3.0-or-later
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
    bool lowestExcluded = false;  // the range starts just above lowest
    // False for NaN.
    bool Contains(double value) const
    {
        return (lowestExcluded ? value > lowest : value >= lowest) && value <= highest;
    }
};

inline constexpr IntLimits kGridPointsLimits{300, 5000};       // J of the dialog potentials
inline constexpr IntLimits kStepsPerFrameLimits{1, 1000};      // redraw interval
inline constexpr IntLimits kFramesPerSecondLimits{0, 1000};    // pace; 0: no limit
inline constexpr RealLimits kTimeStepLimits{0.0, 1.0};             // dt of file potentials
inline constexpr RealLimits kStartPointLimits{0.1, 0.9};           // x0, box units
inline constexpr IntLimits kFileValuesLimits{300, 100000};     // the values of a potential file

// The packet and the absorbing edges. Each preset's strength has its range in the preset
// table (Preset.cpp).
inline constexpr RealLimits kPacketEnergyLimits{0.0, 100.0, true};  // E, energy units: 0 < E <= 100
inline constexpr RealLimits kPacketWidthLimits{0.005, 0.2};         // std deviation of |psi|^2
inline constexpr RealLimits kAbsorbingWidthLimits{0.0, 0.25};       // box units; 0: none
inline constexpr RealLimits kBarrierWidthLimits{0.001, 0.2};        // box units
inline constexpr RealLimits kBarrierPositionLimits{0.1, 0.9};       // its left edge, box units
// How long tavon-batch runs when given a time: at most 0.1 time units, a hundred box lengths
// for the packet of energy 1.
inline constexpr RealLimits kRunTimeLimits{0.0, 0.1, true};
// The status line says the packet has left the box once less than this share of the start
// total is between the layers.
inline constexpr double kLeftBetweenLayers = 1e-4;
// "--time auto" ends once less than this share of the start total is left in the box, between
// the layers or in them: T and R, which change only by what still crosses the scatterer's
// edges, can then change by no more.
inline constexpr double kSettledInTheBox = 1e-7;
