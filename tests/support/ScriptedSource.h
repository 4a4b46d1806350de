#pragma once

#include "core/routes/ByteSource.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro::testing {

// Bytes handed out at most chunk at a time, so that reads end anywhere;
// after the last one, the end or, when a failure is given, a read error.
class ScriptedSource : public ByteSource {
public:
    ScriptedSource(std::string_view bytes, std::size_t chunk, std::optional<Text> failure = {})
        : bytes_(bytes)
        , chunk_(chunk)
        , failure_(std::move(failure))
    {
    }

    std::size_t read(char* bytes, std::size_t size, Text& problem) override
    {
        const std::size_t count = std::min({ size, chunk_, bytes_.size() - at_ });
        if (count == 0 && failure_) {
            problem = *failure_;
        }
        std::memcpy(bytes, bytes_.data() + at_, count);
        at_ += count;
        return count;
    }

private:
    std::string bytes_;
    std::size_t chunk_;
    std::optional<Text> failure_;
    std::size_t at_ = 0;
};

} // namespace kelvaro::testing
