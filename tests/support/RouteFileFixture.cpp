/*
 * Gives a test a real directory on disk, writes a routes.txt into it on request, and tells whether
 * this process has that file open. The directory's path is made canonical once, at construction,
 * and the other methods build on it. isOpen() tries to rename the file on Windows and reads the
 * process's descriptor links elsewhere.
 */
#include "support/RouteFileFixture.h"

#include "core/text/Utf8.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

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
        // False means that the name is taken, so another one is tried; other errors throw.
        if (std::filesystem::create_directory(directory)) {
            return directory;
        }
    }
    throw std::runtime_error("cannot make a temporary directory");
}

} // namespace

// isOpen() compares path() with link targets, which hold no symbolic links, so a temporary
// directory reached through one must be resolved here.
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
    // With an error code remove_all reports a file-system failure there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

void RouteFileFixture::write(std::string_view bytes) const
{
    std::ofstream file(path(), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out write errors that buffering would hide until the file closes.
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

#ifdef _WIN32

// The reader does not share deletion, so a file it holds cannot be renamed.
bool RouteFileFixture::isOpen() const
{
    const std::filesystem::path moved = directory_ / "routes.txt.moved";
    if (MoveFileW(path().c_str(), moved.c_str())) {
        MoveFileW(moved.c_str(), path().c_str());
        return false;
    }
    // Another error, such as a missing file, does not count as open.
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

#else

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

#endif

} // namespace kelvaro::testing
