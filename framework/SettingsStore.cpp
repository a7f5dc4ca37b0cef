// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsStore.h"

#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QString ScratchFile(const QTemporaryDir& directory)
{
    return directory.filePath(QStringLiteral("settings.conf"));
}

}  // namespace

CSettingsStore::CSettingsStore(QString path, QStringList knownKeys)
    : m_path(std::move(path)),
      m_knownKeys(std::move(knownKeys))
{
}

bool CSettingsStore::IsRegularOrMissing() const
{
    const QFileInfo info(m_path);
    return !info.exists() ? !info.isSymLink() : info.isFile();
}

void CSettingsStore::Read()
{
    m_values.clear();
    m_bWritable = false;
    if (!IsRegularOrMissing())
        return;  // a pipe would block the start for good; a device is no settings file
    QFile file(m_path);
    if (!file.exists()) {
        m_bWritable = true;
        return;
    }
    if (file.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return;

    QTemporaryDir scratch;
    if (!scratch.isValid())
        return;
    {
        QFile copy(ScratchFile(scratch));
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
            return;
    }
    QSettings parsed(ScratchFile(scratch), QSettings::IniFormat);
    if (parsed.status() != QSettings::NoError)
        return;  // nothing is used from a file that does not parse
    bool onlyKnownKeys = true;
    for (const QString& key : parsed.allKeys()) {
        if (m_knownKeys.contains(key))
            m_values[key] = parsed.value(key);
        else
            onlyKnownKeys = false;
    }
    // A file whose write permissions the user took away is read, never written back.
    const bool writePermitted = (QFileInfo(m_path).permissions() &
                                 (QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                                  QFileDevice::WriteOther)) != 0;
    m_bWritable = onlyKnownKeys && writePermitted && Serialize(m_values) == bytes;
}

QByteArray CSettingsStore::Serialize(const std::map<QString, QVariant>& values)
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return {};
    {
        QSettings settings(ScratchFile(scratch), QSettings::IniFormat);
        for (const auto& [key, value] : values)
            settings.setValue(key, value);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return {};
    }
    QFile written(ScratchFile(scratch));
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

bool CSettingsStore::Write() const
{
    if (!m_bWritable || !IsRegularOrMissing())
        return false;
    const QByteArray bytes = Serialize(m_values);
    if (bytes.isEmpty() && !m_values.empty())
        return false;
    QDir().mkpath(QFileInfo(m_path).path());
    return WriteWholeFile(m_path, bytes);
}

QVariant CSettingsStore::Value(const QString& key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? QVariant() : found->second;
}

void CSettingsStore::SetValue(const QString& key, const QVariant& value)
{
    m_values[key] = value;
}

void CSettingsStore::Remove(const QString& key)
{
    m_values.erase(key);
}
