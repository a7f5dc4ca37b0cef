// SPDX-License-Identifier: GPL-3.0-or-later
#include "WholeFile.h"

#include "NativePath.h"

#include "io/OutputFile.h"

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    // The window's files: its thread never waits on a pipe.
    COutputFile file(NativeFromPath(path), COutputFile::Waits::Never);
    if (file.Open()) {
        file.Stream().write(bytes.constData(), bytes.size());
        if (file.Commit())
            return true;
    }
    if (reason != nullptr)
        *reason = QString::fromLocal8Bit(file.Reason());
    return false;
}
