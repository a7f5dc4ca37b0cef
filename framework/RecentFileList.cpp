#include "RecentFileList.h"

#include <QFileInfo>
#include <QSettings>

CRecentFileList::CRecentFileList(QString organisation, QString application, QString group,
                                 int size)
    : m_organisation(std::move(organisation)),
      m_application(std::move(application)),
      m_group(std::move(group)),
      m_nSize(size)
{
}

void CRecentFileList::ReadList()
{
    QSettings settings(m_organisation, m_application);
    m_bSettingsReadable = settings.status() == QSettings::NoError;
    m_files.clear();
    if (!m_bSettingsReadable)
        return;  // the list starts empty, and the file stays as it is
    settings.beginGroup(m_group);
    for (int n = 1; n <= m_nSize; ++n) {
        const QString path = settings.value(QStringLiteral("File%1").arg(n)).toString();
        if (!path.isEmpty())
            m_files.append(path);
    }
}

void CRecentFileList::WriteList() const
{
    if (!m_bSettingsReadable)
        return;
    QSettings settings(m_organisation, m_application);
    settings.beginGroup(m_group);
    for (int n = 1; n <= m_nSize; ++n) {
        const QString key = QStringLiteral("File%1").arg(n);
        if (n <= m_files.size())
            settings.setValue(key, m_files[n - 1]);
        else
            settings.remove(key);
    }
}

void CRecentFileList::Add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_files.removeAll(absolute);
    m_files.prepend(absolute);
    while (m_files.size() > m_nSize)
        m_files.removeLast();
}
