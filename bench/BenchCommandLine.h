#pragma once

#include "core/text/Text.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvaro {

struct BenchQuery {
    std::filesystem::path directory;
    Text origin;
    Text destination;
};

struct BenchResult {
    std::vector<Text> entries;
    Text problem;
    double seconds = 0;
    // Through a window: the longest it handled no event during the query.
    std::optional<double> longestPauseSeconds;
};

using BenchRunner = std::function<BenchResult(const BenchQuery&)>;

// PROGRAM DIR ORIGIN DESTINATION [--print]
//   Runs the query through runQuery and prints the number of entries and the
//   seconds taken (and the longest pause, through a window), or with --print
//   each entry on its own line (UTF-8) and nothing else. A problem goes to
//   standard error, and the exit code is then 1.
// PROGRAM --generate DIR --lines N
//   Writes a deterministic synthetic DIR/routes.txt of N lines.
int runBenchCommandLine(
    std::string_view program, int argc, char** argv, const BenchRunner& runQuery);

} // namespace kelvaro
