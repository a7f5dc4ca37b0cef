// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Experiment.h"
#include "sim/InitialState.h"
#include "sim/PhysicsOptions.h"
#include "sim/Preset.h"

#include <array>
#include <string>

// The values last confirmed for each potential source. They pre-fill that source's dialog
// and change only when a set-up of that source is confirmed.
struct RememberedValues
{
    RememberedValues()
    {
        for (const Preset* preset = BeginPresets(); preset != EndPresets(); ++preset)
            For(preset->kind) = preset->defaults;
    }

    PresetValues& For(PresetKind kind) { return presets[static_cast<std::size_t>(kind)]; }
    const PresetValues& For(PresetKind kind) const
    {
        return presets[static_cast<std::size_t>(kind)];
    }

    std::array<PresetValues, kPresetCount> presets;

    // The packet of every set-up, from the "Paczka falowa" dialog.
    double m_dPacketEnergy = 1.0;
    double m_dPacketWidth = kOriginalPacketWidth;
    int m_nPacketDirection = +1;
    // What every set-up starts from, from the "Stan poczatkowy" dialog.
    InitialState m_initial;
    // The scheme of every set-up, from the "Metoda obliczen" dialog (kept in the settings).
    std::string m_scheme = Experiment{}.scheme;
};
