/*
 * Puts something unusual where the route file should be, or changes the file during a search, and
 * checks what getRoute leaves in the hint and the list. The searching tests build a
 * ScriptedRuntime and a MainForm on its services, prepare the file and the fields, and then call
 * getRoute. Changes during a search are hooked to pump 3, the first after the file is opened.
 * Special files and changes to an open file are tried outside Windows, which has the NUL device
 * instead.
 */
#include "core/routes/RouteFile.h"
#include "support/CaseName.h"
#include "support/RouteLines.h"
#include "support/ScriptedRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace kelvaro {
namespace {

using testing::routeEntry;
using testing::routeLine;
using testing::ScriptedRuntime;

#ifndef _WIN32
Text notARegularFile(const ScriptedRuntime& runtime)
{
    return u"Cannot read " + runtime.routeFile().pathText() + u": Not a regular file";
}

// Opening a FIFO for reading would wait for a writer; a device can give
// bytes without end. Both end the search at once, as a missing file does.
TEST(HostileRouteFileTest, FifoWithoutAWriterEndsTheSearchAtOnce)
{
    ScriptedRuntime runtime;
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    // mkfifo tells of a failure only by its return value and does not replace an existing file, so
    // a name already taken would stop the test here. Mode 0600 lets the owner read, so the refusal
    // cannot come from permissions.
    ASSERT_EQ(mkfifo(runtime.routeFile().path().c_str(), 0600), 0);

    form.getRoute();

    EXPECT_EQ(runtime.hint().text(), notARegularFile(runtime));
    EXPECT_TRUE(runtime.routeList().entries().empty());
}

TEST(HostileRouteFileTest, LinkToADeviceEndsTheSearchAtOnce)
{
    ScriptedRuntime runtime;
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    std::filesystem::create_symlink("/dev/zero", runtime.routeFile().path());

    form.getRoute();

    // The problem names what the link leads to.
    EXPECT_EQ(runtime.hint().text(), u"Cannot read /dev/zero: Not a regular file");
}

TEST(HostileRouteFileTest, LinkToARegularFileIsRead)
{
    ScriptedRuntime runtime;
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    const std::filesystem::path target = runtime.routeFile().directory() / "elsewhere.txt";
    runtime.routeFile().write(routeLine("EDDF", "EDDM", "R"));
    // The rename keeps the content and frees the route file's own path, which create_symlink
    // needs, as it fails on a name that exists.
    std::filesystem::rename(runtime.routeFile().path(), target);
    std::filesystem::create_symlink(target, runtime.routeFile().path());
    runtime.fields().type(Airport::Origin, u"EDDF");
    runtime.fields().type(Airport::Destination, u"EDDM");

    form.getRoute();

    EXPECT_EQ(
        testing::utf8(runtime.routeList().entries()), std::vector<std::string> { routeEntry("R") });
}

// The file is mapped while it is read: pages it no longer has must not end
// the program. It gives the routes of what it still holds, and no problem.
TEST(HostileRouteFileTest, FileThatShrinksWhileReadGivesTheRoutesItStillHolds)
{
    const std::string line = routeLine("EDDF", "EDDM", "R");
    std::string bytes;
    // 4 << 20 is 4,194,304 bytes, so the cut to 4096 after the first match takes away nearly all
    // that is still to be read.
    while (bytes.size() < (4 << 20)) {
        bytes += line;
    }
    ScriptedRuntime runtime(bytes);
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.fields().type(Airport::Origin, u"EDDF");
    runtime.fields().type(Airport::Destination, u"EDDM");
    constexpr std::size_t kept = 4096;
    runtime.atPump(3, [&] { std::filesystem::resize_file(runtime.routeFile().path(), kept); });

    form.getRoute();

    // Integer division leaves out a line that the cut splits: with lines of 30 bytes, 4096 / 30
    // gives 136 entries, and the 16 bytes left over give none.
    EXPECT_EQ(runtime.routeList().entries().size(), kept / line.size());
    EXPECT_TRUE(runtime.callsTo("showProblem").empty());
    EXPECT_FALSE(runtime.routeFile().isOpen());
}

struct ChangeWhileReadCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> change;
};

