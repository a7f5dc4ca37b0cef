// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// What a set-up starts from: the Gaussian packet (the default), the grid's stationary state n,
// or the superposition of the states n and m with equal weights and relative phase 0.
struct InitialState
{
    enum class Kind { Packet, State, Superposition };
    Kind kind = Kind::Packet;
    int n = 0;
    int m = 1;

    bool IsPacket() const { return kind == Kind::Packet; }
    // The number of levels the start needs, from the lowest on.
    int LevelsNeeded() const
    {
        return kind == Kind::Packet ? 0 : 1 + (kind == Kind::State ? n : (n > m ? n : m));
    }
    bool operator==(const InitialState&) const = default;
};

// "state:n" or "superposition:n,m" (n and m different whole numbers from 0 on), or "packet".
std::optional<InitialState> ParseInitialState(const std::string& text);
// The inverse: the text ParseInitialState reads back.
std::string InitialStateText(const InitialState& initial);
