// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchPotentialFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

// Keeps the path of each count in a static map and writes the file only while that entry is empty,
// so a later call with the same count only looks it up.
const std::string& PotentialFile(int count)
{
    static std::map<int, std::string> paths;
    std::string& path = paths[count];
    if (path.empty()) {
        path = (std::filesystem::temp_directory_path() /
                ("tavon-bench-" + std::to_string(count) + ".pot"))
                   .string();
        std::ofstream file(path);
        // The seed is fixed, so the noise does not change from run to run.
        std::mt19937_64 generator(7);
        std::uniform_real_distribution<double> noise(-0.05, 0.05);
        for (int i = 0; i < count; ++i)
            file << 0.5 * std::sin(i * 0.001) + noise(generator) << '\n';
    }
    return path;
}
