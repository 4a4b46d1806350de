// kelvaro-bench: the query through a runtime without a window.

#include "BenchCommandLine.h"

#include "core/form/MainForm.h"
#include "headless/HeadlessRuntime.h"

#include <chrono>

namespace {

// The fields are filled before the clock starts, and the entries are taken after it stops, so only
// getRoute is timed. The hint's text counts as a problem only while one is shown, and there is no
// longest pause to report without a window.
kelvaro::BenchResult runHeadless(const kelvaro::BenchQuery& query)
{
    kelvaro::HeadlessRuntime runtime(query.directory);
    kelvaro::MainForm form(runtime.services());
    runtime.fields().type(kelvaro::Airport::Origin, query.origin);
    runtime.fields().type(kelvaro::Airport::Destination, query.destination);

    const auto start = std::chrono::steady_clock::now();
    form.getRoute();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return { runtime.routeList().takeEntries(),
        runtime.hint().problemShown() ? runtime.hint().text() : kelvaro::Text {}, seconds.count(),
        std::nullopt };
}

} // namespace

int main(int argc, char** argv)
{
    return kelvaro::runBenchCommandLine("kelvaro-bench", argc, argv, runHeadless);
}
