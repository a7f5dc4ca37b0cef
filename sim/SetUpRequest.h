// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Boundary.h"
#include "PhysicsOptions.h"
#include "Preset.h"

#include <functional>

// Everything one set-up needs: which preset, its values, and the packet's options. The window
// fills it from a confirmed dialog, tavon-batch from its command line, a sweep once per value.
struct SetUpRequest
{
    PresetKind preset{};  // the table's first
    int points = 0;  // J; for a file, the number of its values
    int boundary = BoundaryFixed;
    double strength = 0.0;                   // the preset's strength, energy units
    BarrierShape barrier;                    // the barrier's width and place
    double timeStep = 0.0;                   // dt, of the presets that take it (files)
    const double* values = nullptr;          // a file's values, energy units
    std::function<double(int, int)> sample;  // a drawing: V at point i of J, energy units
    PhysicsOptions physics;                  // the packet and the absorbing layers

    // A preset with a grid and a strength.
    static SetUpRequest ForPreset(PresetKind preset, int points, double strength, int boundary,
                                  const PhysicsOptions& physics = {});
    // A file's values (energy units) with the user's time step and start point; the
    // options' own start is not used.
    static SetUpRequest ForFile(const double* values, int count, double timeStep, double start,
                                int boundary, const PhysicsOptions& physics = {});
    // A drawing, sampled at the grid points.
    static SetUpRequest ForDrawing(int points, int boundary, std::function<double(int, int)> sample,
                                   const PhysicsOptions& physics = {});
};
