/*
 * Drives MainForm through centring, emptying a field, copying, ending and querying, against a
 * ScriptedRuntime that records the form's service calls and can make a named one fail. The tests
 * set the scene through the runtime, which adds nothing to that record, then run a procedure and
 * compare the calls, the fields or the hint. A failing service is expected to end as text in the
 * hint, and a failure to show even that must not escape. Once the form has been told to end or
 * close, a query does nothing.
 */
#include "core/text/Utf8.h"
#include "support/CaseName.h"
#include "support/ScriptedRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvaro {
namespace {

using testing::ScriptedRuntime;

struct PlacementCase {
    const char* name;
    TwipSize screen;
    // Left, top, width and height: a panel of 480 on the left of a screen of 15360 leaves a width
    // of 14880.
    TwipRect workArea;
    TwipSize window;
    float left;
    float top;
};

class CentreWindowTest : public ::testing::TestWithParam<PlacementCase> { };

// Each direction is settled by itself. In these cases a size that fits the work area is centred on
// the whole screen, as (15360 - 12120) / 2 = 1620, and one that does not starts at the work area's
// edge. A window 3600 high on a screen of 3840 would be centred at 120, under the panel, but it
// exceeds the work area's 3360 and so goes to 480.
TEST_P(CentreWindowTest, CentresTheOuterWindowOnTheScreenWhereItFitsTheWorkArea)
{
    const PlacementCase& c = GetParam();
    ScriptedRuntime runtime;
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.window().setScreenSize(c.screen);
    runtime.window().setWorkArea(c.workArea);
    runtime.window().setWindowSize(c.window);

    form.centreWindow();

    // Both stay empty until a move succeeds, and dereferencing an empty optional is undefined, so
    // the test must stop here first.
    ASSERT_TRUE(runtime.window().windowLeft() && runtime.window().windowTop());
    EXPECT_FLOAT_EQ(*runtime.window().windowLeft(), c.left);
    EXPECT_FLOAT_EQ(*runtime.window().windowTop(), c.top);
    // The three sizes have to be known before the single move, and no other call is expected.
    const std::vector<std::string>& calls = runtime.calls();
    ASSERT_EQ(calls.size(), 4U);
    EXPECT_EQ(calls[0], "screenSize()");
    EXPECT_EQ(calls[1], "workArea()");
    EXPECT_EQ(calls[2], "windowSize()");
    EXPECT_TRUE(calls[3].starts_with("moveWindow("));
}

// A panel of 480 twips (32 pixels) at the top or on the left where there is one.
INSTANTIATE_TEST_SUITE_P(Screens, CentreWindowTest,
    ::testing::Values(PlacementCase { "WindowOf12120OnScreenOf15360", { 15360, 11520 },
                          { 0, 0, 15360, 11520 }, { 12120, 4500 }, 1620, 3510 },
        PlacementCase { "SizesBetweenPixels", { 15361, 11527 }, { 0, 0, 15361, 11527 },
            { 12120, 4500 }, 1620.5F, 3513.5F },
        PlacementCase { "WindowAsLargeAsTheWorkArea", { 9600, 7200 }, { 0, 0, 9600, 7200 },
            { 9600, 7200 }, 0, 0 },
        PlacementCase { "FitsTheWorkAreaBesideAPanel", { 15360, 11520 }, { 480, 480, 14880, 11040 },
            { 12120, 4500 }, 1620, 3510 },
        PlacementCase { "WiderAndHigherThanTheScreen", { 9600, 7200 }, { 0, 0, 9600, 7200 },
            { 12120, 9000 }, 0, 0 },
        PlacementCase { "WiderThanTheWorkAreaOnly", { 19200, 15360 }, { 480, 0, 18720, 15360 },
            { 24000, 4500 }, 480, 5430 },
        PlacementCase { "HigherThanTheWorkAreaOnly", { 19200, 3840 }, { 0, 480, 19200, 3360 },
            { 12120, 3600 }, 3540, 480 }),
    testing::CaseName {});

struct FailingCase {
    const char* name;
    const char* service;
};

class FailingServiceInCentreWindowTest : public ::testing::TestWithParam<FailingCase> { };

TEST_P(FailingServiceInCentreWindowTest, LeavesTheWindowWhereItIsAndShowsTheProblem)
{
    ScriptedRuntime runtime;
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    // The service is named as in the recorded calls, and the hint repeats that name. When
    // moveWindow itself fails, the position must stay unset too.
    runtime.failAlways(GetParam().service);

    form.centreWindow();

    EXPECT_FALSE(runtime.window().windowLeft().has_value());
    EXPECT_FALSE(runtime.window().windowTop().has_value());
    EXPECT_EQ(runtime.hint().text(), fromUtf8(GetParam().service) + u" failed");
}

INSTANTIATE_TEST_SUITE_P(Services, FailingServiceInCentreWindowTest,
    ::testing::Values(FailingCase { "ScreenSize", "screenSize" },
        FailingCase { "WorkArea", "workArea" }, FailingCase { "WindowSize", "windowSize" },
        FailingCase { "MoveWindow", "moveWindow" }),
    testing::CaseName {});

struct DoubleClickCase {
    const char* name;
    Airport field;
    Airport other;
    Text text;
};

class DoubleClickTest : public ::testing::TestWithParam<DoubleClickCase> { };

TEST_P(DoubleClickTest, EmptiesThatFieldAndNothingElse)
{
    const DoubleClickCase& c = GetParam();
    ScriptedRuntime runtime;
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.fields().type(c.field, c.text);
    runtime.fields().type(c.other, u"EDDM");
    // The 10 is where the route starts in the entry, after "250,350 / ".
    runtime.routeList().setEntries({ { u"250,350 / ROUTE", 10 } });
    runtime.routeList().select(0);

    form.emptyField(c.field);

    EXPECT_EQ(runtime.fields().code(c.field), u"");
    EXPECT_EQ(runtime.fields().code(c.other), u"EDDM");
    EXPECT_EQ(runtime.routeList().entries().size(), 1U);
    const std::string airport = c.field == Airport::Origin ? "origin" : "destination";
    // The whole record is compared, so a call that touched the list or the other field would show.
    // Even a field that is already empty gets its one call, with nothing after the comma.
    EXPECT_EQ(runtime.calls(), std::vector<std::string> { "setCodeText(" + airport + ",)" });
}

INSTANTIATE_TEST_SUITE_P(Fields, DoubleClickTest,
    ::testing::Values(DoubleClickCase { "Origin", Airport::Origin, Airport::Destination, u"EDDF" },
        DoubleClickCase { "Destination", Airport::Destination, Airport::Origin, u"EDDF" },
        DoubleClickCase { "EmptyOriginStaysEmpty", Airport::Origin, Airport::Destination, u"" }),
    testing::CaseName {});

TEST(DoubleClickFailureTest, FailingSetCodeTextIsShown)
{
    ScriptedRuntime runtime;
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.fields().type(Airport::Destination, u"EDDM");
    runtime.failAlways("setCodeText");

    form.emptyField(Airport::Destination);

    EXPECT_EQ(runtime.fields().code(Airport::Destination), u"EDDM");
    EXPECT_EQ(runtime.hint().text(), u"setCodeText failed");
}

TEST(EndingTest, EndProgramAsksTheRuntimeToEndAndNoQueryRunsAfter)
{
    ScriptedRuntime runtime("XEDDF,EDDM , 250   350,,  R\r\n");
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());

