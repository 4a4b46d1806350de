#include "lookup/RouteFile.h"
#include "lookup/TextOperations.h"
#include "ui/Form1.h"
#include "ui/RuntimeError.h"

#include <optional>
#include <string>

namespace kelvaro {

namespace {

#ifdef _WIN32
constexpr char16_t pathSeparator = u'\\';
#else
constexpr char16_t pathSeparator = u'/';
#endif

constexpr auto pumpInterval = std::chrono::milliseconds(50);

// The column at which the scan over columns 1 to lastColumn counts its
// wanted-th comma, or one past lastColumn when it never does.
std::ptrdiff_t commaColumn(const Text& line, int wanted, std::ptrdiff_t lastColumn)
{
    int commaCount = 0;
    std::ptrdiff_t scanColumn = 1;
    const auto length = static_cast<std::ptrdiff_t>(line.size());
    for (; scanColumn <= lastColumn; ++scanColumn) {
        if (scanColumn <= length && line[static_cast<std::size_t>(scanColumn - 1)] == u',' && ++commaCount == wanted) {
            break;
        }
    }
    return scanColumn;
}

std::ptrdiff_t narrowScan(const Text& line, int wanted)
{
    return commaColumn(line, wanted, 20);
}

std::ptrdiff_t wideScan(const Text& line, int wanted)
{
    return commaColumn(line, wanted, 200);
}

std::ptrdiff_t lengthOf(const Text& text)
{
    return static_cast<std::ptrdiff_t>(text.size());
}

Text cannotRead(const Text& path, const Text& reason)
{
    return u"Cannot read " + path + u": " + reason;
}

Text routesLost(long long count, const Text& reason)
{
    const std::string digits = std::to_string(count);
    return Text(digits.begin(), digits.end()) + u" routes could not be added to the list: "
        + reason;
}

// Runs a step in skip-on-failure mode: a failing step is abandoned and what
// it was to set stays as it was.
template <typename Step>
void skipOnFailure(Step step)
{
    try {
        step();
    } catch (const RuntimeError&) {
    }
}

}  // namespace

void Form1::search()
{
    // 1.
    Text lineBuffer(1000, u' ');
    std::optional<Text> lineDestination{Text{}};
    Text typedOrigin;
    Text typedDestination;
    Text routeText;
    Text entryPrefix;
    long long lostEntries = 0;
    Text lostReason;

    // 2.
    const Text path = runtime_.programDirectory() + pathSeparator + u"routes.txt";
    RouteFile routeFile;
    if (!routeFile.open(path)) {
        runtime_.showProblem(cannotRead(path, routeFile.problem()));
        return;
    }

    // Fields change only while events are pumped, so the origin that lines
    // are skipped by is read again after each pump.
    std::string originBytes;
    const auto readOriginBytes = [&] {
        originBytes.clear();
        skipOnFailure([&] { originBytes = skippableOrigin(runtime_.fieldText(Control::Text3)); });
    };
    const auto pumpWhenDue = [&] {
        if (clock_() - lastPump_ >= pumpInterval) {
            pump();
            readOriginBytes();
        }
    };
    readOriginBytes();
    lastPump_ = clock_();

    // 3.
    while (!routeFile.atEndOfFile()) {
        if (!routeFile.skipLinesNotBeginningWith(originBytes)) {
            pumpWhenDue();
            continue;
        }
        // 3a.
        if (!routeFile.readLine(lineBuffer)) {
            break;
        }
        // 3b.
        skipOnFailure([&] { typedOrigin = runtime_.fieldText(Control::Text3); });
        if (piece(lineBuffer, 2, lengthOf(typedOrigin)) != typedOrigin) {
            pumpWhenDue();
            continue;
        }
        // 3c.
        const std::ptrdiff_t n1 = narrowScan(lineBuffer, 1);
        const std::ptrdiff_t n2 = narrowScan(lineBuffer, 2);
        // 3d. The column just before the second comma is left out. A line
        // whose destination cannot be taken has none: it matches nothing.
        const std::ptrdiff_t destinationLength = (n2 - 1) - (n1 + 1);
        if (destinationLength >= 0) {
            lineDestination = trimmed(piece(lineBuffer, n1 + 1, destinationLength));
        } else {
            lineDestination.reset();
        }
        // 3e.
        skipOnFailure([&] { typedDestination = runtime_.fieldText(Control::Text4); });
        if (lineDestination == typedDestination) {
            const std::ptrdiff_t w4 = wideScan(lineBuffer, 4);
            routeText = piece(lineBuffer, w4 + 3, lengthOf(lineBuffer));
            const std::ptrdiff_t w2 = wideScan(lineBuffer, 2);
            entryPrefix = piece(lineBuffer, w2 + 2, 3) + u"," + piece(lineBuffer, w2 + 8, 3) + u" / ";
            try {
                runtime_.appendListItem(Control::List1, entryPrefix + routeText);
            } catch (const RuntimeError& error) {
                ++lostEntries;
                lostReason = error.message();
            }
        }
        // 3f.
        pump();
        readOriginBytes();
    }

    // 4.
    routeFile.close();
    if (!routeFile.problem().empty()) {
        runtime_.showProblem(cannotRead(path, routeFile.problem()));
    } else if (lostEntries > 0) {
        runtime_.showProblem(routesLost(lostEntries, lostReason));
    }
}

}  // namespace kelvaro
