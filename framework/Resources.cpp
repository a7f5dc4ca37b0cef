// SPDX-License-Identifier: GPL-3.0-or-later
#include "Resources.h"

#include <QStringList>

// Looks up a frame's texts by position or id; a missing one gives an empty string, and n must not
// be negative.
QString FrameResources::DocumentField(int n) const
{
    const QStringList fields = documentString.split('\n');
    return n < fields.size() ? fields[n] : QString();
}

QString FrameResources::String(int id) const
{
    const auto found = strings.find(id);
    return found == strings.end() ? QString() : found->second;
}
