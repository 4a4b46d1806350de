// Runs a fuzz target once on each input given, a file or a folder of files:
// its corpus as a test of the builds without libFuzzer. A mismatch aborts.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> inputsAt(const std::filesystem::path& place)
{
    if (!std::filesystem::is_directory(place)) {
        return { place };
    }
    std::vector<std::filesystem::path> inputs(
        std::filesystem::directory_iterator(place), std::filesystem::directory_iterator {});
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

} // namespace

int main(int argc, char** argv)
{
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const std::filesystem::path& input : inputsAt(argv[i])) {
            std::ifstream file(input, std::ios::binary);
            // Of exactly the input's size: a read past its end is a sanitizer's report.
            const std::vector<std::uint8_t> bytes(
                (std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    std::cout << replayed << " inputs replayed\n";
    return replayed > 0 ? 0 : 1;
}
