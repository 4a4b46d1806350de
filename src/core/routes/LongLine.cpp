#include "core/routes/LongLine.h"

#include "core/text/Utf8.h"

#include <algorithm>

namespace kelvaro {

namespace {

// A character takes up to four bytes in UTF-8, and two units of two in UTF-16.
constexpr std::size_t bytesPerColumn = 4;

bool isUtf16(LineEncoding encoding)
{
    return encoding == LineEncoding::utf16LittleEndian || encoding == LineEncoding::utf16BigEndian;
}

} // namespace

LongLine::LongLine(
    std::string_view bytes, std::optional<LineEncoding> encoding, std::optional<LineMatch> match)
    : bytes_(bytes)
    , encoding_(encoding)
    , match_(match)
{
}

std::optional<LineMatch> LongLine::step(TextView origin, TextView destination, std::size_t partSize)
{
    if (!encoding_) {
        findEncoding(partSize);
        return std::nullopt;
    }
    if (!firstColumnsRead_) {
        return readFirstColumns(origin, destination);
    }
    const std::size_t end = partEnd(bytes_, at_, partSize, *encoding_);
    appendDecoded(bytes_.substr(at_, end - at_), *encoding_, entry_.text);
    at_ = end;
    if (at_ < bytes_.size()) {
        return std::nullopt;
    }
    return LineMatch::both;
}

// A UTF-8 line reads as Windows-1252 when any of its bytes are not valid UTF-8.
void LongLine::findEncoding(std::size_t partSize)
{
    const std::size_t end = std::min(bytes_.size(), at_ + partSize);
    if (ascii_ && isAscii(bytes_.substr(at_, end - at_))) {
        at_ = end;
    } else {
        ascii_ = false;
        // A character cut by the part's end is taken whole.
        const std::size_t valid = validUtf8Length(bytes_.substr(at_, end + 3 - at_));
        if (at_ + valid < end) {
            encoding_ = LineEncoding::windows1252;
            at_ = 0;
            return;
        }
        at_ += valid;
    }
    if (at_ >= bytes_.size()) {
        encoding_ = ascii_ ? LineEncoding::ascii : LineEncoding::utf8;
        at_ = 0;
    }
}

// The columns that the codes and the entry's start are taken from.
std::optional<LineMatch> LongLine::readFirstColumns(TextView origin, TextView destination)
{
    firstColumnsRead_ = true;
    const std::size_t columns = std::max(columnsTested(origin), columnsOfEntryStart);
    const std::size_t end = partEnd(bytes_, 0, bytesPerColumn * columns, *encoding_);
    Text first;
    appendDecoded(bytes_.substr(0, end), *encoding_, first);
    if (!match_) {
        match_ = matchLine(TextView(first), origin, destination);
    }
    if (*match_ != LineMatch::both) {
        return match_;
    }
    const EntryStart start = entryStart(first);
    const TextView routeStart = TextView(first).substr(start.routeTextAt);
    const std::size_t rest = bytes_.size() - end;
    // Room for the whole entry at once: it is never moved while it grows.
    entry_.text.reserve(
        start.prefixSize() + routeStart.size() + (isUtf16(*encoding_) ? rest / 2 + 1 : rest));
    start.appendPrefix(entry_.text);
    entry_.routeTextAt = entry_.text.size();
    entry_.text += routeStart;
    at_ = end;
    return std::nullopt;
}

} // namespace kelvaro
