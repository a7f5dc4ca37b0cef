// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentFileList.h"

#include "SettingsStore.h"

#include <QFileInfo>

// Keeps a bounded list of paths in memory, newest first; ReadList and WriteList copy it from and
// to numbered settings keys. Add changes only the memory, so WriteList must follow for the change
// to last.
CRecentFileList::CRecentFileList(QString group, int size)
    : m_group(std::move(group)),
      m_nSize(size)
{
}

QString CRecentFileList::Key(int n) const
{
    return QStringLiteral("%1/File%2").arg(m_group).arg(n);
}

QStringList CRecentFileList::Keys() const
{
    QStringList keys;
    for (int n = 1; n <= m_nSize; ++n)
        keys.append(Key(n));
    return keys;
}

void CRecentFileList::ReadList(const CSettingsStore& settings)
{
    m_files.clear();
    for (int n = 1; n <= m_nSize; ++n) {
        const QString path = settings.Value(Key(n)).toString();
        // Gaps close up: with only File1 and File3 stored, the list has two entries.
        if (!path.isEmpty())
            m_files.append(path);
    }
}

void CRecentFileList::WriteList(CSettingsStore& settings) const
{
    for (int n = 1; n <= m_nSize; ++n) {
        // Keys past the end are removed, so that old entries don't return at the next read.
        if (n <= m_files.size())
            settings.SetValue(Key(n), m_files[n - 1]);
        else
            settings.Remove(Key(n));
    }
}

void CRecentFileList::Add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing first moves a known path to the front instead of listing it twice.
    m_files.removeAll(absolute);
    m_files.prepend(absolute);
    while (m_files.size() > m_nSize)
        m_files.removeLast();
}
