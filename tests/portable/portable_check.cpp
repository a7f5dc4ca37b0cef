// SPDX-License-Identifier: GPL-3.0-or-later
// A program that needs every piece of the core and of tavon-batch's own parts, so that
// building it for another processor shows that they compile and link there. It runs the
// default barrier for a few steps and prints the report and the first CSV rows.

#include "io/OutputFile.h"
#include "cli/StateCsv.h"
#include "io/PotentialFileLoad.h"
#include "sim/HalfBoxReport.h"
#include "sim/Simulation.h"
#include "sim/StabilityBound.h"
#include "plot/PlotCoordinates.h"

#include <iostream>
#include <sstream>

int main()
{
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    simulation.Advance(100);
    const HalfBoxSums sums = ComputeHalfBoxSums(simulation.Points(), simulation.Psi());
    std::cout << FormatHalfBoxReport(sums.first, sums.second) << '\n';
    std::cout << "stable: " << IsStableTimeStep(simulation.Grid(), simulation.TimeStep()) << '\n';
    std::ostringstream csv;
    WriteStateCsv(csv, simulation);
    std::cout << csv.str().substr(0, 80) << '\n';
    int xs[4];
    int ys[4];
    const PlotGeometry geometry = PlotGeometry::ForClientSize(800, 600);
    ComputePointXs(geometry, geometry.PointStep(simulation.Points()), 0, 4, xs);
    ComputeDensityYs(geometry, simulation.Psi(), 4, ys);
    std::cout << "first points at x " << xs[3] << ", y " << ys[3] << '\n';
    CDoubleArray values(400, 400);
    std::cout << "reads /dev/null: " << LoadPotentialFile("/dev/null", values).Usable() << '\n';
    COutputFile output(COutputFile::kStandardOutput);
    return output.Open() && output.Commit() ? 0 : 1;
}
