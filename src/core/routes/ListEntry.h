#pragma once

#include "core/text/Text.h"

#include <cstddef>

namespace kelvaro {

// One entry of the route list: the entry prefix, then the route text that a
// selection copies. The prefix is "AAA,BBB / ", its values shorter when the
// line ends before them.
struct ListEntry {
    Text text;
    std::size_t routeTextAt = 0;

    TextView routeText() const
    {
        return TextView(text).substr(routeTextAt);
    }
};

} // namespace kelvaro
