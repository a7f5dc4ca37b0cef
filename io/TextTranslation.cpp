// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextTranslation.h"

namespace {

// Read without a lock by TranslateText, so setting it while another thread translates would be a
// data race.
TextLookup g_lookup = nullptr;

}  // namespace

void SetTextLookup(TextLookup lookup)
{
    g_lookup = lookup;
}

std::string TranslateText(const char* context, const char* sourceText)
{
    return g_lookup != nullptr ? g_lookup(context, sourceText) : std::string(sourceText);
}
