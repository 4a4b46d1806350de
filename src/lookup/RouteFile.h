#pragma once

#include "lookup/BlockLines.h"
#include "lookup/PlainColumns.h"
#include "ui/Text.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

class ReadAhead;

// The route file, read line by line in blocks. CRLF, LF and a lone CR each
// end a line; a UTF-8 byte-order mark at the start is skipped. The file is
// closed when the object goes, whatever ended the reading.
class RouteFile {
public:
    RouteFile();
    ~RouteFile();
    RouteFile(const RouteFile&) = delete;
    RouteFile& operator=(const RouteFile&) = delete;

    // False, with problem() telling why, when the file cannot be opened for reading.
    bool open(const Text& path);
    // True when no further line can be read, also after a read error.
    bool atEndOfFile();
    // The next line without its line end; false, with problem() telling why,
    // when reading failed before the line was whole. Only the first
    // columnsWanted columns may be there: readRestOfLine adds the others.
    bool readLine(Text& line, std::size_t columnsWanted = SIZE_MAX);
    // The columns of the line just read that readLine left out; only until
    // the next call of any other member.
    void readRestOfLine(Text& line);
    // The first columns (at most 32) of the next line as the bytes they are,
    // when each is a plain ASCII character or a tab: read as text, the line
    // would begin with the same characters. False when another byte stands
    // among them, or when the bytes read so far do not reach that far. The
    // line stays next; the view lasts until the next call of any other member.
    bool plainStartOfLine(std::size_t columns, PlainColumns& plainColumns);
    // Passes over the next line without reading it; false, with problem()
    // telling why, when reading failed before the line was whole.
    bool passOverLine();
    // Passes over whole lines that cannot begin, from their column 2 on, with
    // origin: a typed origin of graphic ASCII characters can pass only where
    // its bytes follow the first byte of the line, or where the first byte is
    // not ASCII and column 1 may span several bytes. True when the next line
    // may pass and is to be read; false when it stopped at the end of the
    // bytes read so far, so the caller may look at the clock before going on.
    bool skipLinesNotBeginningWith(std::string_view origin);
    // Whether the lines are read one by one from now on, rather than skipped
    // by an origin: then the line ends and the first columns of the lines of
    // whole blocks are looked at as they are read, on a thread of their own,
    // instead of for each line.
    void readLinesOneByOne(bool oneByOne);
    void close();

    // Why opening or reading failed, as the operating system says it; empty if it did not.
    const Text& problem() const
    {
        return problem_;
    }

private:
    bool fill();
    void findLineEndsRead();
    const BlockLine* blockLineAt(std::size_t at);
    // Where the line at position_ ends, reading on until the bytes read show
    // it; false when reading failed first.
    bool findLineEnd(std::size_t& lineEnd);
    // The first line end at or after at, or end_.
    std::size_t lineEndFrom(std::size_t at) const;
    void consumePendingLineFeed();
    void advancePastLineEnd(std::size_t lineEnd);
    bool isLineStart(std::size_t at) const;
    bool mayBeginWith(std::size_t lineStart, std::string_view origin) const;
    std::size_t nextLineThatMayBeginWith(std::string_view origin) const;
    void passOverWholeLines();

    std::FILE* file_ = nullptr;
    std::unique_ptr<ReadAhead> readAhead_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    bool endReached_ = false;
    // The last line ended in a carriage return at the end of the bytes read:
    // a line feed that follows belongs to that line end.
    bool pendingLineFeed_ = false;
    // Where the line ends in the buffer are, one bit a byte from
    // lineEndsFrom_ on, when they were found as its block was read.
    bool lineEndsWanted_ = false;
    bool lineEndsFound_ = false;
    std::vector<std::uint64_t> lineEnds_;
    // The lines that lie whole in the block, found with its line ends; those
    // before nextBlockLine_ are passed.
    std::vector<BlockLine> blockLines_;
    std::size_t nextBlockLine_ = 0;
    std::size_t lineEndsFrom_ = 0;

    Text problem_;
    // Where the line that readLine left columns of begins, and where those are.
    std::size_t lineBegin_ = 0;
    std::size_t restBegin_ = 0;
    std::size_t restEnd_ = 0;
};

// The bytes to skip lines by for a typed origin, or empty when its lines
// must all be read (an empty origin, or one with characters that raw bytes
// cannot stand for one to one).
std::string skippableOrigin(const Text& typedOrigin);

} // namespace kelvaro
