#include "core/routes/RouteScan.h"

#include "core/routes/LineEnds.h"
#include "core/routes/PlainColumns.h"
#include "core/text/LineDecoding.h"

#include <algorithm>
#include <bit>

namespace kelvaro {

namespace {

// The bytes that the first 20 columns of a line can take, at up to four a
// column: a typed destination lies within them in any line that matches.
constexpr std::size_t destinationReach = 4 * 20;
// An origin this long at a line's start is rarer than a destination within
// the first columns, and its test comes first.
constexpr std::size_t selectiveOrigin = 3;
// A line of many megabytes is not kept as text after its entry is made.
constexpr std::size_t lineKeptAsText = 64 * 1024;

bool isGraphicAscii(char16_t unit)
{
    return unit > u' ' && unit < 0x7F;
}

// The bytes that stand for a typed code one to one in any line, however it
// reads, or empty when lines cannot be found by the code's bytes: an empty
// code, or one with a blank (a control character reads as one) or with a
// character that has several encodings.
std::string anchorBytesOf(TextView code)
{
    std::string bytes;
    for (const char16_t unit : code) {
        if (!isGraphicAscii(unit)) {
            return {};
        }
        bytes.push_back(static_cast<char>(unit));
    }
    return bytes;
}

std::optional<LineEncoding> utf16ByteOrder(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE")) {
        return LineEncoding::utf16LittleEndian;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return LineEncoding::utf16BigEndian;
    }
    return std::nullopt;
}

std::size_t byteOrderMarkSize(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return 3;
    }
    return utf16ByteOrder(bytes) ? 2 : 0;
}

} // namespace

RouteScan::RouteScan(std::string_view bytes)
    : bytes_(bytes)
    , utf16_(utf16ByteOrder(bytes))
    , begin_(byteOrderMarkSize(bytes))
    , from_(begin_)
    , lineStart_(begin_)
    , columnsTested_(columnsTested(origin_))
{
}

void RouteScan::setCodes(TextView origin, TextView destination)
{
    if (origin == origin_ && destination == destination_) {
        return;
    }
    origin_ = origin;
    destination_ = destination;
    columnsTested_ = columnsTested(origin_);
    const std::string originBytes = anchorBytesOf(origin_);
    const std::string destinationBytes = anchorBytesOf(destination_);
    if (originBytes.size() >= selectiveOrigin
        || (!originBytes.empty() && destinationBytes.empty())) {
        anchor_ = Anchor::origin;
        anchorBytes_ = originBytes;
        pattern_ = textPattern(anchorBytes_);
    } else if (!destinationBytes.empty()) {
        anchor_ = Anchor::destination;
        anchorBytes_ = destinationBytes;
        pattern_ = textPattern(anchorBytes_);
    } else {
        anchor_ = Anchor::everyLine;
    }
    // The line being looked at is tested against the new codes from its start.
    from_ = lineStart_ = lineStart();
    longLine_.reset();
    candidate_.reset();
    endSearchedTo_ = 0;
}

RouteScan::Stop RouteScan::next()
{
    if (longLine_) {
        if (const std::optional<Stop> stop = stepLongLine()) {
            return *stop;
        }
    }
    if (utf16_) {
        return nextInUtf16();
    }
    const char* const data = bytes_.data();
    const std::size_t size = bytes_.size();
    const std::size_t limit = std::min(size, scanned() + stretchSize);
    while (true) {
        if (!candidate_) {
            candidate_ = nextCandidate(limit);
            if (!candidate_) {
                return from_ >= size ? Stop::end : Stop::stretch;
            }
        }
        const std::size_t searchTo = std::max(limit, endSearchedTo_);
        const auto end
            = static_cast<std::size_t>(findLineEnd(data + endSearchedTo_, data + searchTo) - data);
        if (end == searchTo && searchTo < size) {
            endSearchedTo_ = searchTo;
            return Stop::stretch;
        }
        const std::size_t start = *candidate_;
        candidate_.reset();
        endSearchedTo_ = 0;
        passLineEnd(end);
        if (const std::optional<Stop> stop = testLine(start, end)) {
            return *stop;
        }
    }
}

