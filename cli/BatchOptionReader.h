// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BatchCommandLine.h"
#include "BatchOptionSet.h"

#include <QCommandLineParser>

// One pass over a command line: parse, then check the options of the chosen potential, the
// common options and the outputs. Each step returns false after setting the error.
class CBatchCommandLine::Reader
{
public:
    Reader(BatchOptions& options, QString& error, bool& fileProblem);
    Outcome Read(QStringList arguments);
private:
    // --states takes two values, N and PATH, which Qt's parser cannot: the PATH is taken out
    // here and the option keeps N. A PATH that looks like an option is the next option (a file
    // of such a name can be given as ./NAME).
    bool TakeStatesPath(QStringList& arguments);
    // --lesson: the lesson's options go before the command line's, each only where the command
    // line does not give it (BatchLessonOptions.cpp).
    bool TakeLesson(QStringList& arguments);
    // A lesson's drawing: its values, the boundary and the packet, no grid or strength.
    bool ReadDrawing();
    bool ReadLevels();
    // --measure and --seed.
    bool ReadMeasure();
    Outcome Refuse(const QString& message);
    bool Fail(const QString& message);
    bool ReadInt(const QCommandLineOption& option, const IntLimits& limits, int& value);
    bool ReadReal(const QCommandLineOption& option, const RealLimits& limits, double& value);
    // An option that the chosen potential does not use is an error, not silently ignored.
    bool Refused(const QCommandLineOption& option, const QString& appliesTo);
    bool ReadPotential();
    bool ReadPreset(const Preset& preset);
    // --barrier-width and --barrier-position, of the barrier only.
    bool ReadBarrierShape(const Preset& preset);
    bool ReadFilePotential();
    bool ReadPacket();
    bool ReadBoundary();
    bool ReadMethod();
    bool ReadSteps();
    bool ReadTime();
    bool ReadPath(const QCommandLineOption& option, const char* emptyMessage, std::string& path);
    // The parts of the teaching view, refused without it.
    bool TeachingPartsRefused();
    bool ReadView();
    bool ReadSize();
    // --units and --box-length, the picture's and the tables' units.
    bool ReadUnits();
    bool ReadOutputs();
    // --png writes PNG, or SVG or PDF by those extensions; --gif writes GIF.
    bool PictureExtensions();
    bool ReadSeriesAndAnimation();
    bool ReadTheory();
    bool ReadPlot();
    bool ReadSweep();
    bool ParseSweep(const QString& text, SweepRange& sweep);
    // NAME=V1,V2,...: the values as given, in their order.
    bool ParseSweepList(const QStringList& nameAndValues, SweepRange& sweep);
    // The quantity swept: it must be one the potential uses, and every value within its range.
    bool SweepQuantity(SweepRange& sweep);
    bool ReadShard();
    // --threads: one run's; a sweep's values divide them among its jobs.
    bool ReadThreads();
    // Two outputs written to one file would overwrite each other; two tables on standard
    // output would run into each other.
    bool OutputsDiffer();

    BatchOptionSet m_o;
    QCommandLineParser m_parser;
    bool m_statesPathGiven = false;
    BatchOptions& m_out;
    QString& m_error;
    bool& m_fileProblem;
};
