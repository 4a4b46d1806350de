/*
 * Makes something happen at a chosen pump of a running query, such as typing, a click, an ending
 * or another query, and checks what the query does from there on. A test hooks an action to a pump
 * number and then calls getRoute, which runs the action from within. Pumps 1 and 2 come before the
 * file is opened, later ones during the search. The action works on the same fields, list and form
 * as the query it interrupts.
 */
#include "support/CaseName.h"
#include "support/RouteLines.h"
#include "support/ScriptedRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kelvaro {
namespace {

using testing::routeEntry;
using testing::routeLine;
using testing::ScriptedRuntime;

using Action = std::function<void(ScriptedRuntime&, MainForm&)>;

// Typed eddf and eddm, the search pumps after the lines of r1, r3, r4, r6
// and r8 (pumps 3 to 7) and finds r1 and r6.
const std::string eightRoutes = routeLine("EDDF", "EDDM", "r1") + routeLine("LFPG", "EDDM", "r2")
    + routeLine("EDDF", "EDDK", "r3") + routeLine("EDDF", "", "r4")
    + routeLine("LFPG", "EDDM", "r5") + routeLine("EDDF", "EDDM", "r6")
    + routeLine("lfpg", "EDDM", "r7") + routeLine("EDDF", "eddm", "r8");

std::vector<std::string> entries(std::initializer_list<const char*> routes)
{
    std::vector<std::string> texts;
    for (const char* route : routes) {
        texts.push_back(routeEntry(route));
    }
    return texts;
}

class PumpTest : public ::testing::Test {
protected:
    PumpTest()
        : runtime(eightRoutes)
        , form(runtime.services(), testing::pumpAfterEveryMatch())
    {
        runtime.fields().type(Airport::Origin, u"eddf");
        runtime.fields().type(Airport::Destination, u"eddm");
    }

    void atPump(int pump, const Action& action)
    {
        // The action is copied into the hook, because the caller's temporary is gone when the pump
        // comes.
        runtime.atPump(pump, [this, action] { action(runtime, form); });
    }