    form.endProgram();
    form.getRoute();

    EXPECT_TRUE(runtime.programEnded());
    // The one call is the ending itself; getRoute returns without a call to the runtime.
    EXPECT_EQ(runtime.calls(), std::vector<std::string> { "endProgram()" });
}

TEST(EndingTest, NoQueryRunsAfterTheWindowCloses)
{
    ScriptedRuntime runtime("XEDDF,EDDM , 250   350,,  R\r\n");
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());

    form.windowClosing();
    form.getRoute();

    // Unlike endProgram, windowClosing asks nothing of the runtime.
    EXPECT_TRUE(runtime.calls().empty());
}

TEST(UnshowableProblemTest, NoRuntimeErrorLeavesAProcedure)
{
    ScriptedRuntime runtime;
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.routeList().setEntries({ { u"250,350 / ROUTE", 10 } });
    runtime.routeList().select(0);
    // With showProblem failing too, reporting the first error raises a second one, which must also
    // be caught.
    runtime.failAlways("showProblem");
    runtime.failAlways("setCodeText");
    runtime.failAlways("moveWindow");
    runtime.failAlways("copyToClipboard");

    EXPECT_NO_THROW(form.centreWindow());
    EXPECT_NO_THROW(form.emptyField(Airport::Origin));
    EXPECT_NO_THROW(form.copySelectedRoute());
    EXPECT_NO_THROW(form.getRoute());
}

TEST(UnshowableProblemTest, GetTheRouteStillWorksAfterward)
{
    ScriptedRuntime runtime("XEDDF,EDDM , 250   350,,  R\r\n");
    MainForm form(runtime.services(), testing::pumpAfterEveryMatch());
    runtime.fields().type(Airport::Origin, u"EDDF");
    runtime.fields().type(Airport::Destination, u"EDDM");
    // The first query fails to clear the list and then fails to report that; from the second call
    // on both services work. The line's 250 and 350 are joined by a comma and put before R.
    runtime.failOn("showProblem", 1);
    runtime.failOn("clearRoutes", 1);

    form.getRoute();
    form.getRoute();

    EXPECT_EQ(runtime.routeList().entries(), std::vector<Text> { u"250,350 / R" });
}

} // namespace
} // namespace kelvaro
