#pragma once

#include "core/text/Text.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {

// The bytes of an open route file, all in memory at once: mapped where the
// system can map the file, read whole where it cannot.
class RouteFile {
public:
    // The bytes from lostAt on no longer hold what the file held: it shrank
    // while mapped (no reason: what was there has been read) or reading it
    // failed (the reason, as the operating system says it).
    struct Loss {
        std::size_t lostAt = 0;
        Text reason;
    };

    virtual ~RouteFile() = default;

    virtual std::string_view bytes() const = 0;
    // The bytes before upTo have been looked at: they need not stay in
    // memory, and come back from the file if they are looked at again.
    virtual void release(std::size_t upTo) = 0;
    virtual std::optional<Loss> loss() const = 0;
};

// Bytes read into memory, as far as reading went.
class RouteBytes final : public RouteFile {
public:
    explicit RouteBytes(std::string bytes, std::optional<Loss> loss = {})
        : bytes_(std::move(bytes))
        , loss_(std::move(loss))
    {
    }

    std::string_view bytes() const override
    {
        return bytes_;
    }
    void release(std::size_t) override { }
    std::optional<Loss> loss() const override
    {
        return loss_;
    }

private:
    std::string bytes_;
    std::optional<Loss> loss_;
};

// The file at path; nothing, with reason telling why, when it cannot be opened
// or is not a regular file.
std::unique_ptr<RouteFile> openRouteFile(const std::filesystem::path& path, Text& reason);

// The operating system's words for one of its error codes: an errno value,
// or on Windows a GetLastError value.
Text systemReason(unsigned long code);

} // namespace kelvaro
