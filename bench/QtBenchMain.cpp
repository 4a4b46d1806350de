// kelvaro-bench-qt: the query through the real window, on the offscreen
// platform unless another is asked for.

#include "BenchCommandLine.h"

#include "core/form/MainForm.h"
#include "core/form/WindowDefinition.h"
#include "qt/MainWindow.h"
#include "qt/QtRouteList.h"
#include "qt/QtRuntime.h"
#include "qt/QtText.h"
#include "qt/RouteListModel.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

using namespace kelvaro;

BenchResult runInWindow(const BenchQuery& query)
{
    QtRuntime runtime(query.directory);
    MainForm form(runtime.services());
    runtime.start(form);
    runtime.window().setCodeText(Airport::Origin, query.origin);
    runtime.window().setCodeText(Airport::Destination, query.destination);
    QCoreApplication::processEvents();

    // The longest the window handles no event: a timer that is due at every
    // pass of the event loop notes when each pass comes.
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastPass = Clock::now();
    Clock::duration longestPause {};
    QTimer everyPass;
    QObject::connect(&everyPass, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longestPause = std::max(longestPause, now - lastPass);
        lastPass = now;
    });
    everyPass.start(0);

    // Timed until the list shows every entry.
    const auto start = Clock::now();
    lastPass = start;
    form.getRoute();
    runtime.window().routeList().showPending();
    QCoreApplication::processEvents();
    const Clock::time_point end = Clock::now();
    const std::chrono::duration<double> seconds = end - start;
    longestPause = std::max(longestPause, end - lastPass);

    BenchResult result;
    const int count = runtime.routeList().routeCount();
    result.entries.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        result.entries.push_back(runtime.window().routeList().entry(index).text);
    }
    const Text shown = toText(runtime.window().label(Control::HintLabel)->text());
    if (shown != definitionOf(Control::HintLabel).startText) {
        result.problem = shown;
    }
    result.seconds = seconds.count();
    result.longestPauseSeconds = std::chrono::duration<double>(longestPause).count();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    return kelvaro::runBenchCommandLine("kelvaro-bench-qt", argc, argv, runInWindow);
}
