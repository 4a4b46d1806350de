/*
 * Keeps the main window's layout as constant data: a table with one row per control, and a window
 * definition that holds a copy of it. The order of the rows serves both as stacking order and as
 * index, and a compile-time check ties each row to its control. A lookup by control can so read
 * its row by position, while the tab order is built apart, as sorted pointers into the same rows.
 */
#include "core/form/WindowDefinition.h"

#include "core/form/Version.h"

#include <algorithm>

namespace kelvaro {

namespace {

// Not the same as 0x000000: an optional that holds zero is not empty and means black.
constexpr Colour standard {};

constexpr std::u16string_view hint
    = u"Simply select one route from the listbox above, and all data is in your clipboard.";

// Front to back; row i is the definition of Control(i).
// clang-format off
constexpr std::array<ControlDefinition, controlCount> controls { {
    { .control = Control::RouteList, .name = u"List1", .kind = ControlKind::ListBox,
      .startText = u"",
      .left = 105, .top = 420, .width = 11775, .height = 2700, .tabIndex = 8,
      .textColour = 0x0000C0, .background = 0xFFFFC0, .alignment = TextAlignment::Left },
    { .control = Control::EndProgramButton, .name = u"Command2", .kind = ControlKind::PushButton,
      .startText = u"End Program",
      .left = 4515, .top = 3360, .width = 1695, .height = 330, .tabIndex = 3,
      .textColour = standard, .background = standard, .alignment = TextAlignment::Centred },
    { .control = Control::GetRouteButton, .name = u"Command1", .kind = ControlKind::PushButton,
      .startText = u"Get the route",
      .left = 2625, .top = 3360, .width = 1800, .height = 330, .tabIndex = 2,
      .textColour = standard, .background = standard, .alignment = TextAlignment::Centred },
    { .control = Control::DestinationField, .name = u"Text4", .kind = ControlKind::TextField,
      .startText = u"",
      .left = 1365, .top = 3360, .width = 1170, .height = 330, .tabIndex = 1,
      .textColour = standard, .background = standard, .alignment = TextAlignment::Centred },
    { .control = Control::OriginField, .name = u"Text3", .kind = ControlKind::TextField,
      .startText = u"",
      .left = 105, .top = 3360, .width = 1170, .height = 330, .tabIndex = 0,
      .textColour = standard, .background = standard, .alignment = TextAlignment::Centred },
    { .control = Control::HintLabel, .name = u"Label5", .kind = ControlKind::Label,
      .startText = hint,
      .left = 6300, .top = 3360, .width = 5475, .height = 540, .tabIndex = 9,
      .textColour = 0x008080, .background = standard, .alignment = TextAlignment::Left },
    { .control = Control::RouteHeader, .name = u"Label3", .kind = ControlKind::Label,
      .startText = u"",
      .left = 180, .top = 105, .width = 1695, .height = 225, .tabIndex = 6,
      .textColour = 0xFF0000, .background = standard, .alignment = TextAlignment::Left },
    { .control = Control::DestinationCaption, .name = u"Label2", .kind = ControlKind::Label,
      .startText = u"ICAO to",
      .left = 1365, .top = 3150, .width = 1065, .height = 225, .tabIndex = 5,
      .textColour = 0x804000, .background = standard, .alignment = TextAlignment::Centred },
    { .control = Control::OriginCaption, .name = u"Label1", .kind = ControlKind::Label,
      .startText = u"ICAO from",
      .left = 105, .top = 3150, .width = 1170, .height = 225, .tabIndex = 4,
      .textColour = 0x008000, .background = standard, .alignment = TextAlignment::Centred },
    { .control = Control::TitleLabel, .name = u"Label4", .kind = ControlKind::Label,
      .startText = u"ROUTEN",
      .left = 105, .top = 105, .width = 11775, .height = 330, .tabIndex = 7,
      .textColour = 0x800080, .background = standard, .alignment = TextAlignment::Centred },
} };
// clang-format on

constexpr bool inControlOrder(const std::array<ControlDefinition, controlCount>& rows)
{
    // With the first two rows swapped, row 0 would hold EndProgramButton instead of Control(0),
    // and the check fails there.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].control != static_cast<Control>(row)) {
            return false;
        }
    }
    return true;
}
// definitionOf relies on this. A forgotten row fails too: the array then ends in a zeroed row,
// which claims to be Control(0).
static_assert(inControlOrder(controls), "row i of the window definition defines Control(i)");

} // namespace

// At 96 pixels an inch the client area is 12000 * 96 / 1440 = 800 pixels wide and 3855 * 96 / 1440
// = 257 high.
const WindowDefinition mainWindowDefinition {
    .caption
    = u"Kelvaro V" KELVARO_CAPTION_VERSION "                Route finder by the Kelvaro developers",
    .clientWidth = 12000,
    .clientHeight = 3855,
    .font = { .face = u"Arial", .pointSize = 9.75, .weight = 700 },
    .controls = controls,
};

const ControlDefinition& definitionOf(Control control)
{
    // The index is not checked, so control must be one of the table's values. The reference stays
    // valid as long as the program runs.
    return mainWindowDefinition.controls[static_cast<std::size_t>(control)];
}

std::vector<const ControlDefinition*> tabOrder()
{
    // Pointers into mainWindowDefinition, which the caller does not own.
    std::vector<const ControlDefinition*> order;
    // By reference, as the address of a copy would dangle after its turn of the loop.
    for (const ControlDefinition& definition : mainWindowDefinition.controls) {
        // Labels carry a tabIndex as well, so the indexes that remain have gaps: 0, 1, 2, 3 and 8.
        if (definition.kind != ControlKind::Label) {
            order.push_back(&definition);
        }
    }
    // The rows come in as 8, 3, 2, 1, 0 and leave as origin, destination, the two buttons and the
    // list. Equal indexes would have no fixed order, so they must differ.
    std::sort(order.begin(), order.end(),
        [](const auto* a, const auto* b) { return a->tabIndex < b->tabIndex; });
    return order;
}

} // namespace kelvaro
