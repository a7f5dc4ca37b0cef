// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "VideoEncoder.h"

#include <string>

// The video module (FFmpeg's libraries and the encoder over them), opened the first time a
// video is written, so that the program starts without the hundred libraries FFmpeg brings.
// It lies beside the program, in one of the folders kModuleFolders names relative to the
// program's (or import tavon's) own file: nothing outside the program's own tree is opened.
class CVideoModule
{
public:
    // The module's entry, loaded once; null, with the reason in Error(), where it cannot be.
    static MakeVideoEncoder Entry();
    static const std::string& Error();
};
