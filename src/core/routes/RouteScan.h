#pragma once

#include "core/routes/LongLine.h"
#include "core/routes/PatternScan.h"
#include "core/routes/RouteRules.h"
#include "core/text/Text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {

// One pass over a route file's bytes that finds, in file order, the lines
// that give list entries for the typed codes: the same lines as testing
// every line with the route rules. It looks only at the lines that may pass:
// those whose first character is followed by the typed origin's bytes, or,
// when the origin is empty or short, those whose first columns hold the
// typed destination's bytes; the rules then decide on each such line.
// CRLF, LF and a lone CR each end a line; a UTF-8 byte-order mark at the
// start is skipped. Bytes that start with a UTF-16 byte-order mark are read
// as UTF-16 in its byte order, every line as text. A line longer than a
// stretch is read as text a stretch at a time.
class RouteScan {
public:
    enum class Stop {
        // A line gave an entry: takeEntry() has it.
        entry,
        // A line passed the origin test but gave no entry.
        originMatch,
        // A stretch of bytes has been looked at: a place to pause at.
        stretch,
        end,
    };

    // The bytes looked at between two stops at most, so that pauses come
    // often even where no line passes.
    static constexpr std::size_t stretchSize = 256 * 1024;

    explicit RouteScan(std::string_view bytes);

    // The codes that the lines from here on are tested against.
    void setCodes(TextView origin, TextView destination);
    Stop next();
    ListEntry takeEntry()
    {
        return std::move(entry_);
    }

    // Where the line that gave the last entry ends.
    std::size_t entryLineEnd() const
    {
        return entryLineEnd_;
    }
    // The bytes before this offset have all been looked at.
    std::size_t scanned() const
    {
        return std::max(from_, endSearchedTo_);
    }
    // The start of the line being looked at: codes set now apply from it on.
    std::size_t lineStart() const;

private:
    enum class Anchor { everyLine, origin, destination };

    Stop nextInUtf16();
    std::optional<Stop> stepLongLine();
    std::optional<Stop> stopFor(LineMatch match, std::size_t lineEnd);

    // What a place where the anchor's bytes may stand tells of its line:
    // that it is a candidate, starting at start; that it is not, by this
    // place; or that no later place of the line makes it one. Two words, so
    // that it comes back in registers from a check made for every place.
    struct PlaceLine {
        enum class Kind { candidate, notHere, noneLaterInLine };
        Kind kind = Kind::notHere;
        std::size_t start = 0;
    };

    std::optional<std::size_t> nextCandidate(std::size_t limit);
    std::optional<std::size_t> nextLineWithOrigin(std::size_t limit);
    std::optional<std::size_t> nextLineWithDestination(std::size_t limit);
    template <typename LineOf>
    std::optional<std::size_t> firstAnchoredLine(std::size_t limit, LineOf lineOf);
    std::size_t foundAt(std::size_t place, std::size_t start);
    bool anchorAt(std::size_t place) const;
    PlaceLine originLine(std::size_t place) const;
    PlaceLine destinationLine(std::size_t place) const;
    std::optional<std::size_t> lineStartBeforeOrigin(std::size_t place) const;
    std::optional<std::size_t> lineStartWithinReach(std::size_t place) const;
    bool isLineStart(std::size_t at) const;
    void passLineEnd(std::size_t lineEnd);
    void passUtf16LineEnd(std::size_t lineEnd);
    std::optional<Stop> testLine(std::size_t lineStart, std::size_t lineEnd);
    std::optional<Stop> testUtf16Line(std::size_t lineStart, std::size_t lineEnd);
    Stop beginLongLine(std::size_t lineStart, std::size_t lineEnd,
        std::optional<LineEncoding> encoding, std::optional<LineMatch> match);

    std::string_view bytes_;
    // The byte order of a UTF-16 file; nothing for one of bytes.
    std::optional<LineEncoding> utf16_;
    std::size_t begin_ = 0;
    // Every line start before from_ has been dealt with; lineStart_ is the
    // start of the line from_ lies in or of one before it, as finding the
    // start of every skipped line would cost a look back at each.
    std::size_t from_ = 0;
    std::size_t lineStart_ = 0;
    // The end of a candidate line is being looked for from endSearchedTo_ on.
    std::optional<std::size_t> candidate_;
    std::size_t endSearchedTo_ = 0;

    Text origin_;
    Text destination_;
    Anchor anchor_ = Anchor::everyLine;
    std::string anchorBytes_;
    ScanPattern pattern_;
    std::size_t columnsTested_ = 0;

    // The line read a stretch at a time, while it is.
    std::optional<LongLine> longLine_;
    std::size_t longLineStart_ = 0;
    std::size_t longLineEnd_ = 0;

    Text line_;
    ListEntry entry_;
    std::size_t entryLineEnd_ = 0;
};

} // namespace kelvaro
