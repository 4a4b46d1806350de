/*
 * Tests 64 places in one step for a line that may begin with a prefix after its first byte, and
 * gives the candidates as a bit mask. The vector scans share one test, on 16 or 32 places at a
 * time, and hand back the tail that is too short for a step. Line starts and the prefix's other
 * bytes are not looked at, so the caller must check both.
 */
#include "core/routes/PrefixScan.h"

#include "core/text/Sse2.h"

#include <algorithm>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define KELVARO_AVX2 1
#endif

namespace kelvaro {

namespace {

const char* plainScan(const char* from, const char*, std::string_view, std::uint64_t& places)
{
    places = 0;
    return from;
}

// For a one-byte prefix its second byte is its first.
std::size_t secondOf(std::string_view prefix)
{
    // The prefix must not be empty: size() - 1 would wrap, and the scans read its first and last
    // bytes.
    return std::min<std::size_t>(1, prefix.size() - 1);
}

#ifdef KELVARO_SSE2
const char* sse2Scan(
    const char* from, const char* end, std::string_view prefix, std::uint64_t& places)
{
    const std::size_t length = prefix.size();
    const std::size_t second = secondOf(prefix);
    const __m128i firstByte = _mm_set1_epi8(prefix[0]);
    const __m128i secondByte = _mm_set1_epi8(prefix[second]);
    const __m128i lastByte = _mm_set1_epi8(prefix[length - 1]);
    const auto load = [](const char* bytes) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    };
    // The prefix starts one byte after the place, so its last byte stands at place + length: for
    // "LON" the loads are at 1, 2 and 3. movemask takes the top bit of each byte, so or-ing in the
    // bytes at the places themselves marks those of 0x80 and more without another comparison.
    const auto placesIn = [&](const char* place) {
        const __m128i framed
            = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(load(place + 1), firstByte),
                                _mm_cmpeq_epi8(load(place + 1 + second), secondByte)),
                _mm_cmpeq_epi8(load(place + length), lastByte));
        return std::uint64_t { static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(framed, load(place)))) };
    };
    // The last load covers from + 48 + length up to from + 64 + length, which is why a step needs
    // length bytes beyond its 64 places.
    for (; end - from >= static_cast<std::ptrdiff_t>(64 + length); from += 64) {
        // Chunk k fills bits 16k to 16k + 15: a candidate at from + 35 is bit 3 of the third chunk
        // and bit 35 of places.
        places = placesIn(from) | (placesIn(from + 16) << 16) | (placesIn(from + 32) << 32)
            | (placesIn(from + 48) << 48);
        if (places != 0) {
            return from;
        }
    }
    places = 0;
    return from;
}
#endif

#ifdef KELVARO_AVX2
// The attribute lets this one function use AVX2 in a build that does not assume it; calling it on
// a processor without AVX2 would fail on an illegal instruction.
__attribute__((target("avx2"))) const char* avx2Scan(
    const char* from, const char* end, std::string_view prefix, std::uint64_t& places)
{
    const std::size_t length = prefix.size();
    const std::size_t second = secondOf(prefix);
    const __m256i firstByte = _mm256_set1_epi8(prefix[0]);
    const __m256i secondByte = _mm256_set1_epi8(prefix[second]);
    const __m256i lastByte = _mm256_set1_epi8(prefix[length - 1]);
    // Written out rather than in helpers: a helper returning a vector of 32
    // bytes would change the calling convention outside this function.
    for (; end - from >= static_cast<std::ptrdiff_t>(64 + length); from += 64) {
        std::uint32_t halves[2];
        for (int half = 0; half < 2; ++half) {
            const char* const place = from + 32 * half;
            const __m256i framed = _mm256_and_si256(
                _mm256_and_si256(
                    _mm256_cmpeq_epi8(
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(place + 1)), firstByte),
                    _mm256_cmpeq_epi8(
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(place + 1 + second)),
                        secondByte)),
                _mm256_cmpeq_epi8(
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(place + length)),
                    lastByte));
            halves[half] = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(
                framed, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(place)))));
        }
        // The second half is widened first, or the shift by 32 would be undefined.
        places = halves[0] | (std::uint64_t { halves[1] } << 32);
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

} // namespace

PrefixScan fastestPrefixScan()
{
    return everyPrefixScan().back();
}

std::vector<PrefixScan> everyPrefixScan()
{
    std::vector<PrefixScan> scans { plainScan };
#ifdef KELVARO_SSE2
    scans.push_back(sse2Scan);
#endif
#ifdef KELVARO_AVX2
    // Asked at run time, since the build does not tell which processor will run it. The scan goes
    // in last because fastestPrefixScan takes the back of the list.
    if (hasAvx2()) {
        scans.push_back(avx2Scan);
    }
#endif
    return scans;
}

} // namespace kelvaro
