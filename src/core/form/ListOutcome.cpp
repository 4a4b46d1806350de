/*
 * Joins the count and any problem: 1 with the problem "Denied" gives "1 route: Denied", and an
 * empty problem adds no colon.
 */
#include "core/form/ListOutcome.h"

#include "core/text/Decimal.h"

namespace kelvaro {

Text listOutcome(int routeCount, const Text& problem)
{
    Text outcome;
    if (routeCount == 0) {
        outcome = u"No routes";
    } else {
        outcome = decimal(routeCount) + (routeCount == 1 ? u" route" : u" routes");
    }
    if (!problem.empty()) {
        outcome += u": " + problem;
    }
    return outcome;
}

} // namespace kelvaro
