// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// File names and command-line arguments on Linux are bytes, usually but not always UTF-8:
// names from old archives made on Windows carry code-page bytes. These functions carry such
// bytes through UTF-16 text without loss: a byte that is no part of valid UTF-8 becomes the
// lone surrogate U+DC00 + byte, and turns back into the same byte (the "surrogate escape"
// of PEP 383). Valid UTF-8 never holds a surrogate, so the way back is unique.

std::u16string DecodeNativeBytes(std::string_view bytes);
std::string EncodeNativeBytes(std::u16string_view text);

// The bytes for a message: valid UTF-8 as it is, every other byte and every control character
// (C0, DEL and C1, which a terminal would obey) written as \xNN.
std::string EscapeNativeBytes(std::string_view bytes);
