#pragma once

#include <QString>
#include <QStringList>

// The most recently used files, newest first, kept in the application's settings under
// one group with the keys "File1", "File2", ...
class CRecentFileList
{
public:
    CRecentFileList(QString organisation, QString application, QString group, int size);

    void ReadList();
    // Writes the list back, unless the settings could not be read: a file the program cannot
    // understand is left as it is rather than replaced.
    void WriteList() const;
    void Add(const QString& path);

    const QStringList& Files() const { return m_files; }
    int Size() const { return m_nSize; }

private:
    QString m_organisation;
    QString m_application;
    QString m_group;
    int m_nSize;
    QStringList m_files;
    bool m_bSettingsReadable = true;
};
