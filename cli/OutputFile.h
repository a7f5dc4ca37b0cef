// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <ostream>
#include <string>

// One output of tavon-batch. A regular file is written to a temporary file beside it, which
// replaces the target only after everything was written and reached the disk: a failed or
// interrupted run leaves an old file exactly as it was. Standard output ("-") and devices
// (/dev/null, a named pipe) are written directly. Paths are bytes, passed to the system as
// they are.
class COutputFile
{
public:
    static constexpr const char* kStandardOutput = "-";

    explicit COutputFile(std::string path);
    ~COutputFile();  // removes the temporary file unless committed
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // Creates the temporary file (or opens the device); false, with ErrorText, on failure.
    bool Open();
    // Where the output is written; a failed write is remembered, never thrown.
    std::ostream& Stream();
    // Flushes, syncs and closes; false, with ErrorText, when anything written failed.
    bool Finish();
    // Puts the finished file in place of the target; false, with ErrorText, on failure.
    bool Replace();
    bool Commit() { return Finish() && Replace(); }
    // Gives the output up: the temporary file goes, the target stays as it was.
    void Discard();

    const std::string& Path() const { return m_path; }
    // The file a path names for writing: where a link points, the path itself otherwise.
    static std::string Target(const std::string& path);
    // Whether two output paths name the same file, also through links or other spellings.
    static bool SameFile(const std::string& first, const std::string& second);
    // "cannot write PATH: reason", the path escaped where it is not UTF-8.
    std::string ErrorText() const;

private:
    class WriteBuffer;

    bool Fail(int error);
    bool OpenTemporary(const std::string& target);

    std::string m_path;
    std::string m_target;     // the file that is replaced: the path, or where its link points
    std::string m_temporary;  // empty when written directly
    int m_fd = -1;
    bool m_ownsFd = false;
    int m_error = 0;
    std::unique_ptr<WriteBuffer> m_buffer;
    std::unique_ptr<std::ostream> m_stream;
};
