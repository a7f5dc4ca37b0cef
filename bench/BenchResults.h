// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

// Rates measured in this run, by benchmark name: items (grid points, divisions, frames) per
// second.
std::map<std::string, double>& MeasuredRates();

// Prints the ratios of the step and render benchmarks from the rates of this run.
void PrintStepSummary();
void PrintRenderSummary();
void PrintLoadSummary();
void PrintPhysicsSummary();
void PrintTeachingSummary();
void PrintTeachingPartsSummary();
void PrintLevelsSummary();
void PrintSchemeSummary();
void PrintThreadsSummary();
