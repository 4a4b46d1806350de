#include "lookup/RouteFile.h"

#include "lookup/LineDecoding.h"
#include "lookup/LineEnds.h"
#include "lookup/ReadAhead.h"
#include "lookup/Utf8.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

namespace kelvaro {

namespace {

// Small enough to stay in the processor's cache while its lines are examined.
constexpr std::size_t blockSize = 256 * 1024;
// In front of each block, for the start of a line that the block before ended
// in: only a longer one has to be copied together with the block.
constexpr std::size_t roomForLineStart = 64 * 1024;

std::FILE* openForReading(const Text& path)
{
#ifdef _WIN32
    return _wfopen(reinterpret_cast<const wchar_t*>(path.c_str()), L"rb");
#else
    return std::fopen(toUtf8(path).c_str(), "rb");
#endif
}

bool isGraphicAscii(char16_t unit)
{
    return unit > u' ' && unit < 0x7F;
}

// Most lines differ in their first or second byte: no call for those.
bool beginsWith(const char* bytes, std::string_view prefix)
{
    for (const char expected : prefix) {
        if (*bytes++ != expected) {
            return false;
        }
    }
    return true;
}

} // namespace

RouteFile::RouteFile() = default;

RouteFile::~RouteFile()
{
    close();
}

bool RouteFile::open(const Text& path)
{
    close();
    file_ = openForReading(path);
    if (file_ == nullptr) {
        problem_ = fromUtf8(std::strerror(errno));
        return false;
    }
    std::setvbuf(file_, nullptr, _IONBF, 0);
    position_ = end_ = 0;
    endReached_ = pendingLineFeed_ = false;
    problem_.clear();
    lineEndsFound_ = false;
    lineEndsFrom_ = 0;
    readAhead_ = std::make_unique<ReadAhead>(file_, blockSize, roomForLineStart);
    readAhead_->findLineEnds(lineEndsWanted_);
    fill();
    if (end_ - position_ >= 3 && std::memcmp(buffer_.data() + position_, "\xEF\xBB\xBF", 3) == 0) {
        position_ += 3;
    }
    return true;
}

void RouteFile::close()
{
    readAhead_.reset();
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

bool RouteFile::fill()
{
    if (endReached_ || file_ == nullptr) {
        return false;
    }
    ReadAhead::Block block = readAhead_->next();
    endReached_ = block.last;
    if (block.error != 0) {
        problem_ = fromUtf8(std::strerror(block.error));
        position_ = end_;
        return false;
    }
    // What is left unread is the start of a line: it holds no line end.
    const std::size_t unread = end_ - position_;
    const std::size_t room = readAhead_->room();
    const std::size_t got = block.size;
    std::size_t dataFrom = 0;
    if (unread <= room) {
        // The start of the line goes in front of the block's bytes.
        std::copy_n(buffer_.data() + position_, unread, block.bytes.data() + room - unread);
        buffer_.swap(block.bytes);
        position_ = room - unread;
        dataFrom = room;
    } else {
        // A line longer than the room: the block's bytes join it, in a buffer that grows.
        std::memmove(buffer_.data(), buffer_.data() + position_, unread);
        // With 32 bytes to spare, as every block has.
        buffer_.resize(unread + got + 32);
        std::memcpy(buffer_.data() + unread, block.bytes.data() + room, got);
        position_ = 0;
        dataFrom = unread;
    }
    end_ = dataFrom + got;
    lineEndsFound_ = block.lineEndsFound;
    lineEnds_.swap(block.lineEnds);
    blockLines_.swap(block.lines);
    nextBlockLine_ = 0;
    lineEndsFrom_ = dataFrom;
    if (lineEndsWanted_ && !lineEndsFound_) {
        findLineEndsRead();
    }
    readAhead_->recycle(std::move(block));
    return got > 0;
}

void RouteFile::consumePendingLineFeed()
{
    if (!pendingLineFeed_) {
        return;
    }
    if (position_ < end_ || fill()) {
        if (buffer_[position_] == '\n') {
            ++position_;
        }
    }
    pendingLineFeed_ = false;
}

bool RouteFile::atEndOfFile()
{
    consumePendingLineFeed();
    while (position_ == end_) {
        if (!fill()) {
            return true;
        }
    }
    return false;
}

std::size_t RouteFile::lineEndFrom(std::size_t at) const
{
    const char* const data = buffer_.data();
    if (!lineEndsFound_) {
        return static_cast<std::size_t>(kelvaro::findLineEnd(data + at, data + end_) - data);
    }
    // The start of a line in front of the block's bytes holds no line end.
    const std::size_t offset = at < lineEndsFrom_ ? 0 : at - lineEndsFrom_;
    std::size_t word = offset / 64;
    if (word >= lineEnds_.size()) {
        return end_;
    }
    std::uint64_t ends = lineEnds_[word] & (~std::uint64_t { 0 } << (offset % 64));
    while (ends == 0) {
        if (++word == lineEnds_.size()) {
            return end_;
        }
        ends = lineEnds_[word];
    }
    return lineEndsFrom_ + 64 * word + static_cast<std::size_t>(std::countr_zero(ends));
}

bool RouteFile::findLineEnd(std::size_t& lineEnd)
{
    consumePendingLineFeed();
    while (true) {
        lineEnd = lineEndFrom(position_);
        if (lineEnd < end_ || endReached_) {
            return true;
        }
        if (!fill() && !problem_.empty()) {
            return false;
        }
    }
}

bool RouteFile::readLine(Text& line, std::size_t columnsWanted)
{
    std::size_t lineEnd = 0;
    if (!findLineEnd(lineEnd)) {
        return false;
    }
    const std::string_view bytes { buffer_.data() + position_, lineEnd - position_ };
    const std::string_view wanted = bytes.substr(0, columnsWanted);
    lineBegin_ = restBegin_ = restEnd_ = 0;
    if (isAscii(wanted)) {
        // One byte a column, whatever the rest of the line holds: the columns
        // wanted are the first bytes.
        line.resize(wanted.size());
        decodeAscii(wanted, line.data());
        lineBegin_ = position_;
        restBegin_ = position_ + wanted.size();
        restEnd_ = lineEnd;
    } else {
        decodeLine(bytes, line);
    }
    advancePastLineEnd(lineEnd);
    return true;
}

bool RouteFile::plainStartOfLine(std::size_t columns, PlainColumns& plainColumns)
{
    if (columns > 32) {
        return false;
    }
    consumePendingLineFeed();
    const char* const start = buffer_.data() + position_;
    const std::size_t available = end_ - position_;
    std::uint64_t lineEnds = 0;
    std::uint64_t plain = 0;
    std::uint64_t commas = 0;
    std::size_t looked = 0;
    // A line whose block was read with its lines found was looked at then.
    const BlockLine* const line = columns <= BlockLine::columns ? blockLineAt(position_) : nullptr;
    if (line != nullptr) {
        if (!line->plain) {
            return false;
        }
        plainColumns.bytes = { line->first.data(), line->length };
        plainColumns.destinationTaken = true;
        plainColumns.destination.reset();
        if (line->destinationTaken) {
            plainColumns.destination
                = plainColumns.bytes.substr(line->destinationStart, line->destinationLength);
        }
        return true;
    }
    if (available >= 32) {
        // Most lines are tested on their first 20 columns: 32 bytes looked
        // at in one go tell what each of them is.
        const FirstBytes first = firstBytesOf(start);
        lineEnds = first.lineEnds;
        plain = first.plain;
        commas = first.commas;
        looked = 32;
    }
    if (looked == 0) {
        looked = std::min(available, columns);
        const FirstBytes first = firstBytesOf(start, looked);
        lineEnds = first.lineEnds;
        plain = first.plain;
        commas = first.commas;
        // A line that goes on past the bytes read so far is read as text.
        if (lineEnds == 0 && looked < columns && !endReached_) {
            return false;
        }
    }
    const std::size_t length = std::min({ columns, looked,
        static_cast<std::size_t>(std::countr_zero(lineEnds | (std::uint64_t { 1 } << looked))) });
    const std::uint64_t wanted = (std::uint64_t { 1 } << length) - 1;
    if ((plain & wanted) != wanted) {
        return false;
    }
    plainColumns.bytes = { start, length };
    plainColumns.commas = static_cast<std::uint32_t>(commas & wanted);
    plainColumns.destinationTaken = false;
    return true;
}

bool RouteFile::passOverLine()
{
    consumePendingLineFeed();
    if (const BlockLine* line = blockLineAt(position_)) {
        position_ = lineEndsFrom_ + line->next;
        return true;
    }
    std::size_t lineEnd = 0;
    if (!findLineEnd(lineEnd)) {
        return false;
    }
    advancePastLineEnd(lineEnd);
    return true;
}

void RouteFile::readRestOfLine(Text& line)
{
    const std::string_view rest { buffer_.data() + restBegin_, restEnd_ - restBegin_ };
    if (isAscii(rest)) {
        const std::size_t done = line.size();
        line.resize(done + rest.size());
        decodeAscii(rest, line.data() + done);
    } else {
        // How the rest reads depends on the whole line.
        decodeLine({ buffer_.data() + lineBegin_, restEnd_ - lineBegin_ }, line);
    }
    restBegin_ = restEnd_;
}

void RouteFile::readLinesOneByOne(bool oneByOne)
{
    lineEndsWanted_ = oneByOne;
    if (readAhead_ != nullptr) {
        readAhead_->findLineEnds(oneByOne);
    }
    if (oneByOne && !lineEndsFound_) {
        findLineEndsRead();
    }
}

// For the bytes read before the reading thread was asked to find their line ends.
void RouteFile::findLineEndsRead()
{
    const std::string_view bytes { buffer_.data() + lineEndsFrom_, end_ - lineEndsFrom_ };
    findLineEnds(bytes, lineEnds_);
    findBlockLines(bytes, lineEnds_, blockLines_);
    nextBlockLine_ = 0;
    lineEndsFound_ = true;
}

const BlockLine* RouteFile::blockLineAt(std::size_t at)
{
    if (!lineEndsFound_) {
        return nullptr;
    }
    while (nextBlockLine_ < blockLines_.size()
        && lineEndsFrom_ + blockLines_[nextBlockLine_].start < at) {
        ++nextBlockLine_;
    }
    if (nextBlockLine_ == blockLines_.size()
        || lineEndsFrom_ + blockLines_[nextBlockLine_].start != at) {
        return nullptr;
    }
    return &blockLines_[nextBlockLine_];
}

bool RouteFile::skipLinesNotBeginningWith(std::string_view origin)
{
    if (origin.empty()) {
        return true;
    }
    consumePendingLineFeed();
    if (position_ == end_) {
        return false;
    }
    if (mayBeginWith(position_, origin)) {
        return true;
    }
    const std::size_t next = nextLineThatMayBeginWith(origin);
    if (next != end_) {
        position_ = next;
        return true;
    }
    passOverWholeLines();
    return false;
}

bool RouteFile::isLineStart(std::size_t at) const
{
    const char before = buffer_[at - 1];
    return before == '\n' || (before == '\r' && buffer_[at] != '\n');
}

// A line that the bytes read so far do not show whole enough to tell counts as
// one that may begin with origin.
bool RouteFile::mayBeginWith(std::size_t lineStart, std::string_view origin) const
{
    const auto first = static_cast<unsigned char>(buffer_[lineStart]);
    if (first >= 0x80 || end_ - lineStart <= origin.size()) {
        return true;
    }
    return first != '\r' && first != '\n' && beginsWith(buffer_.data() + lineStart + 1, origin);
}

// The start of the first line after the one at position_ that may begin with
// origin, or end_. Rather than walking from line to line it looks, sixteen
// places at a time, for where origin's first two bytes and its last could
// stand after a column 1, or where a byte of 0x80 or more stands, and checks
// only those few places one by one.
std::size_t RouteFile::nextLineThatMayBeginWith(std::string_view origin) const
{
    std::size_t at = position_ + 1;
#ifdef KELVARO_SSE2
    const char* data = buffer_.data();
    const std::size_t length = origin.size();
    // For a one-byte origin its second byte is its first.
    const std::size_t second = std::min<std::size_t>(1, length - 1);
    const __m128i firstByte = _mm_set1_epi8(origin[0]);
    const __m128i secondByte = _mm_set1_epi8(origin[second]);
    const __m128i lastByte = _mm_set1_epi8(origin[length - 1]);
    const auto placesIn = [&](const char* place) {
        const auto load = [](const char* bytes) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        };
        const __m128i framed
            = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(load(place + 1), firstByte),
                                _mm_cmpeq_epi8(load(place + 1 + second), secondByte)),
                _mm_cmpeq_epi8(load(place + length), lastByte));
        return std::uint64_t { static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(framed, load(place)))) };
    };
    for (; at + length + 2 + 64 <= end_; at += 64) {
        const char* chunk = data + at;
        std::uint64_t places = placesIn(chunk) | (placesIn(chunk + 16) << 16)
            | (placesIn(chunk + 32) << 32) | (placesIn(chunk + 48) << 48);
        while (places != 0) {
            const std::size_t place = at + static_cast<std::size_t>(std::countr_zero(places));
            if (isLineStart(place) && mayBeginWith(place, origin)) {
                return place;
            }
            places &= places - 1;
        }
    }
