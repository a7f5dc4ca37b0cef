// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempDirectory.h"

#include "io/NumeralScanner.h"
#include "io/PotentialFileLoad.h"
#include "io/PotentialFileReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cerrno>
#include <cstring>
#include <ios>
#include <sys/stat.h>
#include <sstream>
#include <vector>

namespace {

// Tests the reading of potential files, from single numerals up to the message the user gets.
// Texts in memory and made-up stream buffers go through ReadPotentialStream, paths through
// ReadPotentialValues; both put their numbers into a CDoubleArray and return a
// PotentialReadResult. A table of short texts settles where the reading ends, while the cap,
// refused paths and read errors are tested on files and on buffers that never end or that throw.
// The result and the number of values together decide the outcome and its message.
std::vector<double> Values(CDoubleArray& array)
{
    std::vector<double> values;
    for (int i = 0; i < array.GetCount(); ++i)
        values.push_back(array.ElementAt(i));
    return values;
}

// Reading a text from memory: the numerals taken before the reading ended.
std::vector<double> ReadText(const std::string& text)
{
    // The buffer takes the string with its length, so a NUL byte in a test text reaches the reader
    // like any other byte.
    std::stringbuf source(text);
    CDoubleArray array(400, 400);
    ReadPotentialStream(source, array);
    return Values(array);
}

struct NumeralCase
{
    const char* name;
    std::string text;
    std::vector<double> values;
};

void PrintTo(const NumeralCase& c, std::ostream* out)
{
    *out << c.name;
}

class NumeralGrammarTest : public ::testing::TestWithParam<NumeralCase>
{
};

TEST_P(NumeralGrammarTest, ReadsTheNumeralsBeforeTheFirstNonNumeral)
{
    const std::vector<double> values = ReadText(GetParam().text);
    ASSERT_EQ(values.size(), GetParam().values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i], GetParam().values[i]) << "value " << i;
        // 0.0 and -0.0 compare equal, so the sign needs its own check: -1e-999 has to come out as
        // -0.0.
        EXPECT_EQ(std::signbit(values[i]), std::signbit(GetParam().values[i])) << "value " << i;
    }
}

// A complete numeral counts even if a stray character follows: "1 2x 3" gives 1 and 2. One that
// breaks off is dropped whole: "1 2e 3" gives only 1. The size of the value decides, not its
// exponent: 1 with 400 zeros and e-5 is 1e395, too large for a double, while 400 zeros after the
// point and then 1e5 make 1e-396, which becomes zero. The case names become test names, so they
// must be unique and valid as part of an identifier.
INSTANTIATE_TEST_SUITE_P(
    Table, NumeralGrammarTest,
    ::testing::Values(
        NumeralCase{"Forms", "+2 -0.5 .5 5. 1e-3 2.5E+2 7e2 -.25e-1 0",
                    {2, -0.5, 0.5, 5, 0.001, 250, 700, -0.025, 0}},
        NumeralCase{"Separators", "1\t2\r\n3\v4\f5  \n\n 6", {1, 2, 3, 4, 5, 6}},
        NumeralCase{"Empty", "", {}},
        NumeralCase{"OnlyWhitespace", " \n\t\r\n", {}},
        NumeralCase{"DecimalComma", "1,5 2,5 3,5", {1}},
        NumeralCase{"WordEndsReading", "1 2 abc 3", {1, 2}},
        NumeralCase{"SecondPointStartsNextNumeral", "1.2.3", {1.2, 0.3}},
        NumeralCase{"SignStartsNextNumeral", "1-2+3", {1, -2, 3}},
        NumeralCase{"LoneSign", "1 - 2", {1}},
        NumeralCase{"LonePoint", "1 . 2", {1}},
        NumeralCase{"ExponentWithoutDigits", "1 2e 3", {1}},
        NumeralCase{"ExponentSignWithoutDigits", "1 2e+ 3", {1}},
        NumeralCase{"ExponentNeedsMantissaDigits", "1 .e5", {1}},
        NumeralCase{"LetterAfterNumeralEndsReading", "1 2x 3", {1, 2}},
        NumeralCase{"HexIsNoNumeral", "1 0x10", {1, 0}},
        NumeralCase{"InfinityWordIsNoNumeral", "1 inf", {1}},
        NumeralCase{"NaNWordIsNoNumeral", "1 nan", {1}},
        NumeralCase{"NulByteEndsReading", std::string("1 2\0 3", 6), {1, 2}},
        NumeralCase{"LongNumeral", "0.1000000000000000000000000000000000000001 1",
                    {0.1, 1}},
        NumeralCase{"ManyDigitsRoundCorrectly", "9007199254740993 1", {9007199254740992.0, 1}},
        NumeralCase{"TooLargeEndsReading", "1 1e999 2", {1}},
        NumeralCase{"TooLargeNegativeEndsReading", "1 -1e999 2", {1}},
        NumeralCase{"TooLargeWithNegativeExponent", "1 1" + std::string(400, '0') + "e-5 2", {1}},
        NumeralCase{"TooSmallIsZero", "1 1e-999 -1e-999 2", {1, 0.0, -0.0, 2}},
        NumeralCase{"TooSmallWithPositiveExponent", "0." + std::string(400, '0') + "1e5 2",
                    {0.0, 2}},
        NumeralCase{"SubnormalKept", "4.9406564584124654e-324", {4.9406564584124654e-324}},
        NumeralCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF" "0.5\r\n1\r\n", {0.5, 1}},
        NumeralCase{"PartOfAByteOrderMark", "\xEF\xBB" "0.5 1", {}},
        NumeralCase{"ByteOrderMarkLaterEndsReading", "1 \xEF\xBB\xBF" "2", {1}},
        NumeralCase{"BinaryBytes", std::string("3 \x01\x02\xff 4", 7), {3}}),
    [](const ::testing::TestParamInfo<NumeralCase>& c) { return std::string(c.param.name); });

