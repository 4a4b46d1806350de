// kelvaro-bench DIR ORIGIN DESTINATION [--print]
//   Runs the real query on DIR/routes.txt through a runtime without a window
//   and prints the number of entries and the seconds taken, or with --print
//   each entry on its own line (UTF-8) and nothing else.
// kelvaro-bench --generate DIR --lines N
//   Writes a deterministic synthetic DIR/routes.txt of N lines.

#include "RouteFileGenerator.h"

#include "lookup/Utf8.h"
#include "ui/Form1.h"
#include "ui/headless/HeadlessRuntime.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

int usage()
{
    std::fputs("usage: kelvaro-bench DIR ORIGIN DESTINATION [--print]\n"
               "       kelvaro-bench --generate DIR --lines N\n",
               stderr);
    return 2;
}

void printEntries(const std::vector<kelvaro::Text>& entries)
{
    std::string out;
    for (const auto& entry : entries) {
        out += kelvaro::toUtf8(entry);
        out += '\n';
        if (out.size() > (1u << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

int runQuery(std::string_view directory, std::string_view origin, std::string_view destination,
             bool print)
{
    kelvaro::HeadlessRuntime runtime(kelvaro::fromUtf8(directory));
    kelvaro::Form1 form(runtime);
    runtime.setFieldText(kelvaro::Control::Text3, kelvaro::fromUtf8(origin));
    runtime.setFieldText(kelvaro::Control::Text4, kelvaro::fromUtf8(destination));

    const auto start = std::chrono::steady_clock::now();
    form.Command1_Click();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

    if (!runtime.problem().empty()) {
        std::fprintf(stderr, "%s\n", kelvaro::toUtf8(runtime.problem()).c_str());
    }
    if (print) {
        printEntries(runtime.entries());
    } else {
        std::printf("%zu entries in %.3f s\n", runtime.entries().size(), seconds.count());
    }
    return runtime.problem().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "--generate" && args[2] == "--lines") {
            kelvaro::generateRouteFile(std::string(args[1]), std::stoull(std::string(args[3])));
            return 0;
        }
        if (args.size() == 3 || (args.size() == 4 && args[3] == "--print")) {
            return runQuery(args[0], args[1], args[2], args.size() == 4);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kelvaro-bench: %s\n", error.what());
        return 1;
    }
    return usage();
}
