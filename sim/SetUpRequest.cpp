// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetUpRequest.h"

#include <utility>

// Builds a request for each way of giving a potential: from default values it sets just the fields
// that way needs, then copies the physics options. A time step left at 0 makes Preset::StepFactor
// use the step table, and a caller may still set the barrier's shape on the result.
SetUpRequest SetUpRequest::ForPreset(PresetKind preset, int points, double strength, int boundary,
                                     const PhysicsOptions& physics)
{
    SetUpRequest request;
    request.preset = preset;
    request.points = points;
    request.strength = strength;
    request.boundary = boundary;
    request.physics = physics;
    return request;
}

SetUpRequest SetUpRequest::ForFile(const double* values, int count, double timeStep, double start,
                                   int boundary, const PhysicsOptions& physics)
{
    SetUpRequest request;
    request.preset = PresetKind::File;
    request.points = count;
    // Only the pointer is kept: the caller's array must live until the set-up has read it.
    request.values = values;
    request.timeStep = timeStep;
    request.boundary = boundary;
    request.physics = physics;
    // Must follow the copy of the options, which would overwrite it.
    request.physics.start = start;
    return request;
}

SetUpRequest SetUpRequest::ForDrawing(int points, int boundary,
                                      std::function<double(int, int)> sample,
                                      const PhysicsOptions& physics)
{
    SetUpRequest request;
    request.preset = PresetKind::Drawn;
    request.points = points;
    request.boundary = boundary;
    request.sample = std::move(sample);
    request.physics = physics;
    return request;
}
