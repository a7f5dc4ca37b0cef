// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PictureFile.h"
#include "PlotGeometry.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

class CSimulation;
class CTeachingPicture;

// One frame of the simulation in the chosen view, the same for the window and tavon-batch:
// the original plot when teaching is null, else the teaching view (which takes the state into
// its scales). The geometry is the client area's; a smaller picture receives its top-left part.
void DrawFrame(QImage& image, const PlotGeometry& geometry, const CSimulation& simulation,
               CTeachingPicture* teaching);

// The frame as a file's bytes: PNG pixels, or SVG or PDF vectors; empty when it could not be
// made.
QByteArray EncodeFrame(PictureFormat format, QSize size, const PlotGeometry& geometry,
                       const CSimulation& simulation, CTeachingPicture* teaching);
