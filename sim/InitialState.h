// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <complex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a set-up starts from: the Gaussian packet (the default), the grid's stationary state n,
// the superposition of the states n and m with equal weights and relative phase 0, or a
// superposition of any states with complex weights (normalised by the start).
struct InitialState
{
    enum class Kind { Packet, State, Superposition, Weighted };
    // One state of a weighted superposition and its weight.
    struct Term
    {
        int n = 0;
        std::complex<double> weight;
        bool operator==(const Term&) const = default;
    };
    InitialState(Kind kind_ = Kind::Packet, int n_ = 0, int m_ = 1, std::vector<Term> terms_ = {})
        : kind(kind_), n(n_), m(m_), terms(std::move(terms_))
    {
    }

    Kind kind;
    int n;
    int m;
    std::vector<Term> terms;  // Weighted: in the order given, each n once

    bool IsPacket() const { return kind == Kind::Packet; }
    // The number of levels the start needs, from the lowest on.
    int LevelsNeeded() const;
    // The states and their weights, not yet normalised: n alone, n and m with 1 each, or the terms.
    std::vector<Term> Terms() const;
    // The same weights times one power of two, exactly, so that the largest part of any weight
    // lies in [1, 2): their squares then sum to a finite, positive number whatever the weights
    // given (1e-200 and 1e200 alike), and the shares they give are those of the weights.
    std::vector<Term> ScaledTerms() const;
    bool operator==(const InitialState&) const = default;
};

// "state:n", "superposition:n,m" (n and m different whole numbers from 0 on),
// "superposition:n1:c1,n2:c2,..." (different states, complex weights written as 0.5, -0.2i
// or 1+0.5i, not all zero), or "packet".
std::optional<InitialState> ParseInitialState(const std::string& text);
// The inverse: the text ParseInitialState reads back, to the same bits.
std::string InitialStateText(const InitialState& initial);

// The start after a click on the level n: the present start's states (a packet has none) with
// n added, or once more (its weight grows by 1); with remove, without n, and the packet once
// no state is left.
InitialState AfterLevelClick(const InitialState& present, int n, bool remove);

// Each level's share |c_n|^2 / sum |c|^2 of the start, by n (0 for the levels it lacks); empty
// for the packet. For stationary states these shares hold for all time.
std::vector<double> LevelShares(const InitialState& initial);
