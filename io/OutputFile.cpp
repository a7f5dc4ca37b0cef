// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputFile.h"

#include "io/NativeBytes.h"
#include "io/TemporaryFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#ifndef __EMSCRIPTEN__
#include <sys/xattr.h>
#endif
#include <unistd.h>

namespace {

bool (*g_interrupted)() = nullptr;

// After EINTR: whether the program gives the wait up.
bool WaitBrokenOff()
{
    return g_interrupted != nullptr && g_interrupted();
}

}  // namespace

// A stream buffer that writes to a file descriptor and records the first error instead of
// throwing it.
class COutputFile::WriteBuffer : public std::streambuf
{
public:
    explicit WriteBuffer(int fd) : m_fd(fd) { setp(m_buffer, m_buffer + sizeof m_buffer); }

    int Error() const { return m_error; }
    bool Flush() { return WriteOut(); }

protected:
    int_type overflow(int_type c) override
    {
        if (!WriteOut())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return WriteOut() ? 0 : -1; }

    // A file can be sought in, to mend a header written before its contents (a video's); a
    // pipe or a terminal cannot, and says so with -1, leaving no error behind.
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode) override
    {
        if (!WriteOut())
            return pos_type(off_type(-1));
        const int whence = direction == std::ios_base::beg   ? SEEK_SET
                           : direction == std::ios_base::cur ? SEEK_CUR
                                                              : SEEK_END;
        const off_t at = ::lseek(m_fd, static_cast<off_t>(offset), whence);
        return at < 0 ? pos_type(off_type(-1)) : pos_type(static_cast<off_type>(at));
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode mode) override
    {
        return seekoff(off_type(position), std::ios_base::beg, mode);
    }

private:
    bool WriteOut()
    {
        const char* data = pbase();
        std::size_t left = static_cast<std::size_t>(pptr() - pbase());
        setp(m_buffer, m_buffer + sizeof m_buffer);
        while (left > 0 && m_error == 0) {
            const ssize_t written = ::write(m_fd, data, left);
            if (written < 0) {
                if (errno != EINTR || WaitBrokenOff())
                    m_error = errno;
                continue;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        return m_error == 0;
    }

    int m_fd;
    int m_error = 0;
    char m_buffer[1 << 16];
};

namespace {

// The descriptor among standard output and standard error whose file the path names, or -1.
int StandardStreamNamedBy(const std::string& path)
{
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0)
        return -1;
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat stream {};
        if (::fstat(fd, &stream) == 0 && stream.st_dev == named.st_dev &&
            stream.st_ino == named.st_ino)
            return fd;
    }
    return -1;
}

// The extended attributes of a file (its access lists, a security label, a user's own) onto
// the file behind fd, each as well as the system allows: one that cannot be set (a label only
// root may give, a file system without them) is left out.
void CopyExtendedAttributes(const std::string& from, int fd)
{
#ifdef __EMSCRIPTEN__
    // The file systems WebAssembly sees (Node's, through Emscripten) keep none.
    (void)from;
    (void)fd;
#else
    const ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
    if (size <= 0)
        return;
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t listed = ::listxattr(from.c_str(), names.data(), names.size());
    if (listed <= 0)
        return;
    std::vector<char> value;
    for (const char* name = names.data(); name < names.data() + listed; name += std::strlen(name) + 1) {
        const ssize_t length = ::getxattr(from.c_str(), name, nullptr, 0);
        if (length < 0)
            continue;
        value.resize(static_cast<std::size_t>(length));
        const ssize_t read = ::getxattr(from.c_str(), name, value.data(), value.size());
        if (read >= 0)
            (void)::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(read), 0);
    }
#endif
}

// The permissions of a new file: what open() with 0666 would give under the process's umask.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

COutputFile::COutputFile(std::string path, Waits waits) : m_path(std::move(path)), m_waits(waits) {}

void COutputFile::SetInterruptionCheck(bool (*interrupted)())
{
    g_interrupted = interrupted;
}

COutputFile::~COutputFile()
{
    Discard();
}

bool COutputFile::Fail(int error)
{
    if (m_error == 0)
        m_error = error;
    return false;
}

bool COutputFile::Open()
{
    if (m_path == kStandardOutput) {
        m_fd = STDOUT_FILENO;
    } else {
        struct stat status {};
        const bool exists = ::stat(m_path.c_str(), &status) == 0;
        const int standardStream = StandardStreamNamedBy(m_path);
        if (exists && S_ISDIR(status.st_mode))
            return Fail(EISDIR);
        if (standardStream >= 0) {
            // Replacing the file behind a redirection would throw away what the shell
            // appended to it before: write through the descriptor, as for "-".
            m_fd = standardStream;
        } else if (exists && !S_ISREG(status.st_mode)) {
            if (!OpenDirectly(m_path))
                return false;
        } else if (!OpenTemporary(m_path)) {
            return false;
        }
    }
    m_buffer = std::make_unique<WriteBuffer>(m_fd);
    m_stream = std::make_unique<std::ostream>(m_buffer.get());
    return true;
}

