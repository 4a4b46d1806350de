#pragma once

#include "core/routes/ByteSource.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace kelvaro {

// Reads the lines of a source as the raw bytes they are, in blocks that land
// on a page boundary of a buffer that is reused. CRLF, LF and a lone CR each
// end a line; a UTF-8 byte-order mark at the start is skipped. A line longer
// than the room kept for it comes in part, and its caller chooses: its rest
// is passed over without being kept, or read whole into a buffer that grows.
// Knows nothing of what lines hold.
class LineReader {
public:
    static constexpr std::size_t firstBytesOfLongLine = 64 * 1024;

    explicit LineReader(ByteSource& source);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its line end, valid until the next call, with
    // whole set. A line longer than the room kept for it comes in part: its
    // first bytes (at least firstBytesOfLongLine), with whole false; then
    // readRestOfLine or passOverRestOfLine follow, or the next call passes
    // over the rest. False at the end of the source, and when reading
    // failed: then problem() tells why, and a line that the failure cut short
    // is not given.
    bool next(std::string_view& line, bool& whole);

    // The whole of the line that next gave in part; the buffer grows to hold
    // it, in time linear in its length. False when reading failed first.
    // eachRead runs after every read, so the caller may look at the time.
    bool readRestOfLine(std::string_view& line, const std::function<void()>& eachRead);
    // Passes over the rest of the line that next gave in part without
    // keeping it, in time linear in its length; eachRead as above.
    void passOverRestOfLine(const std::function<void()>& eachRead);

    // Passes over the lines whose bytes after their first one cannot begin
    // with prefix: they may only where they do, or where the first byte is
    // not ASCII and may start a character of several bytes. True when the
    // line next() gives may; false when the bytes read so far held no such
    // line, so the caller may look at the time before asking again, and at
    // the end.
    bool skipToLineWithPrefix(std::string_view prefix);

    // What the buffer holds at most, for the tests that bound it.
    std::size_t bufferSize() const
    {
        return capacity_;
    }
    // No line is left, or reading failed.
    bool atEnd() const
    {
        return begin_ == end_ && sourceDone_;
    }
    // Why reading failed, as the operating system says it; empty if it did not.
    const Text& problem() const
    {
        return problem_;
    }

private:
    struct AlignedDelete {
        void operator()(char* bytes) const;
    };

    enum class Prefix { absent, possible, unknown };
    struct Candidate {
        std::size_t lineStart;
        Prefix prefix;
    };

    // Reads on; false at the end of the source or when reading failed.
    bool fill();
    // Where the line at begin_ ends, or end_ while the bytes read so far do
    // not show it; no line end lies in [begin_, scanned_) then.
    std::size_t lineEnd();
    void passLineEnd(std::size_t lineEnd);
    // The line at begin_ once the bytes read show where it ends, or once the
    // source has ended: then false when no line is left or a read error cut
    // it short. Nothing while more bytes must be read.
    std::optional<bool> knownLine(std::string_view& line);
    void makeRoomToRead();
    void skipByteOrderMark();
    bool isLineStart(std::size_t at) const;
    // Whether the line at lineStart may begin with prefix after its first
    // byte; unknown while the bytes read so far do not tell.
    Prefix mayBeginWith(std::size_t lineStart, std::string_view prefix) const;
    Candidate nextLineThatMayBeginWith(std::string_view prefix) const;
    void passOverWholeLines();

    ByteSource& source_;
    std::unique_ptr<char[], AlignedDelete> buffer_;
    std::size_t capacity_ = 0;
    // The unread bytes are [begin_, end_); no line end lies in [begin_, scanned_).
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t scanned_ = 0;
    bool sourceDone_ = false;
    // The bytes from begin_ on are the rest of a line that is passed over.
    bool inLineToPassOver_ = false;
    bool started_ = false;
    Text problem_;
};

} // namespace kelvaro
