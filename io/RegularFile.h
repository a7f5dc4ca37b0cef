// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file (or a link to one) for reading without ever waiting: the open itself
// does not block, so that a named pipe without a writer, a device or a directory is refused
// at once with its reason instead of holding the program, and what is opened is the file that
// was checked (no gap between a look and the open). Empty, with the system's reason or "not a
// regular file", on failure.
FileHandle OpenRegularFile(const std::string& path, std::string& reason);
