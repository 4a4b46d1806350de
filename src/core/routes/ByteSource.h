#pragma once

#include "core/text/Text.h"

#include <cstddef>

namespace kelvaro {

// Where a line reader's bytes come from: the route file, or a test's stand-in.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Reads up to size bytes into bytes and returns how many it read: 0 at the
    // end, and also when reading failed, with problem telling why as the
    // operating system says it.
    virtual std::size_t read(char* bytes, std::size_t size, Text& problem) = 0;
};

} // namespace kelvaro
