// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <ostream>
#include <string>

// Every file the program writes, in both front ends. A regular file is written to a temporary
// file beside it, which replaces the target only after everything was written and reached the
// disk: a failed or interrupted run leaves an old file exactly as it was. A target the user
// could not open for writing (a write-protected file) is refused as a direct open would be.
// Standard output ("-"), a path that names the process's own standard output or error, and
// anything that is not a regular file (a device, a named pipe, a socket) are written directly
// and never replaced. Paths are bytes, passed to the system as they are.
class COutputFile
{
public:
    static constexpr const char* kStandardOutput = "-";

    // Whether writing may wait on the other end of a pipe: a program that reads its outputs
    // into pipes may; the window's thread never does (a pipe without a reader is refused at
    // once, and a write the reader does not take in time fails instead of waiting).
    enum class Waits { Allowed, Never };

    explicit COutputFile(std::string path, Waits waits = Waits::Allowed);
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
    // The temporary file beside the target; empty when written directly or once replaced.
    const std::string& Temporary() const { return m_temporary; }
    // The file a path names for writing: where a link points, the path itself otherwise.
    static std::string Target(const std::string& path);
    // Whether two output paths name the same file, also through links or other spellings.
    static bool SameFile(const std::string& first, const std::string& second);
    // Whether a path names the file behind descriptor 1, whatever its spelling
    // (/dev/stdout, /proc/self/fd/1, the file standard output was redirected to).
    static bool NamesStandardOutput(const std::string& path);
    // "cannot write PATH: reason", the path escaped where it is not UTF-8.
    std::string ErrorText() const;
    // The system's reason for the failure, as strerror gives it.
    std::string Reason() const;

    // What a wait that a signal broke off asks: true gives the wait up as a failure (the
    // program is ending on that signal), false waits again. Without a check every wait is
    // taken up again. The check must be safe to call at any time (it reads a flag).
    static void SetInterruptionCheck(bool (*interrupted)());

private:
    class WriteBuffer;

    bool Fail(int error);
    bool OpenDirectly(const std::string& path);
    bool OpenTemporary(const std::string& target);

    std::string m_path;
    std::string m_target;     // the file that is replaced: the path, or where its link points
    std::string m_temporary;  // empty when written directly
    Waits m_waits;
    int m_fd = -1;
    bool m_ownsFd = false;
    int m_error = 0;
    std::unique_ptr<WriteBuffer> m_buffer;
    std::unique_ptr<std::ostream> m_stream;
};
