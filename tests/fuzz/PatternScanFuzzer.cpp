// Each of the processor's pattern scans (SSE2, AVX2) finds the places that
// checking every place one by one finds, and the line-end search the first
// line end, over bytes that end anywhere and from any start.

#include "FuzzCheck.h"

#include "core/routes/LineEnds.h"
#include "core/routes/PatternScan.h"
#include "support/PatternPlaces.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvaro {
namespace {

using fuzz::require;

// The scan walked as the route scan walks it: from each step with places on
// to the next, until it stops where too few bytes are left for a step.
void scanFindsThePlacesOneByOne(
    PatternScan scan, const char* from, const char* end, const ScanPattern& pattern)
{
    const auto stepBytes = static_cast<std::ptrdiff_t>(64 + pattern.reach());
    while (true) {
        std::uint64_t places = ~std::uint64_t { 0 };
        const char* const step = scan(from, end, pattern, places);
        require(step >= from && (step - from) % 64 == 0, "a scan moves by whole steps");
        for (const char* passed = from; passed < step; passed += 64) {
            require(placesOneByOne(passed, pattern) == 0, "a scan passes over no place");
        }
        if (places == 0) {
            require(end - step < stepBytes, "a scan stops only where too few bytes are left");
            return;
        }
        require(end - step >= stepBytes, "a scan looks only at bytes before the end");
        require(places == placesOneByOne(step, pattern), "a step's places are those one by one");
        from = step + 64;
    }
}

} // namespace
} // namespace kelvaro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kelvaro;
    FuzzedDataProvider input(data, size);
    const std::size_t start = input.ConsumeIntegralInRange<std::size_t>(0, 127);
    std::string literal = input.ConsumeRandomLengthString(8);
    if (literal.empty()) {
        literal.push_back('E');
    }
    // Of exactly the remaining size: a read past the end is a sanitizer's report.
    const std::vector<char> bytes = input.ConsumeRemainingBytes<char>();
    const char* const end = bytes.data() + bytes.size();
    const char* const from = bytes.data() + std::min(start, bytes.size());

    const ScanPattern pattern = textPattern(literal);
    const std::vector<PatternScan> scans = everyPatternScan();
    // The first, plain scan leaves every place to its caller: it is the one-by-one check.
    for (auto scan = scans.begin() + 1; scan != scans.end(); ++scan) {
        scanFindsThePlacesOneByOne(*scan, from, end, pattern);
    }
    require(findLineEnd(from, end) == std::find_if(from, end, isLineEnd),
        "the line-end search finds the first line end");
    return 0;
}
