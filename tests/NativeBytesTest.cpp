// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes of file names carried through text without loss.

#include "io/NativeBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row feeds one byte string to decoding, encoding and escaping, so a new row must state both
// the decoded and the displayed form.
struct BytesCase
{
    const char* name;
    std::string bytes;
    // A byte outside valid UTF-8 becomes the lone low surrogate 0xDC00 plus its value, so 0xB1
    // gives U+DCB1.
    std::u16string text;     // what the bytes decode to
    // Undecodable bytes and control characters appear as \xNN per byte, so U+009B, valid as C2 9B,
    // shows as \xC2\x9B.
    std::string shown;       // how a message shows them
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of a dump of the
// struct.
void PrintTo(const BytesCase& c, std::ostream* out)
{
    *out << c.name;
}

class NativeBytesTest : public ::testing::TestWithParam<BytesCase>
{
};

TEST_P(NativeBytesTest, DecodeEncodeAndEscape)
{
    const BytesCase& c = GetParam();
    EXPECT_EQ(DecodeNativeBytes(c.bytes), c.text);
    // This must hold for malformed input too, since a file name that changed would no longer open
    // the same file.
    EXPECT_EQ(EncodeNativeBytes(DecodeNativeBytes(c.bytes)), c.bytes) << "back to the same bytes";
    EXPECT_EQ(EscapeNativeBytes(c.bytes), c.shown);
}

// Some literals are split because a hex escape takes in every hex digit after it. The row names
// become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, NativeBytesTest,
    ::testing::Values(
        BytesCase{"Ascii", "pot 1.pot", u"pot 1.pot", "pot 1.pot"},
        BytesCase{"Utf8", "po\xc5\x82owa \xe2\x80\x94 \xf0\x9f\x8c\x8a", u"połowa — 🌊",
                  "po\xc5\x82owa \xe2\x80\x94 \xf0\x9f\x8c\x8a"},
        BytesCase{"Latin2Byte", "pot\xb1.pot", u"pot\xdcb1.pot", "pot\\xB1.pot"},
        BytesCase{"LoneContinuation", "\x80", u"\xdc80", "\\x80"},
        BytesCase{"TruncatedSequence", "a\xc5", u"a\xdcc5", "a\\xC5"},
        BytesCase{"Overlong", "\xc0\xaf", u"\xdcc0\xdcaf", "\\xC0\\xAF"},
        BytesCase{"EncodedSurrogate", "\xed\xa0\x80", u"\xdced\xdca0\xdc80", "\\xED\\xA0\\x80"},
        BytesCase{"BeyondUnicode", "\xf4\x90\x80\x80", u"\xdcf4\xdc90\xdc80\xdc80",
                  "\\xF4\\x90\\x80\\x80"},
        BytesCase{"TerminalTitleEscape", "x\x1b]0;owned\x07y", u"x\x1b]0;owned\x07y",
                  "x\\x1B]0;owned\\x07y"},
        BytesCase{"LineEndTabAndDelete", "a\nb\tc\x7f", u"a\nb\tc\x7f", "a\\x0Ab\\x09c\\x7F"},
        BytesCase{"C1Control", "\xc2\x9b" "2J", u"\x9b" "2J", "\\xC2\\x9B" "2J"},
        BytesCase{"NoBreakSpaceIsText", "a\xc2\xa0" "b", u"a\xa0" "b", "a\xc2\xa0" "b"},
        BytesCase{"Empty", "", u"", ""}),
    [](const ::testing::TestParamInfo<BytesCase>& c) { return std::string(c.param.name); });

TEST(NativeBytesTest, TextThatNoBytesDecodedToBecomesReplacementCharacters)
{
    // A lone high surrogate stands for no byte, so it is encoded as U+FFFD, EF BF BD.
    EXPECT_EQ(EncodeNativeBytes(u"a\xd800" "b"), "a\xef\xbf\xbd" "b");
    EXPECT_EQ(EncodeNativeBytes(u"\xdc10"), "\xef\xbf\xbd") << "below the escapes' range";
}

}  // namespace
