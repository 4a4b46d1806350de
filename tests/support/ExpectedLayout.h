#pragma once

#include "core/form/Control.h"

namespace kelvaro::testing {

// Where the controls lie in the client area at 96 dots per inch, in pixels:
// the window definition's twips, rounded. Both windows' tests and the
// scripts that click the real windows (scripts/tools/lib/x-session.bash) read it.
struct PixelRectangle {
    Control control;
    int left;
    int top;
    int width;
    int height;
};

inline constexpr PixelRectangle expectedLayout[] = {
    { Control::RouteList, 7, 28, 785, 180 },
    { Control::EndProgramButton, 301, 224, 113, 22 },
    { Control::GetRouteButton, 175, 224, 120, 22 },
    { Control::DestinationField, 91, 224, 78, 22 },
    { Control::OriginField, 7, 224, 78, 22 },
    { Control::HintLabel, 420, 224, 365, 36 },
    { Control::RouteHeader, 12, 7, 113, 15 },
    { Control::DestinationCaption, 91, 210, 71, 15 },
    { Control::OriginCaption, 7, 210, 78, 15 },
    { Control::TitleLabel, 7, 7, 785, 22 },
};

inline constexpr int expectedClientWidth = 800;
inline constexpr int expectedClientHeight = 257;

} // namespace kelvaro::testing
