// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsStore.h"

#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QString ScratchFile(const QTemporaryDir& directory)
{
    return directory.filePath(QStringLiteral("settings.conf"));
}

// The file without the lines whose values are not of a form the program writes (integers
// and paths): Qt's parser turns "@Variant(...)" into a binary stream of any depth, and a file
// of nested lists overflows the stack. Such a value, or one continued on the next line, is
// left out before the parser sees it; the file is then no longer the program's own.
QByteArray WithoutForeignValues(const QByteArray& bytes)
{
    // A value's element that starts with '@' and a letter (a path's '@' is written "@@").
    static const QRegularExpression foreign(QStringLiteral(R"((^|,)\s*"?@[A-Za-z])"));
    QByteArray kept;
    bool continued = false;
    for (const QByteArray& line : bytes.split('\n')) {
        const bool wasContinued = continued;
        qsizetype backslashes = 0;
        for (qsizetype i = line.size(); i > 0 && (line[i - 1] == '\\' || line[i - 1] == '\r'); --i)
            backslashes += line[i - 1] == '\\' ? 1 : 0;
        continued = backslashes % 2 == 1;
        const qsizetype equals = line.indexOf('=');
        const bool keyLine = equals > 0 && !line.startsWith('[');
        if (wasContinued || (keyLine && continued) ||
            (keyLine && foreign.match(QString::fromLatin1(line.mid(equals + 1))).hasMatch()))
            continue;
        kept += line;
        kept += '\n';
    }
    kept.chop(1);
    return kept;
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
        const QByteArray parsable = WithoutForeignValues(bytes);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(parsable) != parsable.size())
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
