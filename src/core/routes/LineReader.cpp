#include "core/routes/LineReader.h"

#include "core/routes/PrefixScan.h"
#include "core/text/Sse2.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

namespace kelvaro {

namespace {

// A read that lands on a page boundary costs the kernel's copy far less on
// some processors than one a few bytes past it.
constexpr std::size_t pageSize = 4096;
// Small enough to stay in the processor's cache while its lines are looked at.
constexpr std::size_t readSize = 128 * 1024;
// In front of each read, for the start of a line that the bytes before ended
// in: only a longer line has to grow the buffer.
constexpr std::size_t roomForLineStart = LineReader::firstBytesOfLongLine;

std::size_t roundUpToPage(std::size_t size)
{
    return (size + pageSize - 1) / pageSize * pageSize;
}

bool isLineEnd(char byte)
{
    return byte == '\r' || byte == '\n';
}

// The first carriage return or line feed in [from, end), or end. Lines are
// a few dozen bytes to a few hundred: 64 bytes are looked at a step, with one
// decision for them.
const char* findLineEnd(const char* from, const char* end)
{
#ifdef KELVARO_SSE2
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const auto lineEndsIn = [&](const char* bytes) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        return _mm_or_si128(_mm_cmpeq_epi8(chunk, carriageReturn), _mm_cmpeq_epi8(chunk, lineFeed));
    };
    const auto bitsOf = [](__m128i ends) {
        return std::uint64_t { static_cast<unsigned>(_mm_movemask_epi8(ends)) };
    };
    for (; end - from >= 64; from += 64) {
        const __m128i a = lineEndsIn(from);
        const __m128i b = lineEndsIn(from + 16);
        const __m128i c = lineEndsIn(from + 32);
        const __m128i d = lineEndsIn(from + 48);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) != 0) {
            const std::uint64_t ends
                = bitsOf(a) | (bitsOf(b) << 16) | (bitsOf(c) << 32) | (bitsOf(d) << 48);
            return from + std::countr_zero(ends);
        }
    }
    for (; end - from >= 16; from += 16) {
        const auto ends = static_cast<unsigned>(_mm_movemask_epi8(lineEndsIn(from)));
        if (ends != 0) {
            return from + std::countr_zero(ends);
        }
    }
#endif
    while (from < end && !isLineEnd(*from)) {
        ++from;
    }
    return from;
}

} // namespace

void LineReader::AlignedDelete::operator()(char* bytes) const
{
    ::operator delete[](bytes, std::align_val_t { pageSize });
}

LineReader::LineReader(ByteSource& source)
    : source_(source)
{
}

LineReader::~LineReader() = default;

std::size_t LineReader::lineEnd()
{
    const auto at = static_cast<std::size_t>(
        findLineEnd(buffer_.get() + scanned_, buffer_.get() + end_) - buffer_.get());
    // Whether a line feed follows a carriage return at the end of the bytes
    // read is known only once more are.
    const bool undecided = at + 1 == end_ && buffer_[at] == '\r' && !sourceDone_;
    if (at < end_ && !undecided) {
        return at;
    }
    scanned_ = at;
    return end_;
}

void LineReader::passLineEnd(std::size_t lineEnd)
{
    std::size_t after = lineEnd + 1;
    if (buffer_[lineEnd] == '\r' && after < end_ && buffer_[after] == '\n') {
        ++after;
    }
    begin_ = scanned_ = after;
}

std::optional<bool> LineReader::knownLine(std::string_view& line)
{
    const std::size_t end = lineEnd();
    if (end < end_) {
        line = { buffer_.get() + begin_, end - begin_ };
        passLineEnd(end);
        return true;
    }
    if (!sourceDone_) {
        return std::nullopt;
    }
    const bool lastLine = begin_ < end_ && problem_.empty();
    line = { buffer_.get() + begin_, end_ - begin_ };
    begin_ = scanned_ = end_;
    return lastLine;
}

bool LineReader::next(std::string_view& line, bool& whole)
{
    if (inLineToPassOver_) {
        passOverRestOfLine({});
    }
    whole = true;
    while (true) {
        if (const std::optional<bool> known = knownLine(line)) {
            return *known;
        }
        if (end_ - begin_ >= firstBytesOfLongLine) {
            line = { buffer_.get() + begin_, end_ - begin_ };
            whole = false;
            inLineToPassOver_ = true;
            return true;
        }
        fill();
    }
}

bool LineReader::readRestOfLine(std::string_view& line, const std::function<void()>& eachRead)
{
    inLineToPassOver_ = false;
    while (true) {
        if (const std::optional<bool> known = knownLine(line)) {
            return *known;
        }
        if (fill() && eachRead) {
            eachRead();
        }
    }
}

void LineReader::passOverRestOfLine(const std::function<void()>& eachRead)
{
    inLineToPassOver_ = false;
    while (true) {
        const std::size_t end = lineEnd();
        if (end < end_) {
            passLineEnd(end);
            return;
        }
        // Nothing of the line is kept but a carriage return at the very end,
        // which a line feed may follow.
        begin_ = scanned_;
        if (sourceDone_) {
            begin_ = scanned_ = end_;
            return;
        }
        if (fill() && eachRead) {
            eachRead();
        }
    }
}

bool LineReader::fill()
{
    if (sourceDone_) {
        return false;
    }
    const bool first = !started_;
    started_ = true;
    bool read = false;
    // The first bytes must tell whether they begin with a byte-order mark.
    do {
        makeRoomToRead();
        const std::size_t got = source_.read(buffer_.get() + end_, readSize, problem_);
        if (got == 0) {
            sourceDone_ = true;
            break;
        }
        end_ += got;
        read = true;
    } while (first && end_ - begin_ < 3);
    if (first) {
        skipByteOrderMark();
    }
    return read;
}

