// SPDX-License-Identifier: GPL-3.0-or-later
#include "InitialState.h"

#include "io/KeyValueText.h"
#include "io/NumberGrammar.h"

#include <algorithm>
#include <cmath>

namespace {

std::optional<int> WholeNumber(const std::string& digits)
{
    // Nine digits at most keep the value at or below 999999999, which fits a 32-bit int, so stoi
    // can neither overflow nor throw. Signs, spaces and points are refused; leading zeros pass, so
    // "007" is 7.
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(digits);
}

// A complex weight: "a", "bi" or "a+bi" / "a-bi", a and b numerals of the program's grammar.
std::optional<std::complex<double>> ParseWeight(const std::string& text)
{
    // Must come first, as back() on an empty string is undefined.
    if (text.empty())
        return std::nullopt;
    if (text.back() != 'i') {
        const auto real = RealOfText(text);
        return real ? std::optional(std::complex<double>(*real, 0.0)) : std::nullopt;
    }
    const std::string body = text.substr(0, text.size() - 1);
    // The imaginary part starts at the last sign that is not the first character nor follows
    // an exponent's e.
    std::size_t split = std::string::npos;
    // The loop runs on to the end, so the last fitting sign wins. In "1e-3-2e-4i" the signs at 2
    // and 7 follow an e and are skipped, which leaves split = 4: real part "1e-3", imaginary part
    // "-2e-4" with its sign.
    for (std::size_t i = 1; i < body.size(); ++i) {
        if ((body[i] == '+' || body[i] == '-') && body[i - 1] != 'e' && body[i - 1] != 'E')
            split = i;
    }
    const auto imaginary = RealOfText(split == std::string::npos ? body : body.substr(split));
    if (!imaginary)
        return std::nullopt;
    if (split == std::string::npos)
        return std::complex<double>(0.0, *imaginary);
    const auto real = RealOfText(body.substr(0, split));
    return real ? std::optional(std::complex<double>(*real, *imaginary)) : std::nullopt;
}

std::string WeightText(std::complex<double> weight)
{
    // A part is left out only when it is +0, the value ParseWeight fills in for a missing part. A
    // part of -0 is written out, or its sign would be lost on reading back. The weight 0 counts as
    // real and gives a single numeral.
    const bool realOnly = weight.imag() == 0.0 && !std::signbit(weight.imag());
    const bool imaginaryOnly = weight.real() == 0.0 && !std::signbit(weight.real()) && !realOnly;
    if (realOnly)
        return FormatRoundTrip(weight.real());
    const std::string imaginary = FormatRoundTrip(weight.imag()) + "i";
    if (imaginaryOnly)
        return imaginary;
    // A negative imaginary numeral brings its own sign, which serves as the separator; otherwise a
    // plus must be put in.
    return FormatRoundTrip(weight.real()) + (imaginary.front() == '-' ? "" : "+") + imaginary;
}

std::optional<InitialState> ParseWeighted(const std::string& list)
{
    InitialState initial;
    initial.kind = InitialState::Kind::Weighted;
    std::size_t begin = 0;
    // With <= a trailing comma still yields one more, empty term, which fails for want of a colon:
    // in "0:1," begin reaches 4, the size. After a proper last term begin is size + 1 and the loop
    // ends.
    while (begin <= list.size()) {
        const std::size_t end = std::min(list.find(',', begin), list.size());
        const std::string term = list.substr(begin, end - begin);
        const std::size_t colon = term.find(':');
        if (colon == std::string::npos)
            return std::nullopt;
        const auto n = WholeNumber(term.substr(0, colon));
        const auto weight = ParseWeight(term.substr(colon + 1));
        if (!n || !weight || !std::isfinite(weight->real()) || !std::isfinite(weight->imag()))
            return std::nullopt;
        // Each state may appear once, because LevelShares assigns a share per state instead of
        // adding, and AfterLevelClick changes only the first match.
        if (std::any_of(initial.terms.begin(), initial.terms.end(),
                        [&](const InitialState::Term& t) { return t.n == *n; }))
            return std::nullopt;
        initial.terms.push_back({*n, *weight});
        begin = end + 1;
    }
    // With every weight zero there would be nothing to normalise. A weight of -0 compares equal to
    // 0 and counts as zero too.
    if (std::all_of(initial.terms.begin(), initial.terms.end(),
                    [](const InitialState::Term& t) { return t.weight == std::complex<double>(); }))
        return std::nullopt;
    return initial;
}

}  // namespace

int InitialState::LevelsNeeded() const
{
    // Starting from -1 makes the result 0 for the packet, which has no terms; states 2 and 5 give
    // 6, the levels 0 to 5.
    int highest = -1;
    for (const Term& term : Terms())
        highest = std::max(highest, term.n);
    return highest + 1;
}

