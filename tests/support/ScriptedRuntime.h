#pragma once

#include "core/form/MainForm.h"
#include "headless/HeadlessRuntime.h"
#include "support/RouteFileFixture.h"
#include "support/TestClocks.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro::testing {

// The in-memory runtime with a script: it records every service call as
// "service(argument,...)", runs what a test scheduled for the n-th pump
// (counted from 1), and makes chosen services fail. Its program directory is
// a fresh temporary one.
class ScriptedRuntime : private ServiceObserver, public HeadlessRuntime {
public:
    ScriptedRuntime();
    explicit ScriptedRuntime(std::string_view routeFileBytes);

    void atPump(int pump, std::function<void()> action);
    void failOn(std::string_view service, int call);
    void failAlways(std::string_view service);
    // The call finds no memory left: it throws std::bad_alloc.
    void runOutOfMemoryOn(std::string_view service, int call);

    int pumpCount() const
    {
        return pumpCount_;
    }
    const RouteFileFixture& routeFile() const
    {
        return *routeFile_;
    }

    const std::vector<std::string>& calls() const
    {
        return calls_;
    }
    std::vector<std::string> callsTo(std::string_view service) const;
    void forgetCalls()
    {
        calls_.clear();
    }

private:
    explicit ScriptedRuntime(std::unique_ptr<RouteFileFixture> routeFile);
    void calling(std::string_view service, std::string_view arguments) override;

    std::unique_ptr<RouteFileFixture> routeFile_;
    int pumpCount_ = 0;
    std::multimap<int, std::function<void()>> actions_;
    std::map<std::string, int, std::less<>> callCounts_;
    std::map<std::string, int, std::less<>> failingCalls_;
    std::map<std::string, int, std::less<>> callsWithoutMemory_;
    std::vector<std::string> calls_;
};

std::string utf8(const Text& text);
std::vector<std::string> utf8(const std::vector<Text>& texts);

} // namespace kelvaro::testing
