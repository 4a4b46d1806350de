#include "core/form/ListOutcome.h"

#include <string>

namespace kelvaro {

Text listOutcome(std::int32_t routeCount, const Text& problem)
{
    Text outcome;
    if (routeCount == 0) {
        outcome = u"No routes";
    } else {
        const std::string digits = std::to_string(routeCount);
        outcome = Text(digits.begin(), digits.end()) + (routeCount == 1 ? u" route" : u" routes");
    }
    if (!problem.empty()) {
        outcome += u": " + problem;
    }
    return outcome;
}

} // namespace kelvaro
