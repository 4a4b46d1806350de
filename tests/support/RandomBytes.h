#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro::testing {

// Route-file bytes at random from a small alphabet that hits the reader's
// hard cases: commas, quotes, every line end, NUL, byte-order marks, bytes
// of valid and invalid UTF-8, and a few letters so that codes match often.
class RandomBytes {
public:
    explicit RandomBytes(unsigned seed)
        : engine_(seed)
    {
    }

    // A piece of the alphabet.
    std::string_view token();
    // A code of 1 to 6 letters from the alphabet's letters, or now and then a comma or a quote.
    std::string code();
    // Lines of random tokens, some starting with one of codes after column 1,
    // until the file holds at least size bytes.
    std::string file(std::size_t size, const std::vector<std::string>& codes);

    // The same as a UTF-16 file in the given byte order, its byte-order mark
    // first: lines of units that include unpaired surrogates and units with
    // a byte of a line end or a comma, and now and then an odd last byte.
    std::string utf16File(std::size_t size, const std::vector<std::string>& codes, bool bigEndian);

    // Bytes of any value, evenly.
    std::string raw(std::size_t size);

    std::size_t below(std::size_t bound);

private:
    std::mt19937 engine_;
};

} // namespace kelvaro::testing
