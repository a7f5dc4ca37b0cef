// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The texts that the core shows the user are written in Polish, the program's own language.
// Qt's lupdate collects them: it reads TranslateText(context, text) as it reads
// QCoreApplication::translate, and TAVON_TRANSLATE_NOOP as QT_TRANSLATE_NOOP (for texts kept
// in tables and translated where they are shown). A front end that has loaded a translation
// installs a lookup; without one every text stays as written.

#define TAVON_TRANSLATE_NOOP(context, sourceText) sourceText

// Returns the translation of sourceText (UTF-8) in context, or sourceText itself.
using TextLookup = std::string (*)(const char* context, const char* sourceText);

// Installs the lookup (nullptr: none); call it before any thread that shows texts starts.
void SetTextLookup(TextLookup lookup);

// The text as the user reads it (UTF-8).
std::string TranslateText(const char* context, const char* sourceText);
