// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "InputLimits.h"
#include "Preset.h"
#include "SchemeTable.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

// The English help of the experiment's fields, as tavon-batch's --help prints it, built from
// the tables (presets, schemes, limits), and the small texts it is made of.
namespace FieldHelp {

// "a", "a and b", "a, b and c" with ", " and " and ".
std::string Joined(const std::vector<std::string>& items, const std::string& separator,
                   const std::string& last);
// A text for each preset tavon-batch sets up that keep() keeps, in table order.
std::vector<std::string> PresetTexts(const std::function<bool(const Preset&)>& keep,
                                     const std::function<std::string(const Preset&)>& text);
std::string PotentialNames(const std::string& separator, const std::string& last);
std::string GridPresetNames();                // "the barrier, the oscillator and ..."
std::string ValuePresetNames();               // the presets that take their values from a file
std::string Range(const IntLimits& limits);   // "300..5000"
std::string Range(const RealLimits& limits);  // "0.1..0.9"
std::string RangeInWords(const RealLimits& limits);  // "0.1 to 0.9", "above 0 and at most 100"

std::string Potential(std::span<const Scheme>);
std::string Points(std::span<const Scheme>);
std::string Strength(std::span<const Scheme>);
std::string BarrierWidth(std::span<const Scheme>);
std::string BarrierPosition(std::span<const Scheme>);
std::string Boundary(std::span<const Scheme>);
std::string File(std::span<const Scheme>);
std::string TimeStep(std::span<const Scheme>);
std::string Start(std::span<const Scheme>);
std::string Energy(std::span<const Scheme>);
std::string Width(std::span<const Scheme>);
std::string Direction(std::span<const Scheme>);
std::string FirstStep(std::span<const Scheme>);
std::string Method(std::span<const Scheme> schemes);
std::string Absorb(std::span<const Scheme>);
std::string Steps(std::span<const Scheme>);
std::string Time(std::span<const Scheme>);
std::string Initial(std::span<const Scheme>);
std::string PotentialName(std::span<const Scheme>);
std::string Samples(std::span<const Scheme>);

}  // namespace FieldHelp
