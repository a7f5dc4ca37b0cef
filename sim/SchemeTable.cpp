// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchemeTable.h"

#include <algorithm>

// Linear searches over the caller's table: the first matching row wins, and the pointer returned
// points into that table's storage, so it must not outlive it.
const Scheme* SchemeNamed(std::string_view name, std::span<const Scheme> table)
{
    const auto found =
        std::find_if(table.begin(), table.end(), [name](const Scheme& s) { return s.name == name; });
    return found == table.end() ? nullptr : &*found;
}

const Scheme* SchemeOfSettingsNumber(int number, std::span<const Scheme> table)
{
    const auto found = std::find_if(table.begin(), table.end(), [number](const Scheme& s) {
        return s.settingsNumber == number;
    });
    return found == table.end() ? nullptr : &*found;
}

std::string SchemeNames(std::span<const Scheme> table)
{
    std::string names;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The separator goes before each name but the first: with three rows, i = 1 adds a comma
        // and i = 2 adds "or".
        if (i > 0)
            names += i + 1 == table.size() ? " or " : ", ";
        names += table[i].name;
    }
    return names;
}
