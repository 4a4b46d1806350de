/*
 * Turns the arguments into either a call of generateRouteFile or one query for runQuery, whose
 * result goes to report. The runner is a parameter, so parsing, printing and exit codes are the
 * same whichever runtime answers. The exit code is 2 when the arguments fit neither form, and 1
 * when a standard exception arrives or the result has a problem.
 */
#include "BenchCommandLine.h"

#include "RouteFileGenerator.h"

#include "core/text/Utf8.h"

#include <cstdio>
#include <exception>
#include <string>

namespace kelvaro {

namespace {

int usage(std::string_view program)
{
    // A string_view need not end in a null, so %.*s prints it by length, which it takes as an int.
    const auto name = static_cast<int>(program.size());
    std::fprintf(stderr,
        "usage: %.*s DIR ORIGIN DESTINATION [--print]\n"
        "       %.*s --generate DIR --lines N\n",
        name, program.data(), name, program.data());
    return 2;
}

void printEntries(const std::vector<Text>& entries)
{
    std::string out;
    for (const auto& entry : entries) {
        out += toUtf8(entry);
        out += '\n';
        // Written out once past 1 MiB, so a long list is not held in full a second time.
        if (out.size() > (1u << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

int report(const BenchResult& result, bool print)
{
    // A problem does not hold back the entries: those the result still has are printed or counted
    // below.
    if (!result.problem.empty()) {
        std::fprintf(stderr, "%s\n", toUtf8(result.problem).c_str());
    }
    if (print) {
        printEntries(result.entries);
    } else {
        std::printf("%zu entries in %.3f s", result.entries.size(), result.seconds);
        if (result.longestPauseSeconds) {
            std::printf(", longest pause %.1f ms", *result.longestPauseSeconds * 1000);
        }
        std::printf("\n");
    }
    return result.problem.empty() ? 0 : 1;
}

} // namespace

int runBenchCommandLine(
    std::string_view program, int argc, char** argv, const BenchRunner& runQuery)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "--generate" && args[2] == "--lines") {
            generateRouteFile(std::string(args[1]), std::stoull(std::string(args[3])));
            return 0;
        }
        if (args.size() == 3 || (args.size() == 4 && args[3] == "--print")) {
            return report(runQuery({ std::string(args[0]), fromUtf8(args[1]), fromUtf8(args[2]) }),
                args.size() == 4);
        }
    } catch (const std::exception& error) {
        std::fprintf(
            stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), error.what());
        return 1;
    }
    return usage(program);
}

} // namespace kelvaro
