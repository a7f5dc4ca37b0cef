// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A header of the lower floor that nothing of its own floor includes, naming the floor above.
#include "high/High.h"
