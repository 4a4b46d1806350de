#pragma once

#include "core/routes/ListEntry.h"
#include "core/routes/RouteRules.h"
#include "core/text/LineDecoding.h"
#include "core/text/Text.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace kelvaro {

// A line too long to read as text in one go, read a part at a time so that
// the search can pause between parts: what it gives is what testing it whole
// gives. Its first columns are read first; only a line that gives an entry
// is read to its end, straight into the entry.
class LongLine {
public:
    // bytes: the whole line, which stays where it is while this lives;
    // encoding: how it reads, when that is known without looking at all of
    // it; match: what its plain first columns decided, when they did.
    LongLine(std::string_view bytes, std::optional<LineEncoding> encoding,
        std::optional<LineMatch> match);

    // Reads about partSize more bytes. Gives how the line matches the codes
    // once that is known and, for a line that gives an entry, the entry is
    // made; nothing while more is to be read.
    std::optional<LineMatch> step(TextView origin, TextView destination, std::size_t partSize);
    ListEntry takeEntry()
    {
        return std::move(entry_);
    }

private:
    void findEncoding(std::size_t partSize);
    std::optional<LineMatch> readFirstColumns(TextView origin, TextView destination);

    std::string_view bytes_;
    std::optional<LineEncoding> encoding_;
    std::optional<LineMatch> match_;
    bool firstColumnsRead_ = false;
    // While the encoding is found: whether every byte so far was plain ASCII.
    bool ascii_ = true;
    std::size_t at_ = 0;
    ListEntry entry_;
};

} // namespace kelvaro
