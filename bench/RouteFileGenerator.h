#pragma once

#include <cstdint>
#include <filesystem>

namespace kelvaro {

// Writes DIR/routes.txt with lineCount synthetic route lines, the same bytes
// for the same count on every machine: about 2,000 airport codes of which a
// few big ones appear far more often, route texts of 20 to 300 characters, a
// few lines over 1,000, CRLF line ends.
void generateRouteFile(const std::filesystem::path& directory, std::uint64_t lineCount);

} // namespace kelvaro
