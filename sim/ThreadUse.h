// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a run takes its thread count: as given, or as the most of which its steps use all or one,
// whichever measures faster while they run (the program's own default, where the machine's other
// work may make the threads wait for each other).
enum class ThreadUse {
    Given,
    Fastest,
};
