/*
 * Checks that bytes come apart into the right lines whatever sizes the reads have, and what is
 * told when opening or reading fails. The tables pair bytes with the lines expected, and one
 * parameterized test runs each pair from a file on disk and from a scripted source with short
 * reads. The single tests cover failures, how long the file is held, and that a long line takes up
 * memory only on request. In each test the source is made before its reader and outlives it.
 */
#include "core/routes/LineReader.h"
#include "core/routes/FileSource.h"
#include "core/text/Utf8.h"
#include "support/CaseName.h"
#include "support/RouteFileFixture.h"
#include "support/ScriptedSource.h"
#include "support/WholeLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kelvaro {
namespace {

using testing::RouteFileFixture;
using testing::ScriptedSource;

// The reader's read size: line ends around its multiples need care.
constexpr std::size_t block = 128 * 1024;

// For sources that end without an error, as it expects no problem. The lines are copied because
// the view is set anew for each one.
std::vector<std::string> readLines(ByteSource& source)
{
    LineReader reader(source);
    std::vector<std::string> lines;
    std::string_view line;
    while (testing::nextWholeLine(reader, line)) {
        lines.emplace_back(line);
    }
    EXPECT_TRUE(reader.problem().empty()) << toUtf8(reader.problem());
    EXPECT_TRUE(reader.atEnd());
    return lines;
}

std::string repeated(std::string_view text, std::size_t times)
{
    std::string bytes;
    for (std::size_t i = 0; i < times; ++i) {
        bytes += text;
    }
    return bytes;
}

struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> expected;
};

class LineReaderLinesTest : public ::testing::TestWithParam<LinesCase> { };

// From the file, and from sources whose reads end at every few bytes.
TEST_P(LineReaderLinesTest, SplitsIntoLinesWithoutTheirEnds)
{
    const RouteFileFixture fixture(GetParam().bytes);
    // 0 stands for the file on disk. Reads of 1 byte part a CR from its LF and cut a byte order
    // mark in three.
    for (const std::size_t chunk : { std::size_t { 0 }, std::size_t { 1 }, std::size_t { 7 } }) {
        SCOPED_TRACE("reads of at most " + std::to_string(chunk) + " bytes");
        Text problem;
        const std::unique_ptr<ByteSource> source = chunk == 0
            ? openFile(fixture.pathText(), problem)
            : std::make_unique<ScriptedSource>(GetParam().bytes, chunk);
        ASSERT_NE(source, nullptr) << toUtf8(problem);
        const std::vector<std::string> lines = readLines(*source);
        const std::vector<std::string>& expected = GetParam().expected;
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // EXPECT_EQ would print both lines on a failure, and the longest has 524,287 bytes.
            EXPECT_TRUE(lines[i] == expected[i]) << "line " << i << " has " << lines[i].size()
                                                 << " bytes, not " << expected[i].size();
        }
    }
}

const std::string bom = "\xEF\xBB\xBF";
// Lines of 100 bytes: the first block ends 44 bytes into a line, which the
// second block starts with, so the second ends 44 bytes before 2 * block.
constexpr std::size_t shortLineCount = (2 * block - 44) / 100;
// 2621 lines make 262,100 bytes, 44 short of 2 * block. CrLfSplitAtTheSecondBlock adds 43 z and a
// CR to fill them, so its LF is the first byte after 2 * block.
const std::string shortLines = repeated(std::string(99, 'l') + "\n", shortLineCount);

// A CR with an LF right after it is one end, but an LF with a CR after it is two, so "a\n\rb" has
// an empty line in the middle. So has "a\r\r\nb", where the first CR stands alone. An end at the
// end of the file starts no further line.
INSTANTIATE_TEST_SUITE_P(LineEnds, LineReaderLinesTest,
    ::testing::Values(LinesCase { "Empty", "", {} },
        LinesCase { "CrLf", "a\r\nb\r\n", { "a", "b" } },
        LinesCase { "Lf", "a\nb\n", { "a", "b" } }, LinesCase { "Cr", "a\rb\r", { "a", "b" } },
        LinesCase { "Mixed", "a\r\nb\nc\rd", { "a", "b", "c", "d" } },
        LinesCase { "LastLineWithoutEnd", "a\r\nb", { "a", "b" } },
        LinesCase { "EmptyLines", "\r\n\n\r", { "", "", "" } },
        LinesCase { "CrBeforeCrLf", "a\r\r\nb", { "a", "", "b" } },
        LinesCase { "LfBeforeCr", "a\n\rb", { "a", "", "b" } },
        LinesCase { "OnlyALineEnd", "\r\n", { "" } }),
    testing::CaseName {});

