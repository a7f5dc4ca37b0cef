// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

// Paths as the system knows them (bytes) and as the program holds them (text), without loss:
// bytes that are not UTF-8, as in names from old Windows archives, are carried through the
// text as escapes (see io/NativeBytes.h). Qt's own conversion would replace them, and the
// name would no longer open its file.
QString PathFromNative(const std::string& bytes);
std::string NativeFromPath(const QString& path);
// For captions and messages: such bytes shown as \xNN.
QString PathForDisplay(const QString& path);