    // Must stay before form, which is built on its services: members are made in this order and
    // destroyed in reverse.
    ScriptedRuntime runtime;
    MainForm form;
};

// Captures by value, since the arguments are gone by the time the action runs.
Action typing(Airport field, Text text)
{
    return
        [field, text](ScriptedRuntime& runtime, MainForm&) { runtime.fields().type(field, text); };
}

const Action doubleClickInTheOrigin
    = [](ScriptedRuntime&, MainForm& form) { form.emptyField(Airport::Origin); };
const Action doubleClickInTheDestination
    = [](ScriptedRuntime&, MainForm& form) { form.emptyField(Airport::Destination); };

struct FieldCase {
    const char* name;
    int pump;
    Action action;
    Text header;
    std::vector<std::string> entries;
};

class FieldChangeAtPumpTest : public PumpTest, public ::testing::WithParamInterface<FieldCase> { };

// By pump 1 the origin has been capitalised, by pump 2 the destination, and the header is written
// after pump 2. Text typed after its own step therefore stays as typed, and from pump 3 on the
// header keeps the old codes while the next lines are compared with the new ones.
TEST_P(FieldChangeAtPumpTest, LaterStepsAndLinesUseTheFieldsAsTheyAreThen)
{
    atPump(GetParam().pump, GetParam().action);
    form.getRoute();

    EXPECT_EQ(runtime.fields().header(), GetParam().header);
    EXPECT_EQ(testing::utf8(runtime.routeList().entries()), GetParam().entries);
    EXPECT_FALSE(runtime.routeFile().isOpen());
}

// Case counts, so lfpg finds only r7. An empty origin matches any origin, but an empty destination
// matches only a line without one: emptied at pump 3, after r1, it gives r4 and not r6.
INSTANTIATE_TEST_SUITE_P(Fields, FieldChangeAtPumpTest,
    ::testing::Values(FieldCase { "TypingIntoTheOriginAtTheFirstPumpIsNotCapitalised", 1,
                          typing(Airport::Origin, u"lfpg"), u"lfpg - EDDM", entries({ "r7" }) },
        FieldCase { "TypingIntoTheDestinationAtTheSecondPumpIsNotCapitalised", 2,
            typing(Airport::Destination, u"eddm"), u"EDDF - eddm", entries({ "r8" }) },
        FieldCase { "EmptyingTheOriginAtTheFirstPump", 1, doubleClickInTheOrigin, u" - EDDM",
            entries({ "r1", "r2", "r5", "r6", "r7" }) },
        FieldCase { "TypingIntoTheOriginDuringTheSearch", 3, typing(Airport::Origin, u"LFPG"),
            u"EDDF - EDDM", entries({ "r1", "r2", "r5" }) },
        FieldCase { "TypingIntoTheDestinationDuringTheSearch", 3,
            typing(Airport::Destination, u"EDDK"), u"EDDF - EDDM", entries({ "r1", "r3" }) },
        FieldCase { "EmptyingTheOriginDuringTheSearch", 3, doubleClickInTheOrigin, u"EDDF - EDDM",
            entries({ "r1", "r2", "r5", "r6", "r7" }) },
        FieldCase { "EmptyingTheDestinationDuringTheSearch", 3, doubleClickInTheDestination,
            u"EDDF - EDDM", entries({ "r1", "r4" }) }),
    testing::CaseName {});

struct ListClickCase {
    const char* name;
    int pump;
    int selected;
    Text clipboard;
};

class ListClickAtPumpTest : public PumpTest,
                            public ::testing::WithParamInterface<ListClickCase> { };

TEST_P(ListClickAtPumpTest, CopiesFromTheEntriesAppendedSoFar)
{
    runtime.putOnClipboard(u"earlier");
    atPump(GetParam().pump, [](ScriptedRuntime& r, MainForm& f) {
        r.routeList().select(GetParam().selected);
        f.copySelectedRoute();
    });
    form.getRoute();

    EXPECT_EQ(runtime.clipboard(), GetParam().clipboard);
    EXPECT_EQ(testing::utf8(runtime.routeList().entries()), entries({ "r1", "r6" }));
}

// Positions count from 0. Position 1 does not exist until r6 is appended, just before pump 6, so a
// click on it at pump 3 leaves the clipboard alone.
INSTANTIATE_TEST_SUITE_P(Clicks, ListClickAtPumpTest,
    ::testing::Values(ListClickCase { "AtTheFirstPumpTheListIsEmpty", 1, 0, u"earlier" },
        ListClickCase { "AfterTheFirstMatch", 3, 0, u"r1" },
        ListClickCase { "EntryNotYetAppended", 3, 1, u"earlier" },
        ListClickCase { "AfterTheSecondMatch", 6, 1, u"r6" }),
    testing::CaseName {});

struct EndCase {
    const char* name;
    int pump;
    Action end;
    std::vector<std::string> entries;
};

class EndAtPumpTest : public PumpTest, public ::testing::WithParamInterface<EndCase> { };

TEST_P(EndAtPumpTest, StopsTheQueryAtOnceWithTheFileClosed)
{
    std::size_t callsAtTheEnd = 0;
    bool openAtTheEnd = false;
    atPump(GetParam().pump, [&](ScriptedRuntime& r, MainForm& f) {
        GetParam().end(r, f);
        // Taken inside the pump, right after the ending, so any later call to the runtime makes
        // the counts differ.
        callsAtTheEnd = r.calls().size();
        openAtTheEnd = r.routeFile().isOpen();
    });
    form.getRoute();

    EXPECT_EQ(runtime.calls().size(), callsAtTheEnd) << runtime.calls().back();
    EXPECT_EQ(testing::utf8(runtime.routeList().entries()), GetParam().entries);
    // From pump 3 on the file is still open here, as the query closes it only once control returns
    // from the pump.
    EXPECT_EQ(openAtTheEnd, GetParam().pump > 2);
    EXPECT_FALSE(runtime.routeFile().isOpen());

    runtime.forgetCalls();
    // The ending is lasting: a later getRoute makes no call at all.
    form.getRoute();
    EXPECT_TRUE(runtime.calls().empty());
}

const Action endProgram = [](ScriptedRuntime&, MainForm& form) { form.endProgram(); };
const Action closeWindow = [](ScriptedRuntime&, MainForm& form) { form.windowClosing(); };

INSTANTIATE_TEST_SUITE_P(Ends, EndAtPumpTest,
    ::testing::Values(EndCase { "EndProgramAtTheFirstPump", 1, endProgram, {} },
        EndCase { "EndProgramAtTheSecondPump", 2, endProgram, {} },
        EndCase { "EndProgramAfterTheFirstMatch", 3, endProgram, entries({ "r1" }) },
        EndCase { "EndProgramAfterTheSecondMatch", 6, endProgram, entries({ "r1", "r6" }) },
        EndCase { "WindowClosingDuringTheSearch", 3, closeWindow, entries({ "r1" }) }),
    testing::CaseName {});

struct AnotherQueryCase {
    const char* name;
    std::vector<int> clicks;
};

class AnotherQueryAtPumpTest : public PumpTest,
                               public ::testing::WithParamInterface<AnotherQueryCase> { };

// Pump numbers run on from one query to the next: with clicks at 3 and 4, the second falls on the
// new query's first pump. Each click makes the running query give up, and the next one starts
// over, capitalises lfpg and clears what was found. For that pair clearRoutes is called 3 times.
TEST_P(AnotherQueryAtPumpTest, ListEndsWithExactlyTheNewestQuerysEntries)
{
    for (const int pump : GetParam().clicks) {
        atPump(pump, [](ScriptedRuntime& r, MainForm& f) {
            r.fields().type(Airport::Origin, u"lfpg");
            f.getRoute();
        });
    }
    form.getRoute();

    EXPECT_EQ(runtime.fields().header(), u"LFPG - EDDM");
    // An r1 found before a click at pump 3 must be gone, and r7 does not match because its own
    // lfpg is in small letters.
    EXPECT_EQ(testing::utf8(runtime.routeList().entries()), entries({ "r2", "r5" }));
    // Each click ran one query from its first step, none nested in another.
    EXPECT_EQ(runtime.callsTo("clearRoutes").size(), GetParam().clicks.size() + 1);
    // Only the query that ran to its end tells the list's outcome.
    EXPECT_EQ(
        runtime.callsTo("describeRoutes"), std::vector<std::string> { "describeRoutes(2 routes)" });
    EXPECT_FALSE(runtime.routeFile().isOpen());
}

INSTANTIATE_TEST_SUITE_P(Clicks, AnotherQueryAtPumpTest,
    ::testing::Values(AnotherQueryCase { "AtTheFirstPump", { 1 } },
        AnotherQueryCase { "AtTheSecondPump", { 2 } },
        AnotherQueryCase { "DuringTheSearch", { 3 } },
        AnotherQueryCase { "LateInTheSearch", { 6 } },
        AnotherQueryCase { "AgainAtTheNewQuerysFirstPump", { 3, 4 } },
        AnotherQueryCase { "AtEveryPumpForAWhile", { 1, 2, 3, 4, 5, 6, 7, 8, 9 } }),
    testing::CaseName {});

// Pump 4 is the new query's first. Were that query run inside pump 3, the file of the first one
// would still be open there.
TEST_F(PumpTest, RunningQueryClosesItsFileBeforeTheNewQueryStarts)
{
    bool openAtTheNewQuerysFirstPump = true;
    atPump(3, [](ScriptedRuntime&, MainForm& f) { f.getRoute(); });
    atPump(4, [&](ScriptedRuntime& r, MainForm&) {
        openAtTheNewQuerysFirstPump = r.routeFile().isOpen();
    });
    form.getRoute();

    EXPECT_FALSE(openAtTheNewQuerysFirstPump);
    EXPECT_EQ(testing::utf8(runtime.routeList().entries()), entries({ "r1", "r6" }));
}

struct LongRunCase {
    const char* name;
    Text origin;
};

class LongRunOfNonMatchingLinesTest : public ::testing::TestWithParam<LongRunCase> { };

TEST_P(LongRunOfNonMatchingLinesTest, StillPumpsAndSeesTheFieldsChangedThere)
{
    std::string file;
    for (int i = 0; i < 10000; ++i) {
        file += routeLine("LFPG", "EGLL", std::string(100, 'r'));
    }
    ScriptedRuntime runtime(file);
    // A step of 60 ms is more than the 50 ms that PumpCadence waits after skipped lines, so a look
    // at the clock finds a pump due.
    MainForm form(runtime.services(), testing::steppingClock(std::chrono::milliseconds(60)));
    runtime.fields().type(Airport::Origin, GetParam().origin);
    runtime.fields().type(Airport::Destination, u"EGLL");
    // No line matches until this runs, and it runs only if the search pumps among the lines it
    // passes over.
    runtime.atPump(3, [&] { runtime.fields().type(Airport::Origin, u"LFPG"); });

    form.getRoute();

    EXPECT_FALSE(runtime.routeList().entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Origins, LongRunOfNonMatchingLinesTest,
    ::testing::Values(LongRunCase { "OriginTheLinesAreSkippedBy", u"EDDF" },
        LongRunCase { "OriginThatReadsEveryLine", u"ED F" }),
    testing::CaseName {});

TEST(FrozenClockTest, NonMatchingLinesAloneDoNotPump)
{
    ScriptedRuntime runtime(eightRoutes);
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.fields().type(Airport::Origin, u"EGLL");
    form.getRoute();
    // These are the two pumps before the search; EGLL is the origin of no line in eightRoutes.
    EXPECT_EQ(runtime.pumpCount(), 2);
}

} // namespace
} // namespace kelvaro