TEST(NumeralGrammarTest, NumeralsBeyondTheLengthLimitEndReading)
{
    // "0." and the final 5 take three characters, so the numeral is exactly kMaxNumeralLength long
    // and still accepted. Its value is too small for a double and reads as 0.0.
    const std::string longest = "0." + std::string(CNumeralScanner::kMaxNumeralLength - 3, '0') + "5";
    EXPECT_EQ(ReadText("1 " + longest + " 2"), (std::vector<double>{1, 0.0, 2}));
    // One more zero at the end exceeds the limit. The whole numeral is dropped, not cut short, and
    // the 2 behind it is never stored.
    EXPECT_EQ(ReadText("1 " + longest + "0 2"), (std::vector<double>{1}));
}

class PotentialFileReaderTest : public ::testing::Test
{
protected:
    PotentialReadResult Read(const std::string& path)
    {
        return ReadPotentialValues(path, values);
    }
    TempDirectory directory;
    CDoubleArray values{400, 400};
};

TEST_F(PotentialFileReaderTest, MissingFileIsNotOpened)
{
    const PotentialReadResult result = Read((directory.Path() / "missing.pot").string());
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(values.GetCount(), 0);
}

TEST_F(PotentialFileReaderTest, DirectoryIsNotOpened)
{
    EXPECT_FALSE(Read(directory.Path().string()).opened);
}

TEST_F(PotentialFileReaderTest, ReadsEveryValueUpToTheEndOfTheFile)
{
    // With 0 nothing is stored, 299 to 301 lie around the minimum that ClassifyPotentialRead
    // applies later and the reader itself ignores, and 99999 is the last count below the cap.
    for (const int count : {0, 299, 300, 301, 99999}) {
        for (const bool lineEnd : {true, false}) {
            CDoubleArray array(400, 400);
            const auto path = directory.Write("counting.pot", CountingNumerals(count, lineEnd));
            const PotentialReadResult result = ReadPotentialValues(path, array);
            EXPECT_TRUE(result.opened);
            EXPECT_FALSE(result.capped);
            ASSERT_EQ(array.GetCount(), count) << "line end after the last: " << lineEnd;
            if (count > 0) {
                // The numerals count from 1, so the last value equals the count. With a count of 0
                // the index would be -1, hence the condition.
                EXPECT_EQ(array.ElementAt(count - 1), count);
            }
        }
    }
}