// A byte order mark is dropped once, at the very start; elsewhere, or cut short, it is part of the
// line. By itself it gives no line, but with a line end behind it one empty line. The length 8 is
// passed because the literal holds a NUL, where the string would otherwise end.
INSTANTIATE_TEST_SUITE_P(Characters, LineReaderLinesTest,
    ::testing::Values(LinesCase { "ByteOrderMarkSkipped", bom + "a\r\n", { "a" } },
        LinesCase { "OnlyAByteOrderMark", bom, {} },
        LinesCase { "ByteOrderMarkThenEmptyLine", bom + "\r\n", { "" } },
        LinesCase { "SecondByteOrderMarkKept", bom + bom + "a", { bom + "a" } },
        LinesCase { "ByteOrderMarkOnSecondLineKept", "a\n" + bom, { "a", bom } },
        LinesCase { "TruncatedByteOrderMark", "\xEF\xBB", { "\xEF\xBB" } },
        LinesCase { "BytesAsTheyAre", std::string("a\0b\x1B\t\xFF\xC3\xBC", 8),
            { std::string("a\0b\x1B\t\xFF\xC3\xBC", 8) } }),
    testing::CaseName {});

// The lengths put the byte in question last in a block: block - 1 bytes and then the CR, or block
// - 4 behind a mark of 3. An LF that comes next must not give an empty line, while a y there must
// not be lost. In the last case 2 + block - 2 bytes fill a block exactly, with no line end to
// close the line.
INSTANTIATE_TEST_SUITE_P(Blocks, LineReaderLinesTest,
    ::testing::Values(LinesCase { "CrLfSplitAcrossBlocks", std::string(block - 1, 'x') + "\r\ny",
                          { std::string(block - 1, 'x'), "y" } },
        LinesCase { "CrAtTheEndOfABlock", std::string(block - 1, 'x') + "\ry",
            { std::string(block - 1, 'x'), "y" } },
        LinesCase { "CrAtTheEndOfABlockAndFile", std::string(block - 1, 'x') + "\r",
            { std::string(block - 1, 'x') } },
        LinesCase { "LfAtTheEndOfABlock", std::string(block - 1, 'x') + "\ny",
            { std::string(block - 1, 'x'), "y" } },
        LinesCase { "CrLfSplitAfterByteOrderMark", bom + std::string(block - 4, 'x') + "\r\ny",
            { std::string(block - 4, 'x'), "y" } },
        LinesCase { "CrLfSplitAtTheSecondBlock", shortLines + std::string(43, 'z') + "\r\ny",
            [] {
                std::vector<std::string> lines(shortLineCount, std::string(99, 'l'));
                lines.push_back(std::string(43, 'z'));
                lines.push_back("y");
                return lines;
            }() },
        LinesCase { "LineLongerThanABlock", std::string(3 * block + 5, 'x') + "\r\ny\r\n",
            { std::string(3 * block + 5, 'x'), "y" } },
        LinesCase { "CrLfSplitAfterTheBufferGrew", std::string(4 * block - 1, 'x') + "\r\ny",
            { std::string(4 * block - 1, 'x'), "y" } },
        LinesCase { "LastLineOfAFullBlockWithoutEnd", "a\n" + std::string(block - 2, 'x'),
            { "a", std::string(block - 2, 'x') } }),
    testing::CaseName {});

TEST(LineReaderTest, MissingFileCannotBeOpenedAndTellsWhy)
{
    const RouteFileFixture fixture;
    Text problem;
    EXPECT_EQ(openFile(fixture.pathText(), problem), nullptr);
    EXPECT_EQ(problem, systemReason(testing::missingFileError));
}

TEST(LineReaderTest, DirectoryReadsNoLineAndTellsWhy)
{
    const RouteFileFixture fixture;
    std::filesystem::create_directory(fixture.path());
    Text problem;
    const std::unique_ptr<ByteSource> source = openFile(fixture.pathText(), problem);
    // Some platforms refuse to open a directory, others only to read it; either way problem ends
    // up with the same reason.
    if (source != nullptr) {
        LineReader reader(*source);
        std::string_view line;
        EXPECT_FALSE(testing::nextWholeLine(reader, line));
        problem = reader.problem();
    }
    EXPECT_EQ(problem, systemReason(testing::directoryError));
}

