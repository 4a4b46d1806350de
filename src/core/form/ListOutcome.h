#pragma once

#include "core/text/Text.h"

namespace kelvaro {

// What a query gave, as the list's description tells it to a screen reader:
// "No routes", "1 route", "12 routes", then the problem if there was one
// ("No routes: Cannot read ...").
Text listOutcome(int routeCount, const Text& problem);

} // namespace kelvaro
