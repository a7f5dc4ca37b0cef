// SPDX-License-Identifier: GPL-3.0-or-later
#include "InitialState.h"

#include <algorithm>

std::optional<InitialState> ParseInitialState(const std::string& text)
{
    const auto wholeNumber = [](const std::string& digits) -> std::optional<int> {
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoi(digits);
    };
    InitialState initial;
    if (text == "packet")
        return initial;
    const std::string state = "state:";
    const std::string superposition = "superposition:";
    if (text.rfind(state, 0) == 0) {
        const auto n = wholeNumber(text.substr(state.size()));
        if (!n)
            return std::nullopt;
        initial.kind = InitialState::Kind::State;
        initial.n = *n;
        return initial;
    }
    if (text.rfind(superposition, 0) != 0)
        return std::nullopt;
    const std::string pair = text.substr(superposition.size());
    const auto comma = pair.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const auto n = wholeNumber(pair.substr(0, comma));
    const auto m = wholeNumber(pair.substr(comma + 1));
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
    case InitialState::Kind::Packet: break;
    }
    return "packet";
}
