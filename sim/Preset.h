// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "InputLimits.h"

#include <optional>
#include <string_view>

struct SetUpRequest;

// The potentials the program offers, in the order of the table.
enum class PresetKind { Oscillator, Barrier, Drawn, File };
inline constexpr int kPresetCount = 4;

// Where the barrier lies, box units; each left out is the preset's own: J/100 points wide,
// from the point J/2 on.
struct BarrierShape
{
    // The preset's own, in box units.
    static constexpr double kDefaultWidth = 0.01;
    static constexpr double kDefaultPosition = 0.5;

    std::optional<double> width;
    std::optional<double> position;  // where it begins

    double Width() const { return width.value_or(kDefaultWidth); }
    double Position() const { return position.value_or(kDefaultPosition); }
    // Whether it ends within the box.
    bool FitsInTheBox() const { return Position() + Width() <= 1.0; }

    bool operator==(const BarrierShape&) const = default;
};

// The values of a preset that a user sets and the window remembers between set-ups.
struct PresetValues
{
    int points = 0;  // J (files: from the file)
    double strength = 0.0;
    int boundary = 0;
    double timeStep = 0.0;
    double start = 0.0;  // where the packet starts, box units
};

// One potential the program offers: its parameters with their ranges and defaults, its
// potential, where the packet starts and how the time step is chosen. The table in Preset.cpp
// holds one entry per kind; the window, tavon-batch and the sweeps all read it.
struct Preset
{
    PresetKind kind;
    std::string_view name;               // as tavon-batch's --potential spells it
    PresetValues defaults;               // the values the window's dialog offers first
    std::optional<RealLimits> strength;  // the strength a user sets, if the preset has one
    std::string_view strengthHelp;       // its name in tavon-batch's --help: "the barrier's height V"
    const char* strengthAxis;            // its name on a plot's axis (context "Plot", translated)
    bool takesTimeStep;                  // dt from the user (files); otherwise from the step table
    bool takesGrid;                      // J from the user; otherwise from the values (files)
    bool takesStart;                     // the packet's start from the user's dialog (files)
    bool inBatch;  // tavon-batch sets it up (a drawing needs the window's pad)

    // The strength the step table divides by (StepTable.h), from the user's strength.
    double (*stepStrength)(double strength);
    // Where that step would be at or above the set-up's stability bound, the strength of a
    // rule that is stable there; none: the step stays (and the set-up warns).
    double (*stableStepStrength)(double strength);
    // Fills V at the request's J points, scheme units (energy units times kEnergyUnit).
    void (*fillPotential)(const SetUpRequest& request, double dx, double* potential);

    // The step factor s = 2 dt of a set-up.
    double StepFactor(const SetUpRequest& request) const;

private:
    bool IsStableOnItsPotential(const SetUpRequest& request, double timeStep) const;
};

const Preset& PresetFor(PresetKind kind);
// The preset tavon-batch names so, if any.
const Preset* PresetNamed(std::string_view name);
// Every preset, in table order.
const Preset* BeginPresets();
const Preset* EndPresets();
