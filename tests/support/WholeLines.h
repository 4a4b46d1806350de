#pragma once

#include "core/routes/LineReader.h"

#include <string_view>

namespace kelvaro::testing {

// The next line whole, also when the reader gives it in part first.
inline bool nextWholeLine(LineReader& reader, std::string_view& line)
{
    bool whole = true;
    if (!reader.next(line, whole)) {
        return false;
    }
    return whole || reader.readRestOfLine(line, {});
}

} // namespace kelvaro::testing
