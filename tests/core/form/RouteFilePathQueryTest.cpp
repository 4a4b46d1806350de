#include "core/form/MainForm.h"
#include "headless/HeadlessRuntime.h"
#include "support/RouteFileFixture.h"
#include "support/RouteLines.h"
#include "support/ScriptedRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kelvaro {
namespace {

#ifndef _WIN32
namespace fs = std::filesystem;

using testing::routeEntry;
using testing::routeLine;
using testing::utf8;

class RouteFilePathQueryTest : public ::testing::Test {
protected:
    // A query for EDDF to EDDM by a program in folder.
    HeadlessRuntime& queryIn(const fs::path& folder)
    {
        runtime_ = std::make_unique<HeadlessRuntime>(folder);
        MainForm form(runtime_->services(), testing::pumpAfterEveryMatch());
        runtime_->fields().type(Airport::Origin, u"EDDF");
        runtime_->fields().type(Airport::Destination, u"EDDM");
        form.getRoute();
        return *runtime_;
    }

    testing::RouteFileFixture fixture_;
    std::unique_ptr<HeadlessRuntime> runtime_;
};

// The folder's name is bytes that are no UTF-8 (Latin-1 "ÿ"): opened as they
// are, shown as Latin-1 letters.
TEST_F(RouteFilePathQueryTest, AFolderNamedInLatin1BytesOpensItsRouteFile)
{
    const fs::path folder = fixture_.directory() / "dir-\xFF-x";
    fs::create_directory(folder);
    std::ofstream(folder / "routes.txt", std::ios::binary) << routeLine("EDDF", "EDDM", "R1");

    EXPECT_EQ(
        utf8(queryIn(folder).routeList().entries()), std::vector<std::string> { routeEntry("R1") });
    EXPECT_FALSE(runtime_->hint().problemShown());

    fs::remove(folder / "routes.txt");
    EXPECT_EQ(utf8(queryIn(folder).hint().text()),
        "Cannot read " + fixture_.directory().string()
            + "/dir-\xC3\xBF-x/routes.txt: No such file or directory");
}

// As the package lays it out: the program's routes.txt links to the file
// the user edits, which is gone.
TEST_F(RouteFilePathQueryTest, TheProblemNamesTheFileThatRoutesTxtLinksTo)
{
    const fs::path program = fixture_.directory() / "opt";
    fs::create_directories(program);
    fs::create_directories(fixture_.directory() / "etc");
    fs::create_symlink("../etc/routes.txt", program / "routes.txt");

    EXPECT_EQ(utf8(queryIn(program).hint().text()),
        "Cannot read " + (fixture_.directory() / "etc/routes.txt").string()
            + ": No such file or directory");
}
#endif

} // namespace
} // namespace kelvaro
