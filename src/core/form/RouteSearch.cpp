#include "core/form/MainForm.h"
#include "core/form/PumpCadence.h"
#include "core/routes/LineReader.h"
#include "core/routes/RouteRules.h"
#include "core/text/LineDecoding.h"
#include "core/text/RuntimeError.h"

#include <algorithm>
#include <functional>
#include <string>

namespace kelvaro {

namespace {

#ifdef _WIN32
constexpr char16_t pathSeparator = u'\\';
#else
constexpr char16_t pathSeparator = u'/';
#endif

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

bool isGraphicAscii(char16_t unit)
{
    return unit > u' ' && unit < 0x7F;
}

// The bytes that lines can be passed over by for a typed origin, or empty
// when every line must be read: an empty origin, or one with a character
// that the raw bytes do not stand for one to one (a blank matches a control
// character, which reads as one).
std::string skippableOrigin(TextView origin)
{
    std::string bytes;
    for (const char16_t unit : origin) {
        if (!isGraphicAscii(unit)) {
            return {};
        }
        bytes.push_back(static_cast<char>(unit));
    }
    return bytes;
}

// The typed codes, read anew after every pump: fields change only then.
struct TypedCodes {
    Text origin;
    Text destination;
    std::string originBytes;
    std::size_t columnsTested = 0;
};

// Tests the line on its first columns as bytes when they are plain, and
// reads the line as text only when it must: to test it, or for its entry.
LineMatch testLine(std::string_view bytes, const TypedCodes& codes, Text& line, bool& decoded)
{
    decoded = false;
    if (const auto plain = plainColumns(bytes, codes.columnsTested)) {
        return matchLine(*plain, codes.origin, codes.destination);
    }
    decodeLine(bytes, line);
    decoded = true;
    return matchLine(TextView(line), codes.origin, codes.destination);
}

// A line that comes in part is tested on its first bytes: exactly when they
// are plain, otherwise by the most that either way of reading them gives,
// as how the line reads depends on bytes not read yet.
LineMatch testLineStart(std::string_view start, const TypedCodes& codes)
{
    if (const auto plain = plainColumns(start, codes.columnsTested)) {
        return matchLine(*plain, codes.origin, codes.destination);
    }
    // Enough bytes for the columns tested, at four bytes a character.
    const std::string_view first = start.substr(0, 4 * codes.columnsTested);
    LineMatch most = matchLine(TextView(windows1252Start(first)), codes.origin, codes.destination);
    if (const std::optional<Text> asUtf8 = utf8Start(first)) {
        most = std::max(most, matchLine(TextView(*asUtf8), codes.origin, codes.destination));
    }
    return most;
}

} // namespace

Text MainForm::search()
{
    const Text path = runtime_.programDirectory() + pathSeparator + u"routes.txt";
    Text problem;
    const std::unique_ptr<ByteSource> routeFile = openRouteFile_(path, problem);
    if (!routeFile) {
        return cannotRead(path, problem);
    }
    LineReader reader(*routeFile);

    TypedCodes codes;
    const auto readCodes = [&] {
        skipOnFailure([&] { codes.origin = runtime_.fieldText(Control::OriginField); });
        skipOnFailure([&] { codes.destination = runtime_.fieldText(Control::DestinationField); });
        codes.originBytes = skippableOrigin(codes.origin);
        codes.columnsTested = columnsTested(codes.origin);
    };
    readCodes();
    PumpCadence cadence(clock_);
    const auto pumpAndReadCodes = [&] {
        pump();
        cadence.pumped();
        readCodes();
    };
    // Within a line too long to be read at once, between its reads.
    const std::function<void()> pumpWhenDue = [&] {
        if (cadence.dueAfterLinesPassedOver()) {
            pumpAndReadCodes();
        }
    };

    Text line;
    long long lostEntries = 0;
    Text lostReason;
    std::string_view bytes;
    while (true) {
        if (!codes.originBytes.empty() && !reader.skipToLineWithPrefix(codes.originBytes)) {
            if (reader.atEnd()) {
                break;
            }
            if (cadence.dueAfterLinesPassedOver()) {
                pumpAndReadCodes();
            }
            continue;
        }
        bool whole = true;
        if (!reader.next(bytes, whole)) {
            break;
        }
        bool decoded = false;
        LineMatch match = LineMatch::none;
        if (whole) {
            match = testLine(bytes, codes, line, decoded);
        } else if (match = testLineStart(bytes, codes); match == LineMatch::both) {
            // Only a line that may give an entry is kept whole.
            if (!reader.readRestOfLine(bytes, pumpWhenDue)) {
                break;
            }
            match = testLine(bytes, codes, line, decoded);
        } else {
            reader.passOverRestOfLine(pumpWhenDue);
        }
        if (match == LineMatch::none) {
            if (cadence.dueAfterOtherLine()) {
                pumpAndReadCodes();
            }
            continue;
        }
        if (match == LineMatch::both) {
            if (!decoded) {
                decodeLine(bytes, line);
            }
            Text entry = listEntry(line);
            // A line of many megabytes is held once as text, not twice.
            Text().swap(line);
            try {
                runtime_.appendListItem(Control::RouteList, std::move(entry));
            } catch (const RuntimeError& error) {
                ++lostEntries;
                lostReason = error.message();
            }
        }
        if (cadence.dueAfterMatch()) {
            pumpAndReadCodes();
        }
    }

    if (!reader.problem().empty()) {
        return cannotRead(path, reader.problem());
    }
    if (lostEntries > 0) {
        return routesLost(lostEntries, lostReason);
    }
    return {};
}

} // namespace kelvaro