TEST(LineReaderTest, FileIsHeldOnlyWhileItsSourceLives)
{
    const RouteFileFixture fixture("a\nb\n");
    {
        Text problem;
        const std::unique_ptr<ByteSource> source = openFile(fixture.pathText(), problem);
        ASSERT_NE(source, nullptr);
        LineReader reader(*source);
        std::string_view line;
        ASSERT_TRUE(testing::nextWholeLine(reader, line));
        EXPECT_TRUE(fixture.isOpen());
    }
    // The fixture still lives, so it is the end of the source that must have closed the file.
    EXPECT_FALSE(fixture.isOpen());
}

// Lines that a read error cuts short are not given; the whole ones before it are.
TEST(LineReaderTest, ReadErrorKeepsTheWholeLinesBeforeIt)
{
    // Reads of 5 cut "bb" from its line end; a block takes all 12 bytes at once. Without the
    // error, "cut sh" would count as a last line without an end.
    for (const std::size_t chunk : { std::size_t { 1 }, std::size_t { 5 }, block }) {
        SCOPED_TRACE(chunk);
        ScriptedSource source("a\r\nbb\ncut sh", chunk, u"Input/output error");
        LineReader reader(source);
        std::vector<std::string> lines;
        std::string_view line;
        while (testing::nextWholeLine(reader, line)) {
            lines.emplace_back(line);
        }
        EXPECT_EQ(lines, (std::vector<std::string> { "a", "bb" }));
        EXPECT_EQ(reader.problem(), u"Input/output error");
        // True after an error as well, so a loop on atEnd stops.
        EXPECT_TRUE(reader.atEnd());
    }
}

// A long line that is not kept costs no memory, passed over after its
// first bytes or by a prefix that it does not begin with; one that is kept
// comes whole.
TEST(LineReaderTest, LongLineIsKeptOnlyWhenAskedFor)
{
    // X and then 64 MiB of l.
    std::string longLine(1 + (64 << 20), 'l');
    longLine[0] = 'X';
    const std::string bytes = longLine + "\r\nXEDDF\r\n" + longLine + "\nXEDDF";
    const std::size_t smallBuffer = 4 * block;
    {
        ScriptedSource source(bytes, block);
        LineReader reader(source);
        std::string_view line;
        bool whole = true;
        ASSERT_TRUE(reader.next(line, whole));
        EXPECT_FALSE(whole);
        EXPECT_GE(line.size(), LineReader::firstBytesOfLongLine);
        EXPECT_EQ(line.substr(0, 3), "Xll");
        // 64 MiB in reads of at most 128 KiB take 512 or more, so asking for over 100 calls leaves
        // ample room.
        int reads = 0;
        reader.passOverRestOfLine([&] { ++reads; });
        EXPECT_GT(reads, 100);
        ASSERT_TRUE(reader.next(line, whole));
        EXPECT_EQ(line, "XEDDF");
        // The second long line, this time asked for: readRestOfLine sets line to the whole of it,
        // first bytes included.
        ASSERT_TRUE(reader.next(line, whole));
        ASSERT_TRUE(reader.readRestOfLine(line, {}));
        EXPECT_EQ(line.size(), longLine.size());
        ASSERT_TRUE(reader.next(line, whole));
        EXPECT_EQ(line, "XEDDF");
        EXPECT_FALSE(reader.next(line, whole));
    }
    {
        ScriptedSource source(bytes, block);
        LineReader reader(source);
        std::vector<std::string> lines;
        std::string_view line;
        while (!reader.atEnd()) {
            // The prefix is matched from the line's second byte, as "EDDF" finds "XEDDF". The skip
            // may reach the end without a match, so its result is tested before a line is read.
            if (reader.skipToLineWithPrefix("EDDF") && testing::nextWholeLine(reader, line)) {
                lines.emplace_back(line);
            }
            // At most 512 KiB, checked after each step, while the lines passed over have 64 MiB.
            EXPECT_LE(reader.bufferSize(), smallBuffer);
        }
        EXPECT_EQ(lines, (std::vector<std::string> { "XEDDF", "XEDDF" }));
    }
}

} // namespace
} // namespace kelvaro