std::vector<InitialState::Term> InitialState::Terms() const
{
    switch (kind) {
    case Kind::Packet: return {};
    case Kind::State: return {{n, 1.0}};
    case Kind::Superposition: return {{n, 1.0}, {m, 1.0}};
    case Kind::Weighted: return terms;
    }
    return {};
}

std::optional<InitialState> ParseInitialState(const std::string& text)
{
    InitialState initial;
    if (text == "packet")
        return initial;
    const std::string state = "state:";
    const std::string superposition = "superposition:";
    if (text.rfind(state, 0) == 0) {
        const auto n = WholeNumber(text.substr(state.size()));
        if (!n)
            return std::nullopt;
        initial.kind = InitialState::Kind::State;
        initial.n = *n;
        return initial;
    }
    if (text.rfind(superposition, 0) != 0)
        return std::nullopt;
    const std::string pair = text.substr(superposition.size());
    // A colon anywhere selects the weighted form, so every term must then carry a weight: "0:1,2"
    // is refused.
    if (pair.find(':') != std::string::npos)
        return ParseWeighted(pair);
    const auto comma = pair.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const auto n = WholeNumber(pair.substr(0, comma));
    const auto m = WholeNumber(pair.substr(comma + 1));
    if (!n || !m || *n == *m)
        return std::nullopt;
    initial.kind = InitialState::Kind::Superposition;
    initial.n = *n;
    initial.m = *m;
    return initial;
}

std::string InitialStateText(const InitialState& initial)
{
    switch (initial.kind) {
    case InitialState::Kind::State: return "state:" + std::to_string(initial.n);
    case InitialState::Kind::Superposition:
        return "superposition:" + std::to_string(initial.n) + "," + std::to_string(initial.m);
    case InitialState::Kind::Weighted: {
        std::string text = "superposition:";
        for (const InitialState::Term& term : initial.terms) {
            // Compares addresses, which finds the first term only because the loop takes its
            // elements by reference.
            if (&term != &initial.terms.front())
                text += ',';
            text += std::to_string(term.n);
            text += ':';
            text += WeightText(term.weight);
        }
        return text;
    }
    case InitialState::Kind::Packet: break;
    }
    return "packet";
}

InitialState AfterLevelClick(const InitialState& present, int n, bool remove)
{
    // Terms() turns every kind into a weighted list, so a single state also comes back as
    // Weighted: a click on 2 at "state:2" gives "superposition:2:2".
    std::vector<InitialState::Term> terms = present.Terms();
    const auto term = std::find_if(terms.begin(), terms.end(),
                                   [n](const InitialState::Term& t) { return t.n == n; });
    if (term == terms.end()) {
        if (!remove)
            terms.push_back({n, 1.0});
    } else {
        term->weight += 1.0;  // a weight of -1 given on the command line comes to 0: removed
        if (remove || term->weight == 0.0)
            terms.erase(term);
    }
    // An empty weighted list would be written as "superposition:", which ParseInitialState
    // refuses.
    if (terms.empty())
        return InitialState();
    // n = 0 and m = 1 are the defaults ParseWeighted leaves in place; the defaulted == compares
    // them too, so equal terms make equal starts.
    return InitialState(InitialState::Kind::Weighted, 0, 1, std::move(terms));
}

std::vector<InitialState::Term> InitialState::ScaledTerms() const
{
    std::vector<Term> scaled = Terms();
    double largest = 0.0;
    for (const Term& term : scaled)
        largest = std::max({largest, std::abs(term.weight.real()), std::abs(term.weight.imag())});
    // ilogb gives no usable exponent for zero or infinity, so such weights go back unscaled.
    if (!(largest > 0.0) || !std::isfinite(largest))
        return scaled;
    // For a largest part of 6, ilogb is 2 and everything is multiplied by 2^-2: 6 becomes 1.5 and
    // 3 becomes 0.75.
    const int exponent = -std::ilogb(largest);
    for (Term& term : scaled)
        term.weight = {std::ldexp(term.weight.real(), exponent), std::ldexp(term.weight.imag(), exponent)};
    return scaled;
}

std::vector<double> LevelShares(const InitialState& initial)
{
    const std::vector<InitialState::Term> terms = initial.ScaledTerms();
    std::vector<double> shares(static_cast<std::size_t>(initial.LevelsNeeded()), 0.0);
    double total = 0.0;
    for (const InitialState::Term& term : terms)
        total += std::norm(term.weight);
    // Catches the packet, whose sum over no terms is 0, before the division below.
    if (!(total > 0.0))
        return {};
    // Weights 1 on state 0 and 2i on state 2 are scaled to 0.5 and i, with squares 0.25 and 1 and
    // total 1.25: the shares are 0.2, 0 and 0.8.
    for (const InitialState::Term& term : terms)
        shares[static_cast<std::size_t>(term.n)] = std::norm(term.weight) / total;
    return shares;
}
