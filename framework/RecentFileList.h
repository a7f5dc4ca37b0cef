// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class CSettingsStore;

// The most recently used files, newest first, kept in the application's settings under
// one group with the keys "File1", "File2", ...
class CRecentFileList
{
public:
    CRecentFileList(QString group, int size);

    // The keys the list may write, for the settings store.
    QStringList Keys() const;
    void ReadList(const CSettingsStore& settings);
    void WriteList(CSettingsStore& settings) const;
    void Add(const QString& path);

    const QStringList& Files() const { return m_files; }

private:
    QString Key(int n) const;

    QString m_group;
    int m_nSize;
    QStringList m_files;
};