std::optional<std::size_t> RouteScan::nextCandidate(std::size_t limit)
{
    if (from_ >= limit) {
        return std::nullopt;
    }
    std::optional<std::size_t> candidate;
    switch (anchor_) {
    case Anchor::everyLine:
        candidate = from_;
        break;
    case Anchor::origin:
        candidate = nextLineWithOrigin(limit);
        break;
    case Anchor::destination:
        candidate = nextLineWithDestination(limit);
        break;
    }
    if (!candidate) {
        from_ = limit;
        return std::nullopt;
    }
    from_ = lineStart_ = *candidate;
    endSearchedTo_ = std::max(endSearchedTo_, *candidate);
    return candidate;
}

// The first line with the anchor's bytes at a place before the limit, as
// lineOf tells of each place: the pattern scan finds the few places that may
// hold them, and only those are checked one by one, with the few it leaves
// before the limit. A place after which its line can give no candidate sends
// the scan on to the line's end rather than through the line's later places,
// which a line that repeats the code's bytes would hold many of.
template <typename LineOf>
std::optional<std::size_t> RouteScan::firstAnchoredLine(std::size_t limit, LineOf lineOf)
{
    static const PatternScan scan = fastestPatternScan();
    const char* const data = bytes_.data();
    const auto lineEndFrom = [&](std::size_t place) {
        return static_cast<std::size_t>(findLineEnd(data + place, data + limit) - data);
    };
    const std::size_t scanEnd = std::min(bytes_.size(), limit + pattern_.reach());
    std::size_t at = from_;
    while (at < limit) {
        std::uint64_t places = 0;
        at = static_cast<std::size_t>(scan(data + at, data + scanEnd, pattern_, places) - data);
        if (places == 0) {
            break;
        }
        std::size_t goOnAt = at + 64;
        for (; places != 0; places &= places - 1) {
            const std::size_t place = at + static_cast<std::size_t>(std::countr_zero(places));
            const PlaceLine line = lineOf(place);
            if (line.kind == PlaceLine::Kind::candidate) {
                return foundAt(place, line.start);
            }
            if (line.kind == PlaceLine::Kind::noneLaterInLine) {
                goOnAt = lineEndFrom(place);
                break;
            }
        }
        at = goOnAt;
    }
    for (; at < limit; ++at) {
        if (at + pattern_.reach() >= bytes_.size() || !pattern_.standsAt(data + at)) {
            continue;
        }
        const PlaceLine line = lineOf(at);
        if (line.kind == PlaceLine::Kind::candidate) {
            return foundAt(at, line.start);
        }
        if (line.kind == PlaceLine::Kind::noneLaterInLine) {
            at = lineEndFrom(at);
        }
    }
    return std::nullopt;
}

// The candidate line that starts at start: no line end lies before the end
// of the anchor's bytes at place.
std::size_t RouteScan::foundAt(std::size_t place, std::size_t start)
{
    endSearchedTo_ = place + anchorBytes_.size();
    return start;
}

bool RouteScan::anchorAt(std::size_t place) const
{
    return bytes_.substr(place).starts_with(anchorBytes_);
}

std::optional<std::size_t> RouteScan::nextLineWithOrigin(std::size_t limit)
{
    return firstAnchoredLine(limit, [&](std::size_t place) { return originLine(place); });
}

// A line holds the origin where its bytes follow the line's first character.
// That is its one place for them: a place that is not it leaves none later
// in the line, unless the place starts a line itself.
RouteScan::PlaceLine RouteScan::originLine(std::size_t place) const
{
    const std::optional<std::size_t> start = lineStartBeforeOrigin(place);
    if (start && anchorAt(place)) {
        return { PlaceLine::Kind::candidate, *start };
    }
    return { isLineStart(place) ? PlaceLine::Kind::notHere : PlaceLine::Kind::noneLaterInLine };
}

