// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Colors.h"
#include "PlotGeometry.h"

#include <QImage>
#include <QPainter>

class CSimulation;

// Draws one frame of the simulation into the image: white, the absorbing layers as a pale
// band (when there are any), the potential curve, then |psi|^2 on top in black, both as polylines through the J grid points. Requires a
// simulation (J >= 2) and an image no larger than the geometry: a smaller image receives the
// top-left part of the plot.
void DrawPlotScene(QImage& image, const PlotGeometry& geometry, const CSimulation& simulation);

// The same frame as vectors, for SVG and PDF: the same points joined by one-pixel lines.
void DrawPlotSceneVectors(QPainter& painter, const PlotGeometry& geometry,
                          const CSimulation& simulation);

// The same frame drawn line by line through the raster, without merging the lines of one
// pixel column: the reference for DrawPlotScene.
void DrawPlotSceneLineByLine(QImage& image, const PlotGeometry& geometry,
                             const CSimulation& simulation);