class ChangeWhileReadTest : public ::testing::TestWithParam<ChangeWhileReadCase> { };

// The file that was opened is read to its end, whatever becomes of its name.
TEST_P(ChangeWhileReadTest, GivesTheRoutesOfTheFileThatWasOpened)
{
    std::string bytes;
    for (int route = 0; route < 1000; ++route) {
        bytes += routeLine("EDDF", "EDDM", std::to_string(route));
    }
    ScriptedRuntime runtime(bytes);
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.fields().type(Airport::Origin, u"EDDF");
    runtime.fields().type(Airport::Destination, u"EDDM");
    runtime.atPump(3, [&] { GetParam().change(runtime.routeFile().path()); });

    form.getRoute();

    ASSERT_EQ(runtime.routeList().entries().size(), 1000U);
    // Routes are numbered from 0, so 999 is the last line; with the count it shows that nothing
    // was lost after the change.
    EXPECT_EQ(testing::utf8(runtime.routeList().entries().back()), routeEntry("999"));
    EXPECT_TRUE(runtime.callsTo("showProblem").empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeWhileReadTest,
    ::testing::Values(
        ChangeWhileReadCase { "Deleted", [](const auto& path) { std::filesystem::remove(path); } },
        ChangeWhileReadCase { "ReplacedByAnother",
            [](const auto& path) {
                const std::filesystem::path other = path.parent_path() / "other.txt";
                // The unnamed stream is destroyed at the end of this statement, which writes and
                // closes the file before it is renamed. The rename then gives the name to the new
                // file, while the opened one lives on without a name.
                std::ofstream(other) << routeLine("EDDF", "EDDM", "OTHER");
                std::filesystem::rename(other, path);
            } }),
    testing::CaseName {});
#else
TEST(HostileRouteFileTest, DeviceIsNotARegularFile)
{
    Text reason;
    // A null result comes with its reason in the second argument.
    EXPECT_EQ(openRouteFile(u"NUL", reason), nullptr);
    EXPECT_EQ(reason, u"Not a regular file");
}
#endif

// 64 << 20 is 67,108,864 characters. The first test below has to keep them all, the second only
// has to get past them.
const std::string hugeRoute(64 << 20, 'r');

// The copy takes the whole route text of an entry of many megabytes.
TEST(HostileRouteFileTest, LineOf64MiBThatMatchesGivesItsWholeEntry)
{
    ScriptedRuntime runtime(routeLine("EDDF", "EDDM", hugeRoute) + routeLine("EDDF", "EDDM", "R"));
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.fields().type(Airport::Origin, u"EDDF");
    runtime.fields().type(Airport::Destination, u"EDDM");

    form.getRoute();

    ASSERT_EQ(runtime.routeList().entries().size(), 2U);
    // The text before the route, such as "250,350 / ", takes 10 characters, which the copy leaves
    // out. Only sizes are compared, so a failure does not print 64 MiB.
    EXPECT_EQ(runtime.routeList().entries()[0].size(), 10 + hugeRoute.size());
    runtime.routeList().select(0);
    form.copySelectedRoute();
    EXPECT_EQ(runtime.clipboard().size(), hugeRoute.size());
    EXPECT_EQ(testing::utf8(runtime.routeList().entries()[1]), routeEntry("R"));
}

// The window's events are handled between the reads of one long line too.
TEST(HostileRouteFileTest, EndProgramWhileALongLineIsSkippedStopsThere)
{
    ScriptedRuntime runtime(routeLine("EDDF", "EGLL", hugeRoute) + routeLine("EDDF", "EDDM", "R"));
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.fields().type(Airport::Origin, u"EDDF");
    runtime.fields().type(Airport::Destination, u"EDDM");
    // The empty list shows that this pump came inside the long line: any later, and the second
    // line would have matched and been added.
    runtime.atPump(3, [&] { form.endProgram(); });

    form.getRoute();

    EXPECT_TRUE(runtime.programEnded());
    EXPECT_TRUE(runtime.routeList().entries().empty());
    EXPECT_FALSE(runtime.routeFile().isOpen());
}

} // namespace
} // namespace kelvaro
