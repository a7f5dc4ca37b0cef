/*
 * Draws one frame on white, the potential's curve first and the black density curve over it, each
 * joining the grid points from left to right; the simulation must hold at least two points.
 */
#include "PlotScene.h"

#include "PlotRaster.h"

#include "sim/Simulation.h"

void DrawPlotScene(QImage& image, const PlotGeometry& geometry, const CSimulation& simulation)
{
    CPlotRaster raster(image);
    raster.FillWhite();
    const int points = simulation.m_nPoints;
    const double step = geometry.PointStep(points);

    raster.SelectPen(kPotentialPenColor);
    raster.MoveTo(0, geometry.PotentialY(simulation.m_pPotential[0]));
    for (int i = 0; i < points; ++i)
        raster.LineTo(geometry.PointX(i, step), geometry.PotentialY(simulation.m_pPotential[i]));

    raster.SelectPen(qRgb(0, 0, 0));
    raster.MoveTo(0, geometry.DensityY(simulation.m_pPsi[0]));
    for (int i = 0; i < points; ++i)
        raster.LineTo(geometry.PointX(i, step), geometry.DensityY(simulation.m_pPsi[i]));
}
