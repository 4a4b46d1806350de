#include "lookup/RouteFile.h"

#include "lookup/LineDecoding.h"
#include "lookup/LineEnds.h"
#include "lookup/Utf8.h"

#include <cerrno>
#include <cstring>

namespace kelvaro {

namespace {

// Small enough to stay in the processor's cache while its lines are examined.
constexpr std::size_t blockSize = 256 * 1024;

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

}  // namespace

RouteFile::RouteFile() : buffer_(blockSize) {}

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
    fill();
    if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) {
        position_ = 3;
    }
    return true;
}

void RouteFile::close()
{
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
    // Unread bytes move to the front; a line longer than the buffer makes it grow.
    std::memmove(buffer_.data(), buffer_.data() + position_, end_ - position_);
    end_ -= position_;
    position_ = 0;
    if (end_ == buffer_.size()) {
        buffer_.resize(buffer_.size() * 2);
    }
    const std::size_t wanted = buffer_.size() - end_;
    const std::size_t got = std::fread(buffer_.data() + end_, 1, wanted, file_);
    if (got < wanted && std::ferror(file_)) {
        problem_ = fromUtf8(std::strerror(errno));
        endReached_ = true;
        end_ = position_;
        return false;
    }
    end_ += got;
    endReached_ = got < wanted;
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

bool RouteFile::readLine(Text& line)
{
    consumePendingLineFeed();
    std::size_t scanned = 0;
    std::size_t lineEnd = 0;
    while (true) {
        const char* data = buffer_.data();
        lineEnd = static_cast<std::size_t>(
            findLineEnd(data + position_ + scanned, data + end_) - data);
        if (lineEnd < end_ || endReached_) {
            break;
        }
        scanned = end_ - position_;
        if (!fill() && !problem_.empty()) {
            return false;
        }
    }
    decodeLine({buffer_.data() + position_, lineEnd - position_}, line);
    advancePastLineEnd(lineEnd);
    return true;
}

bool RouteFile::skipLinesNotBeginningWith(std::string_view origin)
{
    if (origin.empty()) {
        return true;
    }
    consumePendingLineFeed();
    const std::size_t length = origin.size();
    while (position_ < end_) {
        const char* data = buffer_.data();
        const char* line = data + position_;
        const auto first = static_cast<unsigned char>(line[0]);
        if (first >= 0x80 || end_ - position_ <= length) {
            return true;
        }
        if (first != '\r' && first != '\n' && std::memcmp(line + 1, origin.data(), length) == 0) {
            return true;
        }
        const char* lineEnd = findLineEnd(line, data + end_);
        if (lineEnd == data + end_ && !endReached_) {
            fill();
            return false;
        }
        advancePastLineEnd(static_cast<std::size_t>(lineEnd - data));
    }
    return false;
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

}  // namespace kelvaro
