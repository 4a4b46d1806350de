#include "lookup/LineDestination.h"
#include "lookup/RouteFile.h"
#include "lookup/TextOperations.h"
#include "ui/Form1.h"
#include "ui/RuntimeError.h"

#include <algorithm>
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

std::ptrdiff_t wideScan(TextView line, int wanted)
{
    return commaColumn(line, wanted, 200);
}

std::optional<TextView> destinationOf(TextView line)
{
    return takeDestination(line);
}

std::optional<std::string_view> destinationOf(const PlainColumns& line)
{
    return line.destinationTaken ? line.destination : takeDestination(line);
}

enum class LineTest { failsOrigin, failsDestination, passesBoth };

// The origin and destination tests on a line's first columns, as text or as
// plain ASCII bytes: the same steps, in the same order, with the same result.
template <typename Line, typename ReadDestination>
LineTest testLine(const Line& line, const Text& typedOrigin, ReadDestination readDestination)
{
    // 3b.
    if (!sameText(piece(textOf(line), 2, std::ssize(typedOrigin)), typedOrigin)) {
        return LineTest::failsOrigin;
    }
    // 3c and 3d.
    const auto lineDestination = destinationOf(line);
    // 3e.
    const Text& typedDestination = readDestination();
    return lineDestination && sameText(*lineDestination, typedDestination)
        ? LineTest::passesBoth
        : LineTest::failsDestination;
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
    return Text(digits.begin(), digits.end())
        + (count == 1 ? u" route could not be added to the list: "
                      : u" routes could not be added to the list: ")
        + reason;
}

// Runs a step in skip-on-failure mode: a failing step is abandoned and what
// it was to set stays as it was.
template <typename Step> void skipOnFailure(Step step)
{
    try {
        step();
    } catch (const RuntimeError&) {
    }
}

} // namespace

void Form1::search()
{
    // 1.
    Text lineBuffer(1000, u' ');
    PlainColumns plainColumns;
    Text typedOrigin;
    Text typedDestination;
    Text routeText;
    Text entryPrefix;
    std::optional<Text> skippedByOrigin;
    std::string originBytes;
    long long lostEntries = 0;
    Text lostReason;

    // 2.
    const Text path = runtime_.programDirectory() + pathSeparator + u"routes.txt";
    RouteFile routeFile;
    if (!routeFile.open(path)) {
        runtime_.showProblem(cannotRead(path, routeFile.problem()));
        return;
    }

    // Besides after every line whose origin matched, events are pumped when
    // 50 ms have passed since the last pump, so a long run of other lines
    // never freezes the window. The clock is read only now and then.
    int linesSinceClockCheck = 0;
    bool pumpedSinceClockCheck = false;
    auto lastPump = clock_();
    const auto pumpWhenDue = [&](bool checkNow) {
        if (!checkNow && ++linesSinceClockCheck < 256) {
            return;
        }
        linesSinceClockCheck = 0;
        const auto now = clock_();
        if (pumpedSinceClockCheck) {
            pumpedSinceClockCheck = false;
            lastPump = now;
        } else if (now - lastPump >= pumpInterval) {
            pump();
            lastPump = now;
        }
    };

    // The fields are read for nearly every line, but read again only once
    // their texts may have changed; a read that failed is tried again.
    std::optional<std::uint64_t> originRead;
    std::optional<std::uint64_t> destinationRead;
    std::uint64_t fieldChanges = 0;
    // True when the text was read anew.
    const auto readField = [&](Control field, Text& text, std::optional<std::uint64_t>& read) {
        const std::uint64_t changes = fieldChanges;
        if (read == changes) {
            return false;
        }
        read.reset();
        skipOnFailure([&] {
            text = runtime_.fieldText(field);
            read = changes;
        });
        return read.has_value();
    };

    // 3.
    while (!routeFile.atEndOfFile()) {
        // The typed origin of 3b is read before the line: fields change only
        // while events are pumped, so it is the same text, and lines that
        // cannot begin with it are passed over without being read. For the
        // same reason the count of field changes holds for the whole line.
        fieldChanges = runtime_.fieldChanges();
        if (readField(Control::Text3, typedOrigin, originRead) && typedOrigin != skippedByOrigin) {
            skippedByOrigin = typedOrigin;
            originBytes = skippableOrigin(typedOrigin);
            routeFile.readLinesOneByOne(originBytes.empty());
        }
        if (!originBytes.empty() && !routeFile.skipLinesNotBeginningWith(originBytes)) {
            pumpWhenDue(true);
            continue;
        }
        // 3a. Only the columns that the tests look at are read now, the rest
        // of the line once it has passed them. Columns that are plain ASCII
        // are tested as the bytes they are, and the line is read as text only
        // if it passes.
        const std::size_t columnsTested = std::max<std::size_t>(20, 1 + typedOrigin.size());
        const auto readDestination = [&]() -> const Text& {
            readField(Control::Text4, typedDestination, destinationRead);
            return typedDestination;
        };
        LineTest test = LineTest::failsOrigin;
        if (routeFile.plainStartOfLine(columnsTested, plainColumns)) {
            test = testLine(plainColumns, typedOrigin, readDestination);
            if (!(test == LineTest::passesBoth ? routeFile.readLine(lineBuffer)
                                               : routeFile.passOverLine())) {
                break;
            }
        } else {
            if (!routeFile.readLine(lineBuffer, columnsTested)) {
                break;
            }
            test = testLine(TextView(lineBuffer), typedOrigin, readDestination);
            if (test == LineTest::passesBoth) {
                routeFile.readRestOfLine(lineBuffer);
            }
        }
        if (test == LineTest::failsOrigin) {
            pumpWhenDue(false);
            continue;
        }
        // 3e.
        if (test == LineTest::passesBoth) {
            const std::ptrdiff_t w4 = wideScan(lineBuffer, 4);
            routeText = piece(lineBuffer, w4 + 3, lengthOf(lineBuffer));
            const std::ptrdiff_t w2 = wideScan(lineBuffer, 2);
            entryPrefix = piece(lineBuffer, w2 + 2, 3);
            entryPrefix += u",";
            entryPrefix += piece(lineBuffer, w2 + 8, 3);
            entryPrefix += u" / ";
            try {
                runtime_.appendListItem(Control::List1, entryPrefix + routeText);
            } catch (const RuntimeError& error) {
                ++lostEntries;
                lostReason = error.message();
            }
        }
        // 3f.
        pump();
        pumpedSinceClockCheck = true;
    }

    // 4.
    routeFile.close();
    if (!routeFile.problem().empty()) {
        runtime_.showProblem(cannotRead(path, routeFile.problem()));
    } else if (lostEntries > 0) {
        runtime_.showProblem(routesLost(lostEntries, lostReason));
    }
}

} // namespace kelvaro
