/*
 * Lets a test arrange ahead of time how the runtime behaves under a form. calling() is told of a
 * service call, records and counts it, and then throws or runs pump actions as arranged. The
 * tables are keyed by service name. The counts run on when forgetCalls() clears the record, so
 * failOn() numbers calls from the runtime's construction.
 */
#include "support/ScriptedRuntime.h"

#include "core/text/RuntimeError.h"
#include "core/text/Utf8.h"

#include <new>

namespace kelvaro::testing {

namespace {

// Call numbers start at 1, so 0 cannot clash with one.
constexpr int always = 0;

} // namespace

std::string utf8(const Text& text)
{
    return toUtf8(text);
}

std::vector<std::string> utf8(const std::vector<Text>& texts)
{
    std::vector<std::string> converted;
    for (const Text& text : texts) {
        converted.push_back(utf8(text));
    }
    return converted;
}

ScriptedRuntime::ScriptedRuntime()
    : ScriptedRuntime(std::make_unique<RouteFileFixture>())
{
}

ScriptedRuntime::ScriptedRuntime(std::string_view routeFileBytes)
    : ScriptedRuntime(std::make_unique<RouteFileFixture>(routeFileBytes))
{
}

// The bases are set up before routeFile_, so directory() is read while routeFile still owns the
// fixture.
ScriptedRuntime::ScriptedRuntime(std::unique_ptr<RouteFileFixture> routeFile)
    : HeadlessRuntime(routeFile->directory(), this)
    , routeFile_(std::move(routeFile))
{
}

void ScriptedRuntime::calling(std::string_view service, std::string_view arguments)
{
    // Recorded before a failure is thrown, so calls() also lists calls that failed.
    calls_.push_back(std::string(service) + "(" + std::string(arguments) + ")");
    const int call = ++callCounts_[std::string(service)];
    const auto failing = failingCalls_.find(service);
    if (failing != failingCalls_.end() && (failing->second == always || failing->second == call)) {
        throw RuntimeError(fromUtf8(service) + u" failed");
    }
    const auto withoutMemory = callsWithoutMemory_.find(service);
    if (withoutMemory != callsWithoutMemory_.end() && withoutMemory->second == call) {
        throw std::bad_alloc();
    }
    if (service == "pumpEvents") {
        // Actions for the same pump run in the order they were added. A pump that fails above is
        // not counted in pumpCount_.
        const auto [first, last] = actions_.equal_range(++pumpCount_);
        for (auto action = first; action != last; ++action) {
            action->second();
        }
    }
}

void ScriptedRuntime::atPump(int pump, std::function<void()> action)
{
    actions_.emplace(pump, std::move(action));
}

void ScriptedRuntime::failOn(std::string_view service, int call)
{
    failingCalls_.insert_or_assign(std::string(service), call);
}

void ScriptedRuntime::failAlways(std::string_view service)
{
    failOn(service, always);
}

void ScriptedRuntime::runOutOfMemoryOn(std::string_view service, int call)
{
    callsWithoutMemory_.insert_or_assign(std::string(service), call);
}

std::vector<std::string> ScriptedRuntime::callsTo(std::string_view service) const
{
    std::vector<std::string> matching;
    for (const auto& call : calls_) {
        // The parenthesis keeps a search for "setField" from matching "setFieldText(...)".
        if (call.starts_with(service) && call.size() > service.size()
            && call[service.size()] == '(') {
            matching.push_back(call);
        }
    }
    return matching;
}

} // namespace kelvaro::testing
