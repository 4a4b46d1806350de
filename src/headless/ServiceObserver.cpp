#include "headless/ServiceObserver.h"

#include "core/text/Utf8.h"

#include <sstream>

namespace kelvaro {

std::string argumentText(const Text& text)
{
    return toUtf8(text);
}

std::string argumentText(Airport airport)
{
    return airport == Airport::Origin ? "origin" : "destination";
}

// Six significant digits, enough to tell positions apart.
std::string argumentText(float number)
{
    std::ostringstream text;
    text << number;
    return text.str();
}

} // namespace kelvaro
