// SPDX-License-Identifier: GPL-3.0-or-later
#include "FramePicture.h"

#include "PlotScene.h"
#include "TeachingPicture.h"

// Chooses between the plot scene and the teaching picture by whether teaching is null, once for
// pixels and once for vectors, so both outputs show the same view.
void DrawFrame(QImage& image, const PlotGeometry& geometry, const CSimulation& simulation,
               CTeachingPicture* teaching)
{
    if (teaching != nullptr)
        teaching->Draw(image, simulation);
    else
        DrawPlotScene(image, geometry, simulation);
}

QByteArray EncodeFrame(PictureFormat format, QSize size, const PlotGeometry& geometry,
                       const CSimulation& simulation, CTeachingPicture* teaching)
{
    // At most one callback runs, before EncodePicture returns: the first for PNG, the second for
    // SVG and PDF.
    return EncodePicture(
        format, size, [&](QImage& image) { DrawFrame(image, geometry, simulation, teaching); },
        [&](QPainter& painter) {
            if (teaching != nullptr)
                teaching->Draw(painter, size, simulation);
            else
                DrawPlotSceneVectors(painter, geometry, simulation);
        });
}
