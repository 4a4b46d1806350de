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
    MainForm form(runtime, testing::pumpAfterEveryMatch());
    runtime.setScreenSize(c.screenWidth, c.screenHeight);
    runtime.setWindowSize(c.windowWidth, c.windowHeight);

    form.centreWindow();

    ASSERT_TRUE(runtime.windowLeft() && runtime.windowTop());
    EXPECT_FLOAT_EQ(*runtime.windowLeft(), c.left);
    EXPECT_FLOAT_EQ(*runtime.windowTop(), c.top);
    const std::vector<std::string>& calls = runtime.calls();
    ASSERT_EQ(calls.size(), 6U);
    const std::vector<std::string> reads { "screenWidth()", "screenHeight()", "windowWidth()",
        "windowHeight()" };
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4), reads);
    EXPECT_TRUE(calls[4].starts_with("setWindowLeft("));
    EXPECT_TRUE(calls[5].starts_with("setWindowTop("));
}

INSTANTIATE_TEST_SUITE_P(Screens, FormLoadTest,
    ::testing::Values(
        PlacementCase { "WindowOf12120OnScreenOf15360", 15360, 11520, 12120, 4500, 1620, 3510 },
        PlacementCase { "WindowWiderAndHigherThanTheScreen", 9600, 7200, 12120, 9000, -1260, -900 },
        PlacementCase { "WindowAsLargeAsTheScreen", 9600, 7200, 9600, 7200, 0, 0 },
        PlacementCase { "SizesBetweenPixels", 15361, 11527, 12120, 4500, 1620.5F, 3513.5F }),
    testing::CaseName {});

struct FailingCase {
    const char* name;
    const char* service;
    bool movedLeft;
};

class FailingServiceInFormLoadTest : public ::testing::TestWithParam<FailingCase> { };

TEST_P(FailingServiceInFormLoadTest, EndsThePlacementAndShowsTheProblem)
{
    ScriptedRuntime runtime;
    MainForm form(runtime, testing::pumpAfterEveryMatch());
    runtime.failAlways(GetParam().service);

    form.centreWindow();

    EXPECT_EQ(runtime.windowLeft().has_value(), GetParam().movedLeft);
    EXPECT_FALSE(runtime.windowTop().has_value());
    EXPECT_EQ(runtime.hint(), fromUtf8(GetParam().service) + u" failed");
}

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
    MainForm form(runtime, testing::pumpAfterEveryMatch());
    runtime.type(c.field, c.text);
    runtime.type(c.other, u"EDDM");
    runtime.setEntries({ { u"250,350 / ROUTE", 10 } });
    runtime.select(0);

    form.emptyField(c.field);

    EXPECT_EQ(runtime.field(c.field), u"");
    EXPECT_EQ(runtime.field(c.other), u"EDDM");
    EXPECT_EQ(runtime.entries().size(), 1U);
    const std::string name = c.field == Control::OriginField ? "Text3" : "Text4";
    EXPECT_EQ(runtime.calls(), std::vector<std::string> { "setFieldText(" + name + ",)" });
}

INSTANTIATE_TEST_SUITE_P(Fields, DoubleClickTest,
    ::testing::Values(
        DoubleClickCase { "Origin", Control::OriginField, Control::DestinationField, u"EDDF" },
        DoubleClickCase { "Destination", Control::DestinationField, Control::OriginField, u"EDDF" },
        DoubleClickCase {
            "EmptyOriginStaysEmpty", Control::OriginField, Control::DestinationField, u"" }),
    testing::CaseName {});

TEST(DoubleClickFailureTest, FailingSetFieldTextIsShown)
{
    ScriptedRuntime runtime;
    MainForm form(runtime, testing::pumpAfterEveryMatch());
    runtime.type(Control::DestinationField, u"EDDM");
    runtime.failAlways("setFieldText");

    form.emptyField(Control::DestinationField);

    EXPECT_EQ(runtime.field(Control::DestinationField), u"EDDM");
    EXPECT_EQ(runtime.hint(), u"setFieldText failed");
}

TEST(EndingTest, EndProgramAsksTheRuntimeToEndAndNoQueryRunsAfter)
{
    ScriptedRuntime runtime("XEDDF,EDDM , 250   350,,  R\r\n");
    MainForm form(runtime, testing::pumpAfterEveryMatch());

    form.endProgram();
    form.getRoute();

    EXPECT_TRUE(runtime.programEnded());
    EXPECT_EQ(runtime.calls(), std::vector<std::string> { "endProgram()" });
}

TEST(EndingTest, NoQueryRunsAfterTheWindowCloses)
{
    ScriptedRuntime runtime("XEDDF,EDDM , 250   350,,  R\r\n");
    MainForm form(runtime, testing::pumpAfterEveryMatch());

    form.windowClosing();
    form.getRoute();

    EXPECT_TRUE(runtime.calls().empty());
}

TEST(UnshowableProblemTest, NoRuntimeErrorLeavesAProcedure)
{
    ScriptedRuntime runtime;
    MainForm form(runtime, testing::pumpAfterEveryMatch());
    runtime.setEntries({ { u"250,350 / ROUTE", 10 } });
    runtime.select(0);
    runtime.failAlways("showProblem");
    runtime.failAlways("setFieldText");
    runtime.failAlways("setWindowLeft");
    runtime.failAlways("setClipboardText");

    EXPECT_NO_THROW(form.centreWindow());
    EXPECT_NO_THROW(form.emptyField(Control::OriginField));
    EXPECT_NO_THROW(form.copySelectedRoute());
    EXPECT_NO_THROW(form.getRoute());
}

TEST(UnshowableProblemTest, GetTheRouteStillWorksAfterward)
{
    ScriptedRuntime runtime("XEDDF,EDDM , 250   350,,  R\r\n");
    MainForm form(runtime, testing::pumpAfterEveryMatch());
    runtime.type(Control::OriginField, u"EDDF");
    runtime.type(Control::DestinationField, u"EDDM");
    runtime.failOn("showProblem", 1);
    runtime.failOn("clearList", 1);

    form.getRoute();
    form.getRoute();

    EXPECT_EQ(runtime.entries(), std::vector<Text> { u"250,350 / R" });
}

} // namespace
} // namespace kelvaro
