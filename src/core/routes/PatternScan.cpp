/*
 * Compares three bytes of a pattern at 64 neighbouring places in one step and gives the matches as
 * a bit mask. textPattern turns a text into such a pattern; a scan picked from the list then stops
 * at the first step with a match, or when too few bytes are left for a whole step. A match is a
 * candidate: the bytes between the three are not compared.
 */
#include "core/routes/PatternScan.h"

#include "core/routes/LineEnds.h"
#include "core/text/Sse2.h"

#include <algorithm>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define KELVARO_AVX2 1
#endif

namespace kelvaro {

namespace {

const char* plainScan(const char* from, const char*, const ScanPattern&, std::uint64_t& places)
{
    places = 0;
    return from;
}

#ifdef KELVARO_SSE2
const char* sse2Scan(
    const char* from, const char* end, const ScanPattern& pattern, std::uint64_t& places)
{
    const __m128i first = _mm_set1_epi8(pattern.bytes[0]);
    const __m128i second = _mm_set1_epi8(pattern.bytes[1]);
    const __m128i third = _mm_set1_epi8(pattern.bytes[2]);
    const auto load = [](const char* bytes) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    };
    // Tests 16 places with one load per offset: bit i of the result is set when all three bytes
    // match for place + i.
    const auto placesIn = [&](const char* place) {
        const __m128i framed
            = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(load(place + pattern.offsets[0]), first),
                                _mm_cmpeq_epi8(load(place + pattern.offsets[1]), second)),
                _mm_cmpeq_epi8(load(place + pattern.offsets[2]), third));
        return std::uint64_t { static_cast<unsigned>(_mm_movemask_epi8(framed)) };
    };
    // The last load starts at from + 48 + reach() and takes 16 bytes, so a step needs 64 + reach()
    // bytes: 68 for a reach of 4. This holds while offsets[2] is the largest offset.
    for (; end - from >= static_cast<std::ptrdiff_t>(64 + pattern.reach()); from += 64) {
        _mm_prefetch(from + readAhead, _MM_HINT_T0);
        places = placesIn(from) | (placesIn(from + 16) << 16) | (placesIn(from + 32) << 32)
            | (placesIn(from + 48) << 48);
        if (places != 0) {
            return from;
        }
    }
    // Needed when there were too few bytes for even one step: places still holds the caller's
    // value then.
    places = 0;
    return from;
}
#endif

#ifdef KELVARO_AVX2
// Compiled for AVX2 whatever the rest is built for, so it may run only where hasAvx2 says yes.
__attribute__((target("avx2"))) const char* avx2Scan(
    const char* from, const char* end, const ScanPattern& pattern, std::uint64_t& places)
{
    const __m256i first = _mm256_set1_epi8(pattern.bytes[0]);
    const __m256i second = _mm256_set1_epi8(pattern.bytes[1]);
    const __m256i third = _mm256_set1_epi8(pattern.bytes[2]);
    const std::size_t a = pattern.offsets[0];
    const std::size_t b = pattern.offsets[1];
    const std::size_t c = pattern.offsets[2];
    // Written out rather than in helpers: a helper returning a vector of 32
    // bytes would change the calling convention outside this function.
    for (; end - from >= static_cast<std::ptrdiff_t>(64 + c); from += 64) {
        _mm_prefetch(from + readAhead, _MM_HINT_T0);
        std::uint32_t framed[2];
        for (int half = 0; half < 2; ++half) {
            const char* const place = from + 32 * half;
            framed[half] = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(
                _mm256_and_si256(
                    _mm256_cmpeq_epi8(
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(place + a)), first),
                    _mm256_cmpeq_epi8(
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(place + b)), second)),
                _mm256_cmpeq_epi8(
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(place + c)), third))));
        }
        // Widened before the shift: shifting a 32-bit value by 32 is undefined.
        places = framed[0] | (std::uint64_t { framed[1] } << 32);
        if (places != 0) {
            return from;
        }
    }
    places = 0;
    return from;
}

bool hasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

// For a text of one byte its second byte is its first.
std::size_t secondOf(std::string_view text)
{
    return std::min<std::size_t>(1, text.size() - 1);
}

} // namespace

// The text must hold at least one byte, or size() - 1 wraps. The offsets come out in rising order,
// as reach() needs: "Paris" gives 0, 1, 4 with P, a, s, and "A" gives 0, 0, 0.
ScanPattern textPattern(std::string_view text)
{
    const std::size_t second = secondOf(text);
    return { { 0, second, text.size() - 1 }, { text[0], text[second], text.back() } };
}

PatternScan fastestPatternScan()
{
    // Relies on the list running from the slowest scan to the fastest.
    return everyPatternScan().back();
}

std::vector<PatternScan> everyPatternScan()
{
    std::vector<PatternScan> scans { plainScan };
#ifdef KELVARO_SSE2
    scans.push_back(sse2Scan);
#endif
#ifdef KELVARO_AVX2
    if (hasAvx2()) {
        scans.push_back(avx2Scan);
    }
#endif
    return scans;
}

} // namespace kelvaro
