// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BatchOptions.h"

#include <QString>
#include <QStringList>

// Parses and checks the command line of tavon-batch.
class CBatchCommandLine
{
public:
    // FileProblem: a file the command line names (a lesson) cannot be opened or read, as a
    // potential file that cannot be read is (exit status 1); Error: a bad command line; Schema:
    // --schema, the experiment's schema to be printed.
    enum class Outcome { Run, Help, Version, Schema, Error, FileProblem };

    // The arguments as text in which bytes that are not UTF-8 are kept (see NativeBytes.h).
    Outcome Parse(const QStringList& arguments);

    const BatchOptions& Options() const { return m_options; }
    // Why the command line was refused: names the option and what it accepts.
    const QString& ErrorText() const { return m_error; }
    QString HelpText() const;

private:
    class Reader;

    BatchOptions m_options;
    QString m_error;
    bool m_fileProblem = false;
};
