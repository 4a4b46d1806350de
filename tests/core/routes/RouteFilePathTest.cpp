/*
 * Checks how the path of the route file is found: how a path becomes text, where the user's own
 * file lies, where links lead, and which of two files is read. The own file's place is worked out
 * from values passed in, so no environment needs changing, while the link and choice tests build
 * real files and links in a folder of their own. Except for the first path text check, all of it
 * is left out on Windows.
 */
#include "core/routes/RouteFilePath.h"
#include "support/CaseName.h"
#include "support/RouteFileFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

TEST(RouteFilePathTest, PathTextReadsBytesAsUtf8OrLatin1)
{
    EXPECT_EQ(pathText(fs::path(u"/srv/Flight Pl\u00E4ne/routes.txt")),
        u"/srv/Flight Pl\u00E4ne/routes.txt");
#ifndef _WIN32
    // The byte FF cannot occur in UTF-8, so the name is read as Latin-1, where it is U+00FF.
    EXPECT_EQ(pathText(fs::path("dir-\xFF-x/routes.txt")), u"dir-\u00FF-x/routes.txt");
#endif
}

#ifndef _WIN32
// The two folders are C strings because an unset variable is a null pointer, which differs from an
// empty one. No expected path means that there is no place for an own file.
struct OwnFileCase {
    std::string name;
    const char* configHome;
    const char* home;
    std::optional<fs::path> expected;
};

class OwnRouteFileTest : public ::testing::TestWithParam<OwnFileCase> { };

TEST_P(OwnRouteFileTest, FollowsTheConfigurationFolderConvention)
{
    EXPECT_EQ(ownRouteFile(GetParam().configHome, GetParam().home), GetParam().expected);
}

// The configuration folder counts only when it is absolute; unset, empty or relative, it gives way
// to .config in the home folder. The home folder must be absolute as well, so "home/p" leaves no
// path at all.
INSTANTIATE_TEST_SUITE_P(Environments, OwnRouteFileTest,
    ::testing::Values(OwnFileCase { "ConfigHomeSet", "/cfg", "/home/p", "/cfg/kelvaro/routes.txt" },
        OwnFileCase { "ConfigHomeUnset", nullptr, "/home/p", "/home/p/.config/kelvaro/routes.txt" },
        OwnFileCase { "ConfigHomeEmpty", "", "/home/p", "/home/p/.config/kelvaro/routes.txt" },
        OwnFileCase {
            "ConfigHomeRelative", "cfg", "/home/p", "/home/p/.config/kelvaro/routes.txt" },
        OwnFileCase { "NeitherSet", nullptr, nullptr, std::nullopt },
        OwnFileCase { "HomeEmptyOrRelative", "", "home/p", std::nullopt }),
    testing::CaseName {});

class FolderPathTest : public ::testing::Test {
protected:
    fs::path at(const fs::path& relative) const
    {
        return folder_.directory() / relative;
    }

    // The test framework makes a new object for each test, so links made in one test are not there
    // in the next.
    testing::RouteFileFixture folder_;
};

TEST_F(FolderPathTest, AFileThatIsNoLinkIsItself)
{
    folder_.write("x");
    EXPECT_EQ(linkTarget(folder_.path()), folder_.path());
    EXPECT_EQ(linkTarget(at("missing/routes.txt")), at("missing/routes.txt"));
}

// The packaged layout: the program's routes.txt links to a file in another
// folder, which the user may have removed; relative links count from their own folder.
TEST_F(FolderPathTest, LinksAreFollowedToWhereTheyEndAlsoWhenThatIsMissing)
{
    // Only the folders are made, not etc/kelvaro/routes.txt, so all three links end at a missing
    // file. The chained link goes through relative.txt, whose "../../" counts from opt/kelvaro.
    // Paths compare element by element, so a result that kept the ".." parts would not be equal.
    fs::create_directories(at("opt/kelvaro"));
    fs::create_directories(at("etc/kelvaro"));
    fs::create_symlink(at("etc/kelvaro/routes.txt"), at("opt/kelvaro/routes.txt"));
    fs::create_symlink("../../etc/kelvaro/routes.txt", at("opt/kelvaro/relative.txt"));
    fs::create_symlink("relative.txt", at("opt/kelvaro/chained.txt"));

    for (const char* link :
        { "opt/kelvaro/routes.txt", "opt/kelvaro/relative.txt", "opt/kelvaro/chained.txt" }) {
        EXPECT_EQ(linkTarget(at(link)), at("etc/kelvaro/routes.txt")) << link;
    }
}

TEST_F(FolderPathTest, ALinkLoopEnds)
{
    fs::create_symlink("b", at("a"));
    fs::create_symlink("a", at("b"));
    // Either link is a fair answer; what matters is that the call returns.
    const fs::path target = linkTarget(at("a"));
    EXPECT_TRUE(target == at("a") || target == at("b")) << target;
}

// The own file counts when anything is at its path, so that a problem with it
// names it instead of quietly reading the program's file.
TEST_F(FolderPathTest, TheOwnRouteFileIsReadWhenAnythingIsThere)
{
    const fs::path program = at("program");
    const fs::path own = at("config/kelvaro/routes.txt");
    EXPECT_EQ(routeFileToRead(program, std::nullopt), program / "routes.txt");
    EXPECT_EQ(routeFileToRead(program, own), program / "routes.txt");
    // The folder alone is not enough: with nothing at the own path, the program's file is still
    // read.
    fs::create_directories(own.parent_path());
    EXPECT_EQ(routeFileToRead(program, own), program / "routes.txt");

    // A link to a missing target counts as present, though a plain existence test, which follows
    // links, would deny it. The directory below counts too, although it cannot be read as a file.
    fs::create_symlink(at("missing"), own);
    EXPECT_EQ(routeFileToRead(program, own), own);
    fs::remove(own);
    fs::create_directory(own);
    EXPECT_EQ(routeFileToRead(program, own), own);
}
#endif

} // namespace
} // namespace kelvaro
