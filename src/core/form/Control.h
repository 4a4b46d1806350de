#pragma once

namespace kelvaro {

// The window's ten controls, named by their role, in the order of the window
// definition, which is also their front-to-back order.
enum class Control {
    RouteList,
    EndProgramButton,
    GetRouteButton,
    DestinationField,
    OriginField,
    HintLabel,
    RouteHeader,
    DestinationCaption,
    OriginCaption,
    TitleLabel,
};

inline constexpr int controlCount = static_cast<int>(Control::TitleLabel) + 1;

// The airport a code field holds the code of.
enum class Airport { Origin, Destination };

constexpr Control codeField(Airport airport)
{
    return airport == Airport::Origin ? Control::OriginField : Control::DestinationField;
}

} // namespace kelvaro
