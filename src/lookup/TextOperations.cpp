#include "lookup/TextOperations.h"

#include "ui/RuntimeError.h"

namespace kelvaro {

TextView piece(TextView text, std::ptrdiff_t s, std::ptrdiff_t n)
{
    if (s < 1 || n < 0) {
        throw RuntimeError(u"Invalid procedure call or argument");
    }
    const auto start = static_cast<std::size_t>(s - 1);
    if (start >= text.size()) {
        return {};
    }
    return text.substr(start, static_cast<std::size_t>(n));
}

TextView trimmed(TextView text)
{
    const auto first = text.find_first_not_of(u' ');
    if (first == TextView::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(u' ');
    return text.substr(first, last - first + 1);
}

} // namespace kelvaro
