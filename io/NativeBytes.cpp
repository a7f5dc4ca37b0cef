// SPDX-License-Identifier: GPL-3.0-or-later
#include "NativeBytes.h"

#include <algorithm>
#include <cstdint>

namespace {

// Converts between native byte strings and UTF-16 text, and renders bytes for messages. Decoding
// and escaping walk the input the same way: one strict UTF-8 check measures the next sequence, and
// a failure consumes a single byte, so the loops always advance. Encoding reverses decoding by
// recognising surrogate pairs first, then lone units in 0xDC80 to 0xDCFF as escaped bytes. No
// state is kept between calls.
constexpr char32_t kEscapeBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of bytes, and its code point; 0 when
// the first byte begins no valid sequence.
int DecodeSequence(std::string_view bytes, char32_t& codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    int length = 0;
    unsigned char low = 0x80;   // allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size test must come first, as it guards the read of the second byte in a truncated
    // sequence.
    if (bytes.size() < static_cast<std::size_t>(length) || byte(1) < low || byte(1) > high)
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i)))
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    return length;
}

void AppendUtf16(std::u16string& text, char32_t codePoint)
{
    if (codePoint < 0x10000) {
        text += static_cast<char16_t>(codePoint);
    } else {
        // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
        codePoint -= 0x10000;
        text += static_cast<char16_t>(0xD800 + (codePoint >> 10));
        text += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    }
}

// Surrogates are not rejected here; the caller must sort them out beforehand.
void AppendUtf8(std::string& bytes, char32_t codePoint)
{
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (codePoint >> 18));
        bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

std::u16string DecodeNativeBytes(std::string_view bytes)
{
    std::u16string text;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t codePoint = 0;
        int length = DecodeSequence(bytes, codePoint);
        if (length == 0) {
            // Only bytes from 0x80 up get here, because ASCII always decodes. A lone 0xE9 becomes
            // 0xDCE9, and the bytes after it are examined afresh.
            codePoint = kEscapeBase + static_cast<unsigned char>(bytes[0]);
            length = 1;
        }
        AppendUtf16(text, codePoint);
        bytes.remove_prefix(static_cast<std::size_t>(length));
    }
    return text;
}

std::string EncodeNativeBytes(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // Pairs must be tested before escapes: in 0xD83D 0xDC80 the second unit would otherwise
        // turn into the raw byte 0x80.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(bytes, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            bytes += static_cast<char>(unit - kEscapeBase);
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // This direction loses information: the unit comes out as EF BF BD.
            AppendUtf8(bytes, kReplacement);  // no escape of ours: not a byte we decoded
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

std::string EscapeNativeBytes(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto escape = [&](std::string& text, std::string_view sequence) {
        for (const char c : sequence) {
            // Without the cast a signed char could give a negative index into kHex.
            const auto byte = static_cast<unsigned char>(c);
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xF];
        }
    };
    std::string text;
    while (!bytes.empty()) {
        char32_t codePoint = 0;
        const int length = DecodeSequence(bytes, codePoint);
        // An invalid sequence still takes one byte. A valid control character is escaped whole, so
        // U+0085 prints as \xC2\x85.
        const std::string_view sequence = bytes.substr(0, static_cast<std::size_t>(std::max(length, 1)));
        // Not UTF-8, or a control character (C0, DEL, C1), which a terminal would obey: an
        // escape sequence in a lesson's bad value could retitle the window or move the cursor.
        if (length == 0 || codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0))
            escape(text, sequence);
        else
            text.append(sequence);
        bytes.remove_prefix(sequence.size());
    }
    return text;
}
