// kelvaro-bench: the query through a runtime without a window.

#include "BenchCommandLine.h"

#include "ui/Form1.h"
#include "ui/headless/HeadlessRuntime.h"

#include <chrono>

namespace {

kelvaro::BenchResult runHeadless(const kelvaro::BenchQuery& query)
{
    kelvaro::HeadlessRuntime runtime(query.directory);
    kelvaro::Form1 form(runtime);
    runtime.setFieldText(kelvaro::Control::Text3, query.origin);
    runtime.setFieldText(kelvaro::Control::Text4, query.destination);

    const auto start = std::chrono::steady_clock::now();
    form.Command1_Click();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return { runtime.entries(), runtime.problem(), seconds.count() };
}

} // namespace

int main(int argc, char** argv)
{
    return kelvaro::runBenchCommandLine("kelvaro-bench", argc, argv, runHeadless);
}