void LineReader::skipByteOrderMark()
{
    if (end_ - begin_ >= 3 && std::memcmp(buffer_.get() + begin_, "\xEF\xBB\xBF", 3) == 0) {
        begin_ += 3;
        scanned_ = begin_;
    }
}

void LineReader::makeRoomToRead()
{
    const std::size_t kept = end_ - begin_;
    // After a long line the buffer is as small again as it was before.
    std::size_t front = roomForLineStart;
    std::size_t capacity = roomForLineStart + readSize;
    if (kept > roomForLineStart) {
        if (capacity_ - end_ >= readSize) {
            return;
        }
        // A line longer than the room in front: it moves to a buffer twice
        // as large, ending on a page boundary, where the reading goes on.
        front = roundUpToPage(kept);
        capacity = std::max(2 * capacity_, front + readSize);
    }
    std::unique_ptr<char[], AlignedDelete> buffer;
    if (capacity != capacity_) {
        buffer.reset(new (std::align_val_t { pageSize }) char[capacity]);
    }
    char* const to = (buffer ? buffer.get() : buffer_.get()) + front - kept;
    if (kept > 0) {
        std::memmove(to, buffer_.get() + begin_, kept);
    }
    if (buffer) {
        buffer_ = std::move(buffer);
        capacity_ = capacity;
    }
    scanned_ = front - kept + (scanned_ - begin_);
    begin_ = front - kept;
    end_ = front;
}

bool LineReader::skipToLineWithPrefix(std::string_view prefix)
{
    if (inLineToPassOver_) {
        const std::size_t end = lineEnd();
        if (end == end_) {
            begin_ = scanned_;
            fill();
            return false;
        }
        passLineEnd(end);
        inLineToPassOver_ = false;
    }
    while (begin_ == end_) {
        if (!fill()) {
            return false;
        }
    }
    const Prefix atBegin = mayBeginWith(begin_, prefix);
    if (atBegin == Prefix::possible) {
        return true;
    }
    if (atBegin == Prefix::absent) {
        const Candidate candidate = nextLineThatMayBeginWith(prefix);
        if (candidate.prefix == Prefix::possible) {
            begin_ = scanned_ = candidate.lineStart;
            return true;
        }
        if (candidate.prefix == Prefix::unknown) {
            begin_ = scanned_ = candidate.lineStart;
        } else {
            passOverWholeLines();
        }
    }
    fill();
    return false;
}

bool LineReader::isLineStart(std::size_t at) const
{
    const char before = buffer_[at - 1];
    return before == '\n' || (before == '\r' && buffer_[at] != '\n');
}

LineReader::Prefix LineReader::mayBeginWith(std::size_t lineStart, std::string_view prefix) const
{
    const auto first = static_cast<unsigned char>(buffer_[lineStart]);
    if (first >= 0x80) {
        return Prefix::possible;
    }
    if (end_ - lineStart <= prefix.size()) {
        return sourceDone_ ? Prefix::absent : Prefix::unknown;
    }
    return !isLineEnd(static_cast<char>(first))
            && std::memcmp(buffer_.get() + lineStart + 1, prefix.data(), prefix.size()) == 0
        ? Prefix::possible
        : Prefix::absent;
}

// Only the places that the prefix scan finds are checked one by one, and
// what it leaves at the end. Line starts lie past the bytes known to hold no
// line end.
LineReader::Candidate LineReader::nextLineThatMayBeginWith(std::string_view prefix) const
{
    static const PrefixScan scan = fastestPrefixScan();
    const char* const data = buffer_.get();
    std::size_t at = std::max(begin_, scanned_) + 1;
    while (true) {
        std::uint64_t places = 0;
        at = static_cast<std::size_t>(scan(data + at, data + end_, prefix, places) - data);
        if (places == 0) {
            break;
        }
        for (; places != 0; places &= places - 1) {
            const std::size_t place = at + static_cast<std::size_t>(std::countr_zero(places));
            if (isLineStart(place) && mayBeginWith(place, prefix) == Prefix::possible) {
                return { place, Prefix::possible };
            }
        }
        at += 64;
    }
    for (; at < end_; ++at) {
        if (isLineStart(at)) {
            const Prefix prefixHere = mayBeginWith(at, prefix);
            if (prefixHere != Prefix::absent) {
                return { at, prefixHere };
            }
        }
    }
    return { end_, Prefix::absent };
}

// Moves to the start of the last line in the bytes read so far, which may
// go on past them; at the end of the source, past every line.
void LineReader::passOverWholeLines()
{
    if (sourceDone_) {
        begin_ = scanned_ = end_;
        return;
    }
    const auto startOfLineEndingBefore = [&](std::size_t at) {
        while (at > scanned_ && !isLineEnd(buffer_[at - 1])) {
            --at;
        }
        return at > scanned_ ? at : begin_;
    };
    std::size_t lastStart = startOfLineEndingBefore(end_);
    // A carriage return at the very end may yet be followed by its line
    // feed: the line it ends stays unread.
    if (lastStart == end_ && buffer_[end_ - 1] == '\r') {
        lastStart = startOfLineEndingBefore(end_ - 1);
    }
    if (lastStart == begin_) {
        // One line fills the bytes read, and it cannot begin with the prefix:
        // none of it is kept.
        begin_ = scanned_ = buffer_[end_ - 1] == '\r' ? end_ - 1 : end_;
        inLineToPassOver_ = true;
    } else {
        begin_ = scanned_ = lastStart;
    }
}

} // namespace kelvaro
