#include "core/form/MainForm.h"
#include "core/form/PumpCadence.h"
#include "core/routes/RouteFilePath.h"
#include "core/routes/RouteScan.h"
#include "core/text/Decimal.h"
#include "core/text/RuntimeError.h"

#include <new>
#include <optional>
#include <string>

namespace kelvaro {

namespace {

Problem routesLost(long long count, const Text& reason)
{
    return { {},
        decimal(count)
            + (count == 1 ? u" route could not be added to the list: "
                          : u" routes could not be added to the list: ")
            + reason };
}

// Skips a step that fails: what it was to set stays as it was, and the
// search goes on without it.
template <typename Step> void skipOnFailure(Step step)
{
    try {
        step();
    } catch (const RuntimeError&) {
    }
}

} // namespace

// Memory that runs out ends the search: the routes listed so far stay.
std::optional<Problem> MainForm::search()
{
    long long listed = 0;
    try {
        return searchListing(listed);
    } catch (const std::bad_alloc&) {
        return notEnoughMemory(listed);
    }
}

std::optional<Problem> MainForm::searchListing(long long& listed)
{
    const std::filesystem::path path = runtime_.program.routeFilePath();
    // The problem names the file itself, where routes.txt is a link to it.
    const auto problemWith = [&](Text reason) {
        return Problem { pathText(linkTarget(path)), std::move(reason) };
    };
    Text reason;
    const std::unique_ptr<RouteFile> routeFile = openRouteFile_(path, reason);
    if (!routeFile) {
        return problemWith(std::move(reason));
    }
    RouteScan scan(routeFile->bytes());

    Text origin;
    Text destination;
    const auto readCodes = [&] {
        skipOnFailure([&] { origin = runtime_.codeFields.codeText(Airport::Origin); });
        skipOnFailure([&] { destination = runtime_.codeFields.codeText(Airport::Destination); });
        scan.setCodes(origin, destination);
    };
    readCodes();
    PumpCadence cadence(clock_);
    const auto pumpAndReadCodes = [&] {
        pump();
        cadence.pumped();
        readCodes();
    };

    long long lostEntries = 0;
    Text lostReason;
    while (true) {
        const RouteScan::Stop stop = scan.next();
        const std::optional<RouteFile::Loss> loss = routeFile->loss();
        // A line is whole when its end was read before the loss.
        if (stop == RouteScan::Stop::entry && (!loss || scan.entryLineEnd() < loss->lostAt)) {
            try {
                runtime_.routeList.appendRoute(scan.takeEntry());
                ++listed;
            } catch (const RuntimeError& error) {
                ++lostEntries;
                lostReason = error.message();
            }
        }
        if (loss && (stop == RouteScan::Stop::end || scan.scanned() > loss->lostAt)) {
            // A file that shrank while it was read gives the routes it still had.
            if (!loss->reason.empty()) {
                return problemWith(loss->reason);
            }
            break;
        }
        if (stop == RouteScan::Stop::end) {
            break;
        }
        // The pages behind the scan may leave memory: read again, they come
        // back from the file.
        routeFile->release(scan.scanned());
        if (stop == RouteScan::Stop::stretch) {
            if (cadence.dueAfterSkippedLines()) {
                pumpAndReadCodes();
            }
        } else if (cadence.dueAfterMatch()) {
            pumpAndReadCodes();
        }
    }

    if (lostEntries > 0) {
        return routesLost(lostEntries, lostReason);
    }
    return std::nullopt;
}

} // namespace kelvaro