// The start of the line that may hold the origin's bytes at place: they
// follow its first character, a byte or, in UTF-8, up to four bytes that
// are each 0x80 or more.
std::optional<std::size_t> RouteScan::lineStartBeforeOrigin(std::size_t place) const
{
    for (std::size_t start = place, width = 1; width <= 4 && start > begin_; ++width) {
        --start;
        const bool wide = static_cast<unsigned char>(bytes_[start]) >= 0x80;
        if (width > 1 && !wide) {
            return std::nullopt;
        }
        if (isLineStart(start)) {
            return isLineEnd(bytes_[start]) ? std::nullopt : std::optional(start);
        }
        if (!wide) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> RouteScan::nextLineWithDestination(std::size_t limit)
{
    return firstAnchoredLine(limit, [&](std::size_t place) { return destinationLine(place); });
}

// A line holds the destination where its bytes follow the line's first
// comma, or the blanks after it, which a control character reads as (the
// origin's same code is passed over), within the bytes its first columns
// can take: the line start is looked for back from there. A place past the
// first columns leaves none later in the line.
RouteScan::PlaceLine RouteScan::destinationLine(std::size_t place) const
{
    // At a line's start the bytes are no destination, but the rules say so
    // of the whole line at once.
    if (place > begin_) {
        const auto before = static_cast<unsigned char>(bytes_[place - 1]);
        if (before != ',' && before > ' ' && before < 0x7F) {
            return {};
        }
    }
    const std::optional<std::size_t> start = lineStartWithinReach(place);
    if (!start) {
        return { PlaceLine::Kind::noneLaterInLine };
    }
    if (!anchorAt(place)) {
        return {};
    }
    return { PlaceLine::Kind::candidate, *start };
}

// The start of the line that place lies in, when place lies within the
// bytes that the line's first columns can take.
std::optional<std::size_t> RouteScan::lineStartWithinReach(std::size_t place) const
{
    const std::size_t lowest
        = place - lineStart_ > destinationReach ? place - destinationReach : lineStart_;
    for (std::size_t at = place; at > lowest; --at) {
        if (isLineEnd(bytes_[at - 1])) {
            return at;
        }
    }
    if (lowest != lineStart_) {
        return std::nullopt;
    }
    return lineStart_;
}

std::size_t RouteScan::lineStart() const
{
    if (longLine_) {
        return longLineStart_;
    }
    if (candidate_) {
        return *candidate_;
    }
    std::size_t start = from_;
    while (start > lineStart_ && !isLineStart(start)) {
        --start;
    }
    return start;
}

bool RouteScan::isLineStart(std::size_t at) const
{
    if (at == begin_) {
        return true;
    }
    const char before = bytes_[at - 1];
    return before == '\n' || (before == '\r' && (at == bytes_.size() || bytes_[at] != '\n'));
}

void RouteScan::passLineEnd(std::size_t lineEnd)
{
    std::size_t after = lineEnd;
    if (lineEnd < bytes_.size()) {
        after = lineEnd + 1;
        if (bytes_[lineEnd] == '\r' && after < bytes_.size() && bytes_[after] == '\n') {
            ++after;
        }
    }
    from_ = lineStart_ = after;
}

// Tests the line on its first columns as bytes when they are plain, and
// reads it as text only when it must: to test it, or for its entry. Gives
// nothing for a line that does not pass.
std::optional<RouteScan::Stop> RouteScan::testLine(std::size_t lineStart, std::size_t lineEnd)
{
    const std::string_view bytes = bytes_.substr(lineStart, lineEnd - lineStart);
    std::optional<LineMatch> plainMatch;
    if (const auto plain = plainColumns(bytes, columnsTested_)) {
        plainMatch = matchLine(*plain, origin_, destination_);
    }
    if (bytes.size() > stretchSize && plainMatch != LineMatch::none
        && plainMatch != LineMatch::origin) {
        return beginLongLine(lineStart, lineEnd, std::nullopt, plainMatch);
    }
    bool decoded = false;
    LineMatch match = LineMatch::none;
    if (plainMatch) {
        match = *plainMatch;
    } else {
        decodeLine(bytes, line_);
        decoded = true;
        match = matchLine(TextView(line_), origin_, destination_);
    }
    if (match == LineMatch::both && !decoded) {
        decodeLine(bytes, line_);
    }
    return stopFor(match, lineEnd);
}

// Every line of a UTF-16 file is read as text: its line ends are found unit
// by unit, from a line's start, which from_ stays at until its end is found.
RouteScan::Stop RouteScan::nextInUtf16()
{
    const std::size_t size = bytes_.size();
    const std::size_t limit = std::min(size, scanned() + stretchSize);
    const bool bigEndian = *utf16_ == LineEncoding::utf16BigEndian;
    while (from_ < size) {
        const std::size_t found
            = findUtf16LineEnd(bytes_, std::max(from_, endSearchedTo_), limit, bigEndian);
        const bool lineEnd = found + 2 <= size && isUtf16LineEnd(bytes_, found, bigEndian);
        if (!lineEnd && limit < size) {
            endSearchedTo_ = found;
            return Stop::stretch;
        }
        // Without a line end the last line takes an odd last byte too.
        const std::size_t end = lineEnd ? found : size;
        const std::size_t start = from_;
        endSearchedTo_ = 0;
        passUtf16LineEnd(end);
        if (const std::optional<Stop> stop = testUtf16Line(start, end)) {
            return *stop;
        }
    }
    return Stop::end;
}

void RouteScan::passUtf16LineEnd(std::size_t lineEnd)
{
    const bool bigEndian = *utf16_ == LineEncoding::utf16BigEndian;
    std::size_t after = lineEnd;
    if (lineEnd < bytes_.size()) {
        after = lineEnd + 2;
        const bool carriageReturn = bytes_[lineEnd + (bigEndian ? 1 : 0)] == '\r';
        if (carriageReturn && after + 2 <= bytes_.size() && isUtf16LineEnd(bytes_, after, bigEndian)
            && bytes_[after + (bigEndian ? 1 : 0)] == '\n') {
            after += 2;
        }
    }
    from_ = lineStart_ = after;
}

std::optional<RouteScan::Stop> RouteScan::testUtf16Line(std::size_t lineStart, std::size_t lineEnd)
{
    const std::string_view bytes = bytes_.substr(lineStart, lineEnd - lineStart);
    if (bytes.size() > stretchSize) {
        return beginLongLine(lineStart, lineEnd, utf16_, std::nullopt);
    }
    // The codes are tested on the first columns; only a line that gives an
    // entry is read whole.
    const std::size_t firstColumnsEnd = partEnd(bytes, 0, 4 * columnsTested_, *utf16_);
    decodeUtf16Line(bytes.substr(0, firstColumnsEnd), *utf16_, line_);
    const LineMatch match = matchLine(TextView(line_), origin_, destination_);
    if (match == LineMatch::both && firstColumnsEnd < bytes.size()) {
        decodeUtf16Line(bytes, *utf16_, line_);
    }
    return stopFor(match, lineEnd);
}

// The line is read from the next stop on, one stretch a stop.
RouteScan::Stop RouteScan::beginLongLine(std::size_t lineStart, std::size_t lineEnd,
    std::optional<LineEncoding> encoding, std::optional<LineMatch> match)
{
    longLine_.emplace(bytes_.substr(lineStart, lineEnd - lineStart), encoding, match);
    longLineStart_ = lineStart;
    longLineEnd_ = lineEnd;
    return Stop::stretch;
}

std::optional<RouteScan::Stop> RouteScan::stepLongLine()
{
    const std::optional<LineMatch> match = longLine_->step(origin_, destination_, stretchSize);
    if (!match) {
        return Stop::stretch;
    }
    if (*match == LineMatch::both) {
        entry_ = longLine_->takeEntry();
        entryLineEnd_ = longLineEnd_;
    }
    longLine_.reset();
    if (*match == LineMatch::none) {
        return std::nullopt;
    }
    return *match == LineMatch::both ? Stop::entry : Stop::originMatch;
}

// The stop after a line tested whole, its text in line_ when it gives an entry.
std::optional<RouteScan::Stop> RouteScan::stopFor(LineMatch match, std::size_t lineEnd)
{
    if (match == LineMatch::none) {
        return std::nullopt;
    }
    if (match == LineMatch::origin) {
        return Stop::originMatch;
    }
    entry_ = listEntry(line_);
    entryLineEnd_ = lineEnd;
    if (line_.size() > lineKeptAsText) {
        Text().swap(line_);
    }
    return Stop::entry;
}

} // namespace kelvaro
