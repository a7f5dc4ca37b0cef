#pragma once

// One row of the grid size -> step factor (2 * dt) table.
struct StepTableRow
{
    int nPoints;
    double dFactor;
};
