// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepTable.h"

#include "Boundary.h"

namespace {

// Step factor for grids larger than every row of the table.
constexpr double kFactorBeyondTable = 1e-10;

}  // namespace

double StepFactorFor(double points, double strength, int boundary)
{
    for (const StepTableRow& row : kStepTable) {
        if (static_cast<double>(row.nPoints) >= points) {
            if (strength < 10.0)
                return row.dFactor;
            const double divisor = (boundary == BoundaryFixed) ? strength / 10.0 : strength / 5.0;
            return row.dFactor / divisor;
        }
    }
    return kFactorBeyondTable;
}
