#pragma once

#include "core/text/Text.h"

#include <cerrno>
#include <filesystem>
#include <string_view>

namespace kelvaro::testing {

// The system's error codes for a missing route file and for one that is a
// directory: Windows refuses access to it.
#ifdef _WIN32
inline constexpr unsigned long missingFileError = 2;
inline constexpr unsigned long directoryError = 5;
#else
inline constexpr unsigned long missingFileError = ENOENT;
inline constexpr unsigned long directoryError = EISDIR;
#endif

// A fresh temporary directory that may hold a routes.txt of given bytes;
// the directory goes with everything in it when the fixture goes.
class RouteFileFixture {
public:
    RouteFileFixture();
    explicit RouteFileFixture(std::string_view bytes);
    ~RouteFileFixture();
    RouteFileFixture(const RouteFileFixture&) = delete;
    RouteFileFixture& operator=(const RouteFileFixture&) = delete;

    void write(std::string_view bytes) const;

    const std::filesystem::path& directory() const
    {
        return directory_;
    }
    std::filesystem::path path() const
    {
        return directory_ / "routes.txt";
    }
    Text directoryText() const;
    Text pathText() const;

    // Whether this process holds routes.txt open.
    bool isOpen() const;

private:
    std::filesystem::path directory_;
};

} // namespace kelvaro::testing
