/*
 * Runs the form's event procedures against a ScriptedRuntime and checks the state they leave and,
 * where order or silence matters, the exact list of service calls. What a test sets up through
 * type(), setEntries(), select() and the size setters is not recorded, so calls() holds just what
 * the form asked for. Failures are scripted by service name, and the tests look for the error's
 * text in label5() or make showing it fail as well.
 */
#include "lookup/Utf8.h"
#include "support/CaseName.h"
#include "support/ScriptedRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvaro {
namespace {

using testing::ScriptedRuntime;

// left and top are the expected results, half of the screen size less the window size: (15360 -
// 12120) / 2 = 1620 and (11520 - 4500) / 2 = 3510.
struct PlacementCase {
    const char* name;
    float screenWidth;
    float screenHeight;
    float windowWidth;
    float windowHeight;
    float left;
    float top;
};

class FormLoadTest : public ::testing::TestWithParam<PlacementCase> { };

TEST_P(FormLoadTest, CentresTheOuterWindowOnTheScreenLeftThenTop)
{
    const PlacementCase& c = GetParam();
    ScriptedRuntime runtime;
    Form1 form(runtime, testing::frozenClock());
    runtime.setScreenSize(c.screenWidth, c.screenHeight);
    runtime.setWindowSize(c.windowWidth, c.windowHeight);

    form.Form_Load();

    ASSERT_TRUE(runtime.windowLeft() && runtime.windowTop());
    EXPECT_FLOAT_EQ(*runtime.windowLeft(), c.left);
    EXPECT_FLOAT_EQ(*runtime.windowTop(), c.top);
    const std::vector<std::string>& calls = runtime.calls();
    // Four reads, then two writes. The size is asserted first because the lines below index up to
    // calls[5].
    ASSERT_EQ(calls.size(), 6U);
    const std::vector<std::string> reads { "screenWidth()", "screenHeight()", "windowWidth()",
        "windowHeight()" };
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4), reads);
    EXPECT_TRUE(calls[4].starts_with("setWindowLeft("));
    EXPECT_TRUE(calls[5].starts_with("setWindowTop("));
}

// A window larger than the screen gets a negative place, (9600 - 12120) / 2 = -1260, and is not
// moved back to 0. An odd difference keeps its half: (15361 - 12120) / 2 = 1620.5.
INSTANTIATE_TEST_SUITE_P(Screens, FormLoadTest,
    ::testing::Values(
        PlacementCase { "WindowOf12120OnScreenOf15360", 15360, 11520, 12120, 4500, 1620, 3510 },
        PlacementCase { "WindowWiderAndHigherThanTheScreen", 9600, 7200, 12120, 9000, -1260, -900 },
        PlacementCase { "WindowAsLargeAsTheScreen", 9600, 7200, 9600, 7200, 0, 0 },
        PlacementCase { "SizesBetweenPixels", 15361, 11527, 12120, 4500, 1620.5F, 3513.5F }),
    testing::CaseName {});

// movedLeft tells whether the left edge was already set when the service failed.
struct FailingCase {
    const char* name;
    const char* service;
    bool movedLeft;
};

class FailingServiceInFormLoadTest : public ::testing::TestWithParam<FailingCase> { };

TEST_P(FailingServiceInFormLoadTest, EndsThePlacementAndShowsTheProblem)
{
    ScriptedRuntime runtime;
    Form1 form(runtime, testing::frozenClock());
    runtime.failAlways(GetParam().service);

    form.Form_Load();

    EXPECT_EQ(runtime.windowLeft().has_value(), GetParam().movedLeft);
    EXPECT_FALSE(runtime.windowTop().has_value());
    EXPECT_EQ(runtime.label5(), fromUtf8(GetParam().service) + u" failed");
}

// windowHeight is the last read and setWindowLeft the first write, so a failure up to there leaves
// the window unmoved. setWindowTop fails after the left edge has been set, and that edge stays.
INSTANTIATE_TEST_SUITE_P(Services, FailingServiceInFormLoadTest,
    ::testing::Values(FailingCase { "ScreenWidth", "screenWidth", false },
        FailingCase { "WindowHeight", "windowHeight", false },
        FailingCase { "SetWindowLeft", "setWindowLeft", false },
        FailingCase { "SetWindowTop", "setWindowTop", true }),
    testing::CaseName {});

struct DoubleClickCase {
    const char* name;
    Control field;
    Control other;
    Text text;
};

class DoubleClickTest : public ::testing::TestWithParam<DoubleClickCase> { };

