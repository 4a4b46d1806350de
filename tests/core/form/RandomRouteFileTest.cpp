#include "core/form/WindowDefinition.h"
#include "core/text/Utf8.h"
#include "support/LineByLine.h"
#include "support/RandomBytes.h"
#include "support/RouteFileFixture.h"
#include "support/ScriptedRuntime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace kelvaro {
namespace {

using testing::RandomBytes;
using testing::RouteFileFixture;
using testing::utf8;

constexpr unsigned seeds = 300;
// Crosses several of the scan's stretches between pauses.
constexpr std::size_t largeFile = 1200 * 1024;

// Every tenth file is small but few, and three are large enough to cross
// several stretches; the others stay under a few kilobytes.
std::size_t fileSize(unsigned seed, RandomBytes& random)
{
    if (seed % 100 == 0) {
        return largeFile;
    }
    return random.below(seed % 10 == 0 ? 16 : 4000);
}

std::string bytesOf(const RouteFileFixture& fixture)
{
    std::ifstream file(fixture.path(), std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

TEST(RandomRouteFileTest, QueryAndCopyOverRandomFilesFindWhatTheLinesHold)
{
    const Text hint(definitionOf(Control::HintLabel).startText);
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBytes random(seed);
        const std::string origin = random.below(8) == 0 ? "" : random.code();
        const std::string destination = random.below(4) == 0 ? "" : random.code();
        const std::size_t size = fileSize(seed, random);
        testing::ScriptedRuntime runtime(
            seed % 3 == 0 ? random.raw(size) : random.file(size, { origin, destination }));
        MainForm form(runtime, testing::pumpAfterEveryMatch());
        runtime.type(Airport::Origin, fromUtf8(origin));
        runtime.type(Airport::Destination, fromUtf8(destination));

        form.getRoute();

        const std::vector<ListEntry> expected = testing::listEntriesLineByLine(
            bytesOf(runtime.routeFile()), fromUtf8(origin), fromUtf8(destination));
        ASSERT_EQ(runtime.entries().size(), expected.size());
        for (std::size_t entry = 0; entry < expected.size(); ++entry) {
            ASSERT_EQ(runtime.entries()[entry], expected[entry].text);
        }
        EXPECT_EQ(runtime.hint(), hint) << utf8(runtime.hint());
        if (runtime.entries().empty()) {
            continue;
        }
        const auto index = static_cast<std::int32_t>(random.below(runtime.entries().size()));
        runtime.select(index);
        form.copySelectedRoute();
        EXPECT_EQ(runtime.clipboard(), expected[static_cast<std::size_t>(index)].routeText());
    }
}

TEST(RandomRouteFileTest, QueryEndsWhateverTheUserDoesAtItsPumps)
{
    const Text hint(definitionOf(Control::HintLabel).startText);
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBytes random(seed);
        const std::vector<std::string> codes { random.code(), random.code() };
        testing::ScriptedRuntime runtime(random.file(random.below(3000), codes));
        MainForm form(runtime, testing::pumpAfterEveryMatch());
        runtime.type(Airport::Origin, fromUtf8(codes[0]));
        const std::vector<std::function<void()>> actions {
            [&] { runtime.type(Airport::Origin, fromUtf8(codes[random.below(2)].substr(1))); },
            [&] { runtime.type(Airport::Destination, fromUtf8(random.code())); },
            [&] { form.emptyField(Airport::Origin); },
            [&] { form.emptyField(Airport::Destination); },
            [&] {
                runtime.select(static_cast<std::int32_t>(random.below(4)) - 1);
                form.copySelectedRoute();
            },
            [&] { form.getRoute(); },
        };
        for (std::size_t i = random.below(12); i > 0; --i) {
            const auto pump = static_cast<int>(1 + random.below(40));
            runtime.atPump(pump,
                random.below(50) == 0 ? [&] { form.endProgram(); }
                                      : actions[random.below(actions.size())]);
        }

        form.getRoute();

        EXPECT_FALSE(runtime.routeFile().isOpen());
        EXPECT_EQ(runtime.hint(), hint) << utf8(runtime.hint());
    }
}

} // namespace
} // namespace kelvaro
