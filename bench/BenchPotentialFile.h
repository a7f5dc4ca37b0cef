// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The path of a file of count values of a smooth landscape with a little noise, one per line
// in the form people write, made once a run in the temporary directory.
const std::string& PotentialFile(int count);
