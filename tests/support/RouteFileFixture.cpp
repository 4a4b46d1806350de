#include "support/RouteFileFixture.h"

#include "lookup/Utf8.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace kelvaro::testing {

namespace {

// A directory of its own for each fixture, also when tests run in parallel.
std::filesystem::path makeTemporaryDirectory()
{
    std::random_device seed;
    std::mt19937_64 names(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto directory
            = std::filesystem::temp_directory_path() / ("kelvaro-" + std::to_string(names()));
        if (std::filesystem::create_directory(directory)) {
            return directory;
        }
    }
    throw std::runtime_error("cannot make a temporary directory");
}

} // namespace

RouteFileFixture::RouteFileFixture()
    : directory_(std::filesystem::canonical(makeTemporaryDirectory()))
{
}

RouteFileFixture::RouteFileFixture(std::string_view bytes)
    : RouteFileFixture()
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

} // namespace kelvaro::testing
