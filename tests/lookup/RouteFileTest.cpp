/*
 * Checks how the route file reader splits bytes into lines, decodes them and reports files it
 * cannot read. Each table case writes its bytes to a fixture file and reads it back in both of the
 * reader's modes, which must agree on the lines. Three tables cover line ends, characters and ends
 * that fall at block edges; the single tests cover a missing file, a directory and how long the
 * file stays open.
 */
#include "lookup/RouteFile.h"
#include "lookup/Utf8.h"
#include "support/RouteFileFixture.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvaro {
namespace {

using testing::RouteFileFixture;

// The reader's block size: line ends around its multiples need care.
constexpr std::size_t block = 256 * 1024;

// Lines read one by one have their ends found for whole blocks; lines read
// between skips have them found one at a time.
std::vector<std::string> readLines(std::string_view bytes, bool oneByOne)
{
    const RouteFileFixture fixture(bytes);
    RouteFile file;
    // The mode is chosen before the file is opened, as in the other tests that set it.
    file.readLinesOneByOne(oneByOne);
    EXPECT_TRUE(file.open(fixture.pathText()));
    std::vector<std::string> lines;
    Text line;
    while (!file.atEndOfFile()) {
        EXPECT_TRUE(file.readLine(line));
        lines.push_back(toUtf8(line));
    }
    // Reaching the end is not enough, since a failed read can also show as the end of the file; an
    // empty problem tells the two apart.
    EXPECT_TRUE(file.problem().empty());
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

class RouteFileLinesTest : public ::testing::TestWithParam<LinesCase> { };

TEST_P(RouteFileLinesTest, SplitsIntoLinesWithoutTheirEnds)
{
    for (const bool oneByOne : { true, false }) {
        SCOPED_TRACE(oneByOne ? "one by one" : "between skips");
        const std::vector<std::string> lines = readLines(GetParam().bytes, oneByOne);
        const std::vector<std::string>& expected = GetParam().expected;
        // Stops here on a different count, as the loop below indexes both lists with one number.
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Compares inside EXPECT_TRUE and prints sizes, because a failing EXPECT_EQ would
            // print lines that can be longer than 256 KB.
            EXPECT_TRUE(lines[i] == expected[i]) << "line " << i << " has " << lines[i].size()
                                                 << " bytes, not " << expected[i].size();
        }
    }
}

const std::string bom = "\xEF\xBB\xBF";
// Lines of 100 bytes: the first block ends 44 bytes into a line, which the
// second block starts with, so the second ends 44 bytes before 2 * block.
constexpr std::size_t shortLineCount = (2 * block - 44) / 100;
// These are 5242 lines, 524200 bytes. With 43 more bytes and a CR the total is 524244, just where
// the second block ends, so the LF after it opens the third.
const std::string shortLines = repeated(std::string(99, 'l') + "\n", shortLineCount);

// CR LF is one end, but LF CR is two, with an empty line between. An end closes its line and
// starts no further one, so "\r\n" alone gives one empty line and no bytes give none.
INSTANTIATE_TEST_SUITE_P(LineEnds, RouteFileLinesTest,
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

// One mark is dropped, and only at the very start of the file. A line that is not valid UTF-8 is
// read one character per byte without affecting its neighbours. The string with a NUL is given its
// length, 6, as it would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(Characters, RouteFileLinesTest,
    ::testing::Values(LinesCase { "ByteOrderMarkSkipped", bom + "a\r\n", { "a" } },
        LinesCase { "OnlyAByteOrderMark", bom, {} },
        LinesCase { "ByteOrderMarkThenEmptyLine", bom + "\r\n", { "" } },
        LinesCase { "SecondByteOrderMarkKept", bom + bom + "a", { "\uFEFFa" } },
        LinesCase { "ByteOrderMarkOnSecondLineKept", "a\n" + bom, { "a", "\uFEFF" } },
        LinesCase { "TruncatedByteOrderMark", "\xEF\xBB", { "\u00EF\u00BB" } },
        LinesCase { "EncodingChosenPerLine", "Z\xC3\xBCrich\r\nZ\xFCrich\r\n\xC3\xBC",
            { "Z\u00FCrich", "Z\u00FCrich", "\u00FC" } },
        LinesCase { "NulAndControlsAsSpaces", std::string("a\0b\x1B\tc", 6), { "a b \tc" } }),
    testing::CaseName {});

// A CR as the last byte of a block cannot be judged until the next byte is known: an LF there
// belongs to it, a y starts a new line. After the 3 bytes of the mark, block - 4 letters put the
// CR in that same last place.
INSTANTIATE_TEST_SUITE_P(Blocks, RouteFileLinesTest,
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

// Takes the wording from the system, so the expected text follows the platform.
Text reason(int error)
{
    return fromUtf8(std::strerror(error));
}

TEST(RouteFileTest, MissingFileCannotBeOpenedAndTellsWhy)
{
    const RouteFileFixture fixture;
    RouteFile file;
    EXPECT_FALSE(file.open(fixture.pathText()));
    EXPECT_EQ(file.problem(), reason(ENOENT));
}

TEST(RouteFileTest, DirectoryReadsNoLineAndTellsWhy)
{
    const RouteFileFixture fixture;
    std::filesystem::create_directory(fixture.path());
    RouteFile file;
    // Whether a directory can be opened depends on the platform. Where it can, the file must be at
    // its end at once, so that a reading loop stops; the problem is expected either way.
    if (file.open(fixture.pathText())) {
        EXPECT_TRUE(file.atEndOfFile());
    }
    EXPECT_EQ(file.problem(), reason(testing::directoryOpenError));
}

TEST(RouteFileTest, FileIsHeldOnlyWhileTheReaderLives)
{
    const RouteFileFixture fixture("a\nb\n");
    {
        // The inner scope ends the reader with a line still unread, so it is the destructor, not
        // the end of the file, that must close it.
        RouteFile file;
        ASSERT_TRUE(file.open(fixture.pathText()));
        Text line;
        ASSERT_TRUE(file.readLine(line));
        EXPECT_TRUE(fixture.isOpen());
    }
    EXPECT_FALSE(fixture.isOpen());
}

} // namespace
} // namespace kelvaro
