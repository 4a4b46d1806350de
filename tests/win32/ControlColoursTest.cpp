#include "core/form/WindowDefinition.h"
#include "win32/ControlColours.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

// Wine cannot turn high-contrast mode on, so the colours are asked for
// directly, as the window asks for them when the system says it changed.
TEST(ControlColoursTest, HighContrastGivesEveryControlTheSystemsColours)
{
    ControlColours colours(false);
    ASSERT_TRUE(colours.setHighContrast(true));
    for (const ControlDefinition& definition : mainWindowDefinition.controls) {
        SCOPED_TRACE(static_cast<int>(definition.control));
        const bool takesInput
            = definition.kind == ControlKind::ListBox || definition.kind == ControlKind::TextField;
        const int text = takesInput ? COLOR_WINDOWTEXT : COLOR_BTNTEXT;
        const int background = takesInput ? COLOR_WINDOW : COLOR_BTNFACE;
        EXPECT_EQ(colours.text(definition.control), GetSysColor(text));
        EXPECT_EQ(colours.background(definition.control), GetSysColor(background));
        EXPECT_EQ(colours.backgroundBrush(definition.control), GetSysColorBrush(background));
    }
    EXPECT_EQ(colours.problemText(), GetSysColor(COLOR_BTNTEXT));

    ASSERT_TRUE(colours.setHighContrast(false));
    EXPECT_FALSE(colours.setHighContrast(false));
    EXPECT_EQ(colours.text(Control::RouteList), RGB(0x00, 0x00, 0xC0));
    EXPECT_EQ(colours.background(Control::RouteList), RGB(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(colours.problemText(), RGB(0xC0, 0x00, 0x00));
}

} // namespace
} // namespace kelvaro
