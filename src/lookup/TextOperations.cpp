/*
 * Cuts, trims and compares the columns of a line, held either as text or as single bytes. Each cut
 * or trim runs through one template for both forms, so a line gives the same result whichever form
 * is tested.
 */
#include "lookup/TextOperations.h"

#include "ui/RuntimeError.h"

#include <algorithm>

namespace kelvaro {

namespace {

template <typename View> View pieceOf(View text, std::ptrdiff_t s, std::ptrdiff_t n)
{
    if (s < 1 || n < 0) {
        throw RuntimeError(u"Invalid procedure call or argument");
    }
    const auto start = static_cast<std::size_t>(s - 1);
    // For s = 6 on five characters, start is 5 and the result is empty; further on, substr would
    // throw std::out_of_range.
    if (start >= text.size()) {
        return {};
    }
    return text.substr(start, static_cast<std::size_t>(n));
}

template <typename View> View trimmedOf(View text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == View::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace

TextView piece(TextView text, std::ptrdiff_t s, std::ptrdiff_t n)
{
    return pieceOf(text, s, n);
}

TextView trimmed(TextView text)
{
    return trimmedOf(text);
}

std::string_view piece(std::string_view columns, std::ptrdiff_t s, std::ptrdiff_t n)
{
    return pieceOf(columns, s, n);
}

std::string_view trimmed(std::string_view columns)
{
    return trimmedOf(columns);
}

bool sameText(TextView columns, TextView text)
{
    return columns == text;
}

bool sameText(std::string_view columns, TextView text)
{
    // Equal sizes keep std::equal within text. The cast stops a byte above 127 from turning
    // negative where char is signed.
    return columns.size() == text.size()
        && std::equal(columns.begin(), columns.end(), text.begin(),
            [](char byte, char16_t unit) { return static_cast<unsigned char>(byte) == unit; });
}

} // namespace kelvaro
