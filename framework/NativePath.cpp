// SPDX-License-Identifier: GPL-3.0-or-later
#include "NativePath.h"

#include "io/NativeBytes.h"

// Converts paths between bytes and QString by way of UTF-16, so that the escapes are handled by
// the NativeBytes functions alone.
QString PathFromNative(const std::string& bytes)
{
    return QString::fromStdU16String(DecodeNativeBytes(bytes));
}

std::string NativeFromPath(const QString& path)
{
    return EncodeNativeBytes(path.toStdU16String());
}

QString PathForDisplay(const QString& path)
{
    return QString::fromStdString(EscapeNativeBytes(NativeFromPath(path)));
}
