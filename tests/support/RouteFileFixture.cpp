#include "support/RouteFileFixture.h"

#include "lookup/Utf8.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace kelvaro::testing {

namespace {

std::filesystem::path makeTemporaryDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvaro-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    return pattern;
}

}  // namespace

RouteFileFixture::RouteFileFixture()
    : directory_(std::filesystem::canonical(makeTemporaryDirectory()))
{
}

RouteFileFixture::RouteFileFixture(std::string_view bytes) : RouteFileFixture()
{
    write(bytes);
}

RouteFileFixture::~RouteFileFixture()
{
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

void RouteFileFixture::write(std::string_view bytes) const
{
    std::ofstream file(path(), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path().string());
    }
}

Text RouteFileFixture::directoryText() const
{
    return fromUtf8(directory_.string());
}

Text RouteFileFixture::pathText() const
{
    return fromUtf8(path().string());
}

bool RouteFileFixture::isOpen() const
{
    std::error_code error;
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(descriptor.path(), unreadable) == path()) {
            return true;
        }
    }
    return false;
}

}  // namespace kelvaro::testing
