// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// tavon-batch run as a process, for tests that read its standard output.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// tavon-batch's standard output for these options (standard error dropped); the test fails
// unless it exits with the status expected.
inline std::string RunBatch(const std::vector<std::string>& options, int expectedStatus = 0)
{
    const auto quoted = [](const std::string& argument) {
        std::string text = "'";
        for (const char c : argument)
            text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return text + "'";
    };
    std::string command = quoted(TAVON_BATCH_PATH);
    for (const std::string& option : options)
        command += " " + quoted(option);
    std::FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    std::string out;
    char buffer[65536];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, read);
    const int status = ::pclose(pipe);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, expectedStatus) << command;
    return out;
}