#endif
    for (; at < end_; ++at) {
        if (isLineStart(at) && mayBeginWith(at, origin)) {
            return at;
        }
    }
    return end_;
}

// Moves to the start of the last line in the bytes read so far; when the line
// at position_ is that line and is not whole yet, reads on instead.
void RouteFile::passOverWholeLines()
{
    std::size_t lastLineEnd = end_;
    while (lastLineEnd > position_) {
        const char byte = buffer_[lastLineEnd - 1];
        if (byte == '\r' || byte == '\n') {
            break;
        }
        --lastLineEnd;
    }
    if (lastLineEnd > position_) {
        advancePastLineEnd(lastLineEnd - 1);
    } else if (endReached_) {
        position_ = end_;
    } else {
        fill();
    }
}

void RouteFile::advancePastLineEnd(std::size_t lineEnd)
{
    if (lineEnd == end_) {
        position_ = end_;
    } else if (buffer_[lineEnd] == '\n') {
        position_ = lineEnd + 1;
    } else if (lineEnd + 1 == end_) {
        position_ = end_;
        pendingLineFeed_ = true;
    } else {
        position_ = buffer_[lineEnd + 1] == '\n' ? lineEnd + 2 : lineEnd + 1;
    }
}

std::string skippableOrigin(const Text& typedOrigin)
{
    std::string bytes;
    for (const char16_t unit : typedOrigin) {
        if (!isGraphicAscii(unit)) {
            return {};
        }
        bytes.push_back(static_cast<char>(unit));
    }
    return bytes;
}

} // namespace kelvaro
