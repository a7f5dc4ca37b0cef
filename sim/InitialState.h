// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
