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
};
