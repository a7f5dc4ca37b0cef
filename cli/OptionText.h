// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/PlotGeometry.h"  // kMaxPictureSide
#include "sim/InputLimits.h"
#include "sim/Preset.h"

#include <QString>
#include <QStringList>

#include <string>

// The small pieces of text that tavon-batch's options and messages are made of: whole numbers
// as written, ranges, the presets' names, paths as bytes and as shown.

// Sweeps and animations stay within what a run can write.
inline constexpr int kMaxSweepValues = 10000;
inline constexpr IntLimits kJobsLimits{1, 256};
inline constexpr RealLimits kFpsLimits{0.1, 100.0};
// Picture sizes: from a few pixels to the largest picture the window draws.
inline constexpr IntLimits kPictureWidthLimits{2, kMaxPictureSide};
inline constexpr IntLimits kPictureHeightLimits{4, kMaxPictureSide};

// A whole number as written: digits, a minus sign before them at most; no spaces, no plus
// sign (Qt's own conversion takes both).
qlonglong WholeNumber(const QString& text, bool* ok);

// The same, within the range of an int.
int WholeInt(const QString& text, bool* ok);

// Whether a path's extension names a picture or video format other than the option's own
// (--gif x.svg would write GIF bytes under an SVG's name); a path with no such extension
// (none, or one of no picture format) is the option's to name.
bool NamesAnotherFormat(const std::string& path, const QStringList& own);

// The shortest decimal that reads back to the value.
QString Number(double value);

// Two integers around one separator, as in "800x600" or "2/4".
bool ReadIntegerPair(const QString& text, char separator, int& first, int& second);

// "300..5000", as --help writes a range.
QString Range(const IntLimits& limits);
QString Range(const RealLimits& limits);
// "0.1 to 100", or "above 0 and at most 100" where the lowest is excluded.
QString RangeInWords(const RealLimits& limits);

const PresetValues& Defaults(PresetKind kind);

// The potentials tavon-batch sets up, as --potential names them: "a, b or c" or "a|b|c".
QString PotentialNames(const QString& separator, const QString& last);
// Those that take a grid and a strength, "the a and the b"; those that take their values
// from a file, "file".
QString GridPresetNames();
QString ValuePresetNames();

// A path as bytes, exactly as the command line gave it.
std::string PathBytes(const QString& text);

// A path for a message: bytes that are not UTF-8 written as \xNN.
QString ShownPath(const std::string& path);

// Qt's parser says "Unknown option 'x'."; our messages start small and end without a point.
QString InOurStyle(QString message);
