#pragma once

#include "framework/DialogTemplate.h"

// The dialog templates of the program, by id (132 ... 136).
DialogTemplate DialogResource(int id);
