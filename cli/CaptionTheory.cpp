// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionTheory.h"

#include "sim/ScatteringRegion.h"
#include "spectrum/SpectralTransmission.h"

// Chooses the transmission for the caption: the table's grid value, or one computed afresh when
// the scheme's Hamiltonian is spectral. Without column values the result is empty and not marked
// spectral, whatever the scheme.
CaptionTheory CaptionTheoryFor(const CSimulation& simulation, const BatchOptions& options,
                               const TheoryColumns& columns)
{
    if (!columns.values)
        return {};
    if (simulation.Propagator().Hamiltonian() != SchemeHamiltonian::Spectral)
        return {columns.values->grid, false};
    const ScatteringRegion region =
        FindScatteringRegion(simulation.Grid(), options.physics.absorbingWidth);
    return {SpectralPacketTransmission(simulation.Grid(), region, simulation.WaveNumber(),
                                       options.physics.Spread(), simulation.PacketStart()),
            true};
}
