// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The vector kernels are written with the x86-64 intrinsics of GCC and Clang and chosen at run
// time; on any other processor or compiler only the straightforward loops are built, which give
// the same bits.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TAVON_X86_VECTORS 1
#else
#define TAVON_X86_VECTORS 0
#endif
