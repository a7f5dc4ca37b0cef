#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

enum class PotentialKind { Oscillator, Barrier, File };

// What one tavon-batch run does, after the defaults are filled in and every value has been
// checked against the limits of the window's dialogs. Paths are bytes, as the command line
// gave them.
struct BatchOptions
{
    PotentialKind potential = PotentialKind::Oscillator;
    int points = 0;           // oscillator and barrier
    double strength = 0.0;    // oscillator K or barrier V, energy units
    int boundary = 0;
    std::string file;         // potential file; "-": standard input
    double timeStep = 0.0;    // file potentials
    double start = 0.0;       // file potentials
    std::int64_t steps = 0;
    std::string csvPath;      // empty: no CSV; "-": standard output
    bool report = false;
    std::string pngPath;      // empty: no picture
    int pngWidth = 800;
    int pngHeight = 600;

    bool WritesSomething() const { return !csvPath.empty() || report || !pngPath.empty(); }
};

// Parses and checks the command line of tavon-batch.
class CBatchCommandLine
{
public:
    enum class Outcome { Run, Help, Version, Error };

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
};
