// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A decimal number mantissa 10^exponent, held exactly.
struct Decimal
{
    std::int64_t mantissa = 0;
    int exponent = 0;
};

// A decimal numeral of the program's grammar ("0.2", "-3", "1.5e-3"), exactly; none for any
// other text, for more than 18 significant digits, or an exponent beyond +-300.
std::optional<Decimal> ParseDecimal(std::string_view text);

// One quantity run over a range of values, stepped in decimal: the i-th value is the decimal
// FROM + i STEP, converted to a double once, so that 0.2:1:0.2 gives 0.2, 0.4, 0.6, 0.8 and 1,
// and a row printed with its value re-runs exactly with that value. Or over a list of
// decimals, V1,V2,..., each run as given.
struct SweepRange
{
    enum class Quantity { Strength, Energy, Width, Start, Points };

    Quantity quantity = Quantity::Strength;
    std::string name;  // as given: strength, energy, width, start, points
    // FROM and STEP on a common exponent: value i is (from + i step) 10^exponent.
    std::int64_t from = 0;
    std::int64_t step = 0;
    int exponent = 0;
    int count = 0;  // values in the range
    std::vector<Decimal> listed;  // the values of a list, in its order; empty for a range

    // The range FROM, FROM + STEP, ... up to TO; none when STEP is not above 0, TO lies below
    // FROM, the range has more than maxCount values or they do not fit in 18 digits.
    static std::optional<SweepRange> Make(const Decimal& from, const Decimal& to,
                                          const Decimal& step, int maxCount);
    // The values of a list, in its order (at least one, at most maxCount).
    static std::optional<SweepRange> List(std::vector<Decimal> values, int maxCount);
    // About how many values FROM:TO:STEP has, for the message when there are too many.
    static double CountOf(const Decimal& from, const Decimal& to, const Decimal& step);

    // The i-th value as the shortest decimal ("0.6", "1", "2500"), and as a double.
    std::string Text(int i) const;
    double Value(int i) const;
    // True when every value is a whole number.
    bool Whole() const;
};
