// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes as the whole content of a file, through the program's one writer (see
// io/OutputFile.h): a regular file is replaced atomically, a device or a pipe is written
// directly. On failure the old file stays as it was, and reason gets the system's words.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr);
