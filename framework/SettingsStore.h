// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>

// The application's settings file, kept in memory for the run and written back at its end.
//
// The file is the program's only while it holds nothing the program did not write: it is a
// regular file (or missing), every key is one the program knows, and its bytes are exactly
// what the program would write for the values it holds, and the user has not taken its write
// permissions away. Anything else (a named pipe, a
// foreign key, bytes appended by another tool, a file that does not parse) is left as it is:
// the values that could be read are used for the run, and nothing is written back.
//
// The real file is opened once, as a plain read, and never by QSettings itself: parsing and
// writing go through scratch files, so that no pipe or device in its place can block.
class CSettingsStore
{
public:
    // path: the settings file; knownKeys: every key the program may write ("Group/Key").
    CSettingsStore(QString path, QStringList knownKeys);

    void Read();
    // Writes the values back if the file is the program's; true if it did.
    bool Write() const;

    bool IsWritable() const { return m_bWritable; }
    QVariant Value(const QString& key) const;
    void SetValue(const QString& key, const QVariant& value);
    void Remove(const QString& key);

    const QString& Path() const { return m_path; }

private:
    static constexpr qint64 kMaxFileSize = 1 << 20;

    // The file's bytes as the program writes them for the given values.
    static QByteArray Serialize(const std::map<QString, QVariant>& values);
    bool IsRegularOrMissing() const;

    QString m_path;
    QStringList m_knownKeys;
    std::map<QString, QVariant> m_values;
    bool m_bWritable = false;
};