TEST_F(PotentialFileReaderTest, StopsRightAfterTheHundredThousandthValue)
{
    for (const int count : {100000, 100001, 150000}) {
        CDoubleArray array(400, 400);
        // Garbage after the cap would end the reading anyway; the cap must win.
        const auto path =
            directory.Write("many.pot", CountingNumerals(count) + "garbage");
        const PotentialReadResult result = ReadPotentialValues(path, array);
        EXPECT_TRUE(result.opened);
        // Reaching the cap is enough: with exactly 100000 numerals no number is lost and the
        // result is still capped.
        EXPECT_TRUE(result.capped) << count;
        ASSERT_EQ(array.GetCount(), 100000);
        EXPECT_EQ(array.ElementAt(99999), 100000);
    }
}

TEST_F(PotentialFileReaderTest, OnlyRegularFilesAreOpened)
{
    const std::string pipe = (directory.Path() / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(Read(pipe).opened) << "a pipe without a writer would block for good";
    // /dev/zero can be opened and never ends, so the type of the file has to be checked, not only
    // whether opening works.
    EXPECT_FALSE(Read("/dev/zero").opened);
    const std::string link = (directory.Path() / "link.pot").string();
    const std::string target = directory.Write("target.pot", "1 2 3");
    std::filesystem::create_symlink(target, link);
    EXPECT_TRUE(Read(link).opened);
    EXPECT_EQ(values.GetCount(), 3);
}

// Numbers without end, produced as they are read; counts what the reader takes.
class EndlessNumbers : public std::streambuf
{
public:
    EndlessNumbers()
    {
        for (std::size_t i = 0; i < sizeof m_chunk; i += 4)
            std::memcpy(m_chunk + i, "0.5 ", 4);
    }

    std::size_t consumed = 0;

protected:
    // Called when the current chunk is used up. It offers the same chunk again and never returns
    // the end-of-file value, so only the reader can end the reading.
    int_type underflow() override
    {
        consumed += sizeof m_chunk;
        setg(m_chunk, m_chunk, m_chunk + sizeof m_chunk);
        return traits_type::to_int_type(m_chunk[0]);
    }

private:
    char m_chunk[4096];
};

TEST_F(PotentialFileReaderTest, ReadingStopsAtTheCapAndReadsNoFurther)
{
    EndlessNumbers endless;
    EXPECT_TRUE(ReadPotentialStream(endless, values).capped);
    EXPECT_EQ(values.GetCount(), kMaxPotentialValues);
    // 100000 numerals of 4 characters are 400000 bytes, which takes 98 chunks or 401408 bytes. The
    // bound of 408192 leaves room for one further chunk and no more.
    EXPECT_LT(endless.consumed, 100000u * 4 + 8192) << "not a byte more than the cap needs";

    // A file of several gigabytes, mostly a hole, after more numbers than the cap.
    const std::string path = directory.Write("huge.pot", CountingNumerals(100001));
    std::filesystem::resize_file(path, 5ULL << 30);
    CDoubleArray huge(400, 400);
    const PotentialReadResult result = ReadPotentialValues(path, huge);
    EXPECT_TRUE(result.capped);
    EXPECT_EQ(huge.GetCount(), kMaxPotentialValues);
}

TEST_F(PotentialFileReaderTest, ReadsNamesWithSpacesAndNonAsciiCharacters)
{
    const auto path = directory.Write("potencjał studni — 1.pot", "0.5 -1 2e1");
    ASSERT_TRUE(Read(path).opened);
    EXPECT_EQ(Values(values), (std::vector<double>{0.5, -1, 20}));
}

// A stream buffer that fails the way the standard file buffer does when the system cannot
// read: it throws from underflow, after some good input.
class FailingBuffer : public std::streambuf
{
public:
    explicit FailingBuffer(std::string good) : m_good(std::move(good))
    {
        // The read pointers point into m_good, so they are set after the string was moved in. A
        // copy of this object would keep pointing into the first one's string.
        setg(m_good.data(), m_good.data(), m_good.data() + m_good.size());
    }

protected:
    int_type underflow() override
    {
        throw std::ios_base::failure("basic_filebuf::underflow error reading the file");
    }

private:
    std::string m_good;
};

TEST_F(PotentialFileReaderTest, AReadErrorEndsTheReadingAndIsReported)
{
    // Without a line end the last of the 400 numerals could still go on, so the reader asks for
    // one more character and meets the exception.
    FailingBuffer failing(CountingNumerals(400, false));
    const PotentialReadResult result = ReadPotentialStream(failing, values);
    EXPECT_TRUE(result.opened);
    EXPECT_TRUE(result.readFailed);
    EXPECT_FALSE(result.capped);
    // Only a part of the text is compared, because what() of this exception may add a description
    // of its error code.
    EXPECT_NE(result.reason.find("error reading"), std::string::npos);
    EXPECT_EQ(values.GetCount(), 399) << "the numeral cut by the failure is not stored";

    // A real file that opens and then fails: /proc/self/mem gives EIO at address 0.
    if (std::filesystem::is_regular_file("/proc/self/mem")) {
        CDoubleArray mem(400, 400);
        const PotentialReadResult real = ReadPotentialValues("/proc/self/mem", mem);
        EXPECT_TRUE(real.opened);
        EXPECT_TRUE(real.readFailed);
        // Unlike the thrown text above, the reason here is exactly the system's text for EIO.
        EXPECT_EQ(real.reason, std::strerror(EIO));
    }
}

TEST(PotentialFileLoadTest, EachOutcomeHasItsMessage)
{
    struct Case
    {
        PotentialReadResult read;
        int count;
        PotentialFileOutcome outcome;
        std::string text;
        MessageSeverity severity;
    };
    // The 500 values of the failed read would be enough, yet the failure decides. NotOpened and
    // NotRead share one text, so only the outcome and the reason tell them apart. 299 and 300 mark
    // the two sides of the minimum.
    const std::vector<Case> cases = {
        {{true, false, false, {}}, 300, PotentialFileOutcome::Loaded, "", MessageSeverity::Warning},
        {{true, true, false, {}}, 100000, PotentialFileOutcome::Capped,
         "Maksymalnie mozna wprowadzic 100000 liczb", MessageSeverity::Warning},
        {{false, false, false, "gone"}, 0, PotentialFileOutcome::NotOpened,
         "Blad przy otwarciu pliku", MessageSeverity::Error},
        {{true, false, true, "EIO"}, 500, PotentialFileOutcome::NotRead,
         "Blad przy otwarciu pliku", MessageSeverity::Error},
        {{true, false, false, {}}, 299, PotentialFileOutcome::TooFewValues,
         "Należy wprowadzic przynajmniej 300 liczb", MessageSeverity::Error},
    };
    for (const Case& c : cases) {
        const PotentialFileLoad load = ClassifyPotentialRead(c.read, c.count);
        EXPECT_EQ(load.outcome, c.outcome) << c.text;
        EXPECT_EQ(load.reason, c.read.reason);
        EXPECT_EQ(MessageText(MessageFor(load.outcome)), c.text);
        EXPECT_EQ(MessageFor(load.outcome).severity, c.severity) << c.text;
    }
}

TEST(DoubleArrayTest, GrowsByTheFixedStepAndKeepsItsValues)
{
    CDoubleArray array(400, 400);
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetCapacity(), 400);
    for (int i = 0; i < 1201; ++i) {
        array.Add(i * 0.5);
        // The array grows only when a value no longer fits: i = 399 still gives 400, i = 400 gives
        // 800 and i = 1200 gives 1600.
        const int expectedCapacity = (i / 400 + 1) * 400;
        ASSERT_EQ(array.GetCapacity(), expectedCapacity) << "after " << i + 1 << " values";
    }
    EXPECT_EQ(array.GetCount(), 1201);
    for (int i = 0; i < 1201; ++i)
        ASSERT_EQ(array.ElementAt(i), i * 0.5);
}

}  // namespace
