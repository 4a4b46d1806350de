#include "core/form/WindowDefinition.h"

#include "core/form/Version.h"

#include <algorithm>

namespace kelvaro {

namespace {
constexpr Colour standard {};
}

const WindowDefinition mainWindowDefinition {
    u"Kelvaro V" KELVARO_CAPTION_VERSION "                Route finder by the Kelvaro developers",
    12000,
    3855,
    { u"Arial", 9.75, 700 },
    { {
        { Control::RouteList, u"List1", ControlKind::ListBox, u"", 105, 420, 11775, 2700, 8,
            0x0000C0, 0xFFFFC0, TextAlignment::Left },
        { Control::EndProgramButton, u"Command2", ControlKind::PushButton, u"End Program", 4515,
            3360, 1695, 330, 3, standard, standard, TextAlignment::Centred },
        { Control::GetRouteButton, u"Command1", ControlKind::PushButton, u"Get the route", 2625,
            3360, 1800, 330, 2, standard, standard, TextAlignment::Centred },
        { Control::DestinationField, u"Text4", ControlKind::TextField, u"", 1365, 3360, 1170, 330,
            1, standard, standard, TextAlignment::Centred },
        { Control::OriginField, u"Text3", ControlKind::TextField, u"", 105, 3360, 1170, 330, 0,
            standard, standard, TextAlignment::Centred },
        { Control::HintLabel, u"Label5", ControlKind::Label,
            u"Simply select one route from the listbox above, and all data is in your clipboard.",
            6300, 3360, 5475, 540, 9, 0x008080, standard, TextAlignment::Left },
        { Control::RouteHeader, u"Label3", ControlKind::Label, u"", 180, 105, 1695, 225, 6,
            0xFF0000, standard, TextAlignment::Left },
        { Control::DestinationCaption, u"Label2", ControlKind::Label, u"ICAO to", 1365, 3150, 1065,
            225, 5, 0x804000, standard, TextAlignment::Centred },
        { Control::OriginCaption, u"Label1", ControlKind::Label, u"ICAO from", 105, 3150, 1170, 225,
            4, 0x008000, standard, TextAlignment::Centred },
        { Control::TitleLabel, u"Label4", ControlKind::Label, u"ROUTEN", 105, 105, 11775, 330, 7,
            0x800080, standard, TextAlignment::Centred },
    } },
};

const ControlDefinition& definitionOf(Control control)
{
    return mainWindowDefinition.controls[static_cast<std::size_t>(control)];
}

std::vector<const ControlDefinition*> tabOrder()
{
    std::vector<const ControlDefinition*> order;
    for (const ControlDefinition& definition : mainWindowDefinition.controls) {
        if (definition.kind != ControlKind::Label) {
            order.push_back(&definition);
        }
    }
    std::sort(order.begin(), order.end(),
        [](const auto* a, const auto* b) { return a->tabIndex < b->tabIndex; });
    return order;
}

} // namespace kelvaro
