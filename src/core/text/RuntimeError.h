#pragma once

#include "core/text/Text.h"

#include <exception>

namespace kelvaro {

// What a failing forms-runtime service or text operation raises at its call.
class RuntimeError : public std::exception {
public:
    explicit RuntimeError(Text message)
        : message_(std::move(message))
    {
    }

    const Text& message() const noexcept
    {
        return message_;
    }
    const char* what() const noexcept override
    {
        return "Kelvaro runtime error";
    }

private:
    Text message_;
};

} // namespace kelvaro
