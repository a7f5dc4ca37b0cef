// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// A directory of scratch files that lives as long as the object.
class TempDirectory
{
public:
    TempDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavon-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // Writes content byte for byte into a file of that name and returns its path.
    std::string Write(const std::string& name, const std::string& content) const
    {
        const std::filesystem::path path = m_path / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

private:
    std::filesystem::path m_path;
};

// n numerals "1 2 3 ...", one per line, with or without a line end after the last.
inline std::string CountingNumerals(int n, bool finalLineEnd = true)
{
    std::string text;
    for (int i = 1; i <= n; ++i) {
        text += std::to_string(i);
        if (i < n || finalLineEnd)
            text += '\n';
    }
    return text;
}