TEST_P(DoubleClickTest, EmptiesThatFieldAndNothingElse)
{
    const DoubleClickCase& c = GetParam();
    ScriptedRuntime runtime;
    Form1 form(runtime, testing::frozenClock());
    runtime.type(c.field, c.text);
    runtime.type(c.other, u"EDDM");
    runtime.setEntries({ u"250,350 / ROUTE" });
    runtime.select(0);

    (c.field == Control::Text3 ? form.Text3_DblClick() : form.Text4_DblClick());

    EXPECT_EQ(runtime.field(c.field), u"");
    EXPECT_EQ(runtime.field(c.other), u"EDDM");
    EXPECT_EQ(runtime.entries().size(), 1U);
    const std::string name = c.field == Control::Text3 ? "Text3" : "Text4";
    // The whole call list is compared, so a cleared list or a second write would fail the test. A
    // field that was empty already gets the call too.
    EXPECT_EQ(runtime.calls(), std::vector<std::string> { "setFieldText(" + name + ",)" });
}

INSTANTIATE_TEST_SUITE_P(Fields, DoubleClickTest,
    ::testing::Values(DoubleClickCase { "Text3", Control::Text3, Control::Text4, u"EDDF" },
        DoubleClickCase { "Text4", Control::Text4, Control::Text3, u"EDDF" },
        DoubleClickCase { "EmptyText3StaysEmpty", Control::Text3, Control::Text4, u"" }),
    testing::CaseName {});

TEST(DoubleClickFailureTest, FailingSetFieldTextIsShown)
{
    ScriptedRuntime runtime;
    Form1 form(runtime, testing::frozenClock());
    runtime.type(Control::Text4, u"EDDM");
    runtime.failAlways("setFieldText");

    form.Text4_DblClick();

    // The failure is thrown before the runtime changes the field, so the old text remains.
    EXPECT_EQ(runtime.field(Control::Text4), u"EDDM");
    EXPECT_EQ(runtime.label5(), u"setFieldText failed");
}

TEST(EndingTest, EndProgramAsksTheRuntimeToEndAndNoQueryRunsAfter)
{
    ScriptedRuntime runtime("XEDDF,EDDM , 250   350,,  R\r\n");
    Form1 form(runtime, testing::frozenClock());

    form.Command2_Click();
    form.Command1_Click();

    EXPECT_TRUE(runtime.programEnded());
    // The exact list shows that Command1_Click asked the runtime for nothing, not even the field
    // texts.
    EXPECT_EQ(runtime.calls(), std::vector<std::string> { "endProgram()" });
}

TEST(EndingTest, NoQueryRunsAfterTheWindowCloses)
{
    ScriptedRuntime runtime("XEDDF,EDDM , 250   350,,  R\r\n");
    Form1 form(runtime, testing::frozenClock());

    form.windowClosing();
    form.Command1_Click();

    // Closing the window makes no service call of its own, and the click after it makes none
    // either.
    EXPECT_TRUE(runtime.calls().empty());
}

TEST(UnshowableProblemTest, NoRuntimeErrorLeavesAProcedure)
{
    ScriptedRuntime runtime;
    Form1 form(runtime, testing::frozenClock());
    runtime.setEntries({ u"250,350 / ROUTE" });
    runtime.select(0);
    // With showProblem failing too, the error raised while showing the first one must also stay
    // inside the procedure.
    runtime.failAlways("showProblem");
    runtime.failAlways("setFieldText");
    runtime.failAlways("setWindowLeft");
    runtime.failAlways("setClipboardText");

    EXPECT_NO_THROW(form.Form_Load());
    EXPECT_NO_THROW(form.Text3_DblClick());
    EXPECT_NO_THROW(form.List1_Click());
    EXPECT_NO_THROW(form.Command1_Click());
}

TEST(UnshowableProblemTest, GetTheRouteStillWorksAfterward)
{
    ScriptedRuntime runtime("XEDDF,EDDM , 250   350,,  R\r\n");
    Form1 form(runtime, testing::frozenClock());
    runtime.type(Control::Text3, u"EDDF");
    runtime.type(Control::Text4, u"EDDM");
    // Just the first call of each service fails: the first click can neither clear the list nor
    // show that problem, and the second gets through and lists the route.
    runtime.failOn("showProblem", 1);
    runtime.failOn("clearList", 1);

    form.Command1_Click();
    form.Command1_Click();

    EXPECT_EQ(runtime.entries(), std::vector<Text> { u"250,350 / R" });
}

} // namespace
} // namespace kelvaro
