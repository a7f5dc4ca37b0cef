// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/DialogTemplate.h"

// The dialog templates of the program, by id (132 ... 138, and the presets' dialogs of
// PresetCommands.h).
DialogTemplate DialogResource(int id);