bool COutputFile::OpenDirectly(const std::string& path)
{
    // A device, a pipe or a socket cannot be replaced: it is written as it is. Opening a pipe
    // waits for its reader, unless nothing may wait (then a pipe without one is refused, and
    // the descriptor stays non-blocking, so that a write the reader does not take fails).
    const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (m_waits == Waits::Never ? O_NONBLOCK : 0);
    do {
        m_fd = ::open(path.c_str(), flags);
    } while (m_fd < 0 && errno == EINTR && !WaitBrokenOff());
    if (m_fd < 0)
        return Fail(errno);
    m_ownsFd = true;
    return true;
}

bool COutputFile::OpenTemporary(const std::string& path)
{
    m_target = Target(path);
    struct stat existing {};
    const bool exists = ::stat(m_target.c_str(), &existing) == 0;
    if (exists) {
        // A rename ignores the target's own mode: ask the system whether the user may write
        // the file, without changing it (non-blocking, should it have become a pipe).
        const int probe = ::open(m_target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (probe < 0)
            return Fail(errno);
        ::close(probe);
        // In a folder with the sticky bit (/tmp), only the file's owner, the folder's owner
        // or root may replace it: known now, before anything is written or replaced.
        struct stat folder {};
        const std::string parent = std::filesystem::path(m_target).parent_path().string();
        const uid_t user = ::geteuid();
        if (::stat(parent.empty() ? "." : parent.c_str(), &folder) == 0 &&
            (folder.st_mode & S_ISVTX) != 0 && user != 0 && existing.st_uid != user &&
            folder.st_uid != user)
            return Fail(EPERM);
    }
    const mode_t mode = exists ? existing.st_mode & 07777 : NewFileMode();

    const std::filesystem::path target(m_target);
    std::string pattern = (target.parent_path() / (target.filename().string() + ".XXXXXX")).string();
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0)
        return Fail(errno);
    m_ownsFd = true;
    m_temporary = pattern;
    TemporaryFiles::Enter(m_temporary);
    // The new file is the old one's in everything a rename lets us keep: its owner and group
    // (root replacing a user's file must not make it root's; others may at most give it a
    // group of their own, so a refusal is no failure), then its mode (a change of owner may
    // clear the set-id bits), then its extended attributes, the access lists among them.
    if (exists && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()))
        (void)::fchown(m_fd, existing.st_uid, existing.st_gid);
    if (::fchmod(m_fd, mode) != 0)
        return Fail(errno);
    if (exists)
        CopyExtendedAttributes(m_target, m_fd);
    return true;
}

std::string COutputFile::Target(const std::string& path)
{
    // A link is followed, so that the file it points to is replaced, not the link.
    std::error_code error;
    std::filesystem::path target(path);
    for (int depth = 0; depth < 40 && std::filesystem::is_symlink(target, error); ++depth) {
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error)
            break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.string();
}

bool COutputFile::SameFile(const std::string& first, const std::string& second)
{
    if (first == kStandardOutput || second == kStandardOutput)
        return first == second;
    struct stat a {};
    struct stat b {};
    if (::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    std::error_code error;
    const auto canonical = [&](const std::string& path) {
        return std::filesystem::weakly_canonical(std::filesystem::absolute(Target(path), error),
                                                 error);
    };
    return canonical(first) == canonical(second);
}

std::ostream& COutputFile::Stream()
{
    return *m_stream;
}

bool COutputFile::Finish()
{
    if (m_error != 0)
        return false;
    if (m_fd < 0)
        return Fail(EBADF);
    if (!m_buffer->Flush() || m_buffer->Error() != 0)
        return Fail(m_buffer->Error());
    if (!m_temporary.empty()) {
        if (::fsync(m_fd) != 0)
            return Fail(errno);
    }
    if (m_ownsFd) {
        const int fd = m_fd;
        m_fd = -1;
        m_ownsFd = false;
        if (::close(fd) != 0)
            return Fail(errno);
    }
    return true;
}

bool COutputFile::Replace()
{
    if (m_error != 0)
        return false;
    if (!m_temporary.empty()) {
        if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
            return Fail(errno);
        TemporaryFiles::Leave(m_temporary);
        m_temporary.clear();
    }
    return true;
}

void COutputFile::Discard()
{
    if (m_ownsFd) {
        ::close(m_fd);
        m_ownsFd = false;
    }
    m_fd = -1;
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        TemporaryFiles::Leave(m_temporary);
        m_temporary.clear();
    }
}

bool COutputFile::NamesStandardOutput(const std::string& path)
{
    return path != kStandardOutput && StandardStreamNamedBy(path) == STDOUT_FILENO;
}

std::string COutputFile::ErrorText() const
{
    const std::string name =
        m_path == kStandardOutput ? std::string("standard output") : EscapeNativeBytes(m_path);
    return "cannot write " + name + ": " + Reason();
}

std::string COutputFile::Reason() const
{
    return std::strerror(m_error != 0 ? m_error : EIO);
}
