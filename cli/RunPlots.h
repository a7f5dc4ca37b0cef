// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BatchOptions.h"
#include "BatchSweep.h"

#include "sim/Observables.h"

#include <string>
#include <vector>

// The plots --plot draws, in the format of the options' path, as the file's bytes (empty when
// they cannot be made): a sweep's T and R (and the theory's curves) against the swept value,
// a series' T, R, p_left and p_right against t.
std::string SweepPlot(const BatchOptions& options, const std::vector<CBatchSweep::Row>& rows);
std::string SeriesPlot(const BatchOptions& options, const std::vector<Observables>& rows,
                       const TheoryColumns& theory);
