#pragma once

#include "core/form/FormsRuntime.h"
#include "core/form/MainForm.h"
#include "support/RouteFileFixture.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro::testing {

// A forms runtime in memory that records every service call as
// "service(control,argument)", runs what a test scheduled for the n-th pump
// (counted from 1), and makes chosen services fail. Its program directory is
// a fresh temporary one.
class ScriptedRuntime : public FormsRuntime {
public:
    ScriptedRuntime();
    explicit ScriptedRuntime(std::string_view routeFileBytes);

    Text fieldText(Control field) override;
    void setFieldText(Control field, const Text& text) override;
    void setLabelCaption(Control label, const Text& text) override;
    void clearList(Control list) override;
    void appendListItem(Control list, ListEntry entry) override;
    std::int32_t listCount(Control list) override;
    std::optional<std::int32_t> selectedListItem(Control list) override;
    ListEntry listItem(Control list, std::int32_t index) override;
    void describeList(Control list, const Text& description) override;
    void clearClipboard() override;
    void setClipboardText(const Text& text) override;
    float screenWidth() override;
    float screenHeight() override;
    float windowWidth() override;
    float windowHeight() override;
    void setWindowLeft(float left) override;
    void setWindowTop(float top) override;
    Text programDirectory() override;
    void pumpEvents() override;
    void endProgram() override;
    Text upperCase(const Text& text) override;
    void showProblem(const Problem& problem) override;
    void clearProblem() override;

    // What the user does, without a service call being recorded.
    void type(Control field, Text text);
    void select(std::int32_t index);
    void setEntries(const std::vector<ListEntry>& entries);
    void putOnClipboard(Text text);
    void setScreenSize(float width, float height);
    void setWindowSize(float width, float height);

    void atPump(int pump, std::function<void()> action);
    void failOn(std::string_view service, int call);
    void failAlways(std::string_view service);

    const Text& field(Control field) const;
    const Text& header() const
    {
        return header_;
    }
    // The hint, or the problem shown in its place.
    const Text& hint() const
    {
        return hint_;
    }
    const std::vector<Text>& entries() const
    {
        return entries_;
    }
    const Text& listDescription() const
    {
        return listDescription_;
    }
    const Text& clipboard() const
    {
        return clipboard_;
    }
    std::optional<float> windowLeft() const
    {
        return windowLeft_;
    }
    std::optional<float> windowTop() const
    {
        return windowTop_;
    }
    bool programEnded() const
    {
        return programEnded_;
    }
    int pumpCount() const
    {
        return pumpCount_;
    }
    const RouteFileFixture& routeFile() const
    {
        return routeFile_;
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
    void record(std::string_view service, std::string arguments = {});
    Text& fieldOf(Control field);
    void requireList(Control list) const;

    RouteFileFixture routeFile_;
    Text originField_;
    Text destinationField_;
    Text header_;
    Text hint_;
    std::vector<Text> entries_;
    std::vector<std::size_t> routeTextAt_;
    Text listDescription_;
    std::int32_t selected_ = -1;
    Text clipboard_;
    float screenWidth_ = 15360;
    float screenHeight_ = 11520;
    float windowWidth_ = 12120;
    float windowHeight_ = 4500;
    std::optional<float> windowLeft_;
    std::optional<float> windowTop_;
    bool programEnded_ = false;
    int pumpCount_ = 0;
    std::multimap<int, std::function<void()>> actions_;
    std::map<std::string, int, std::less<>> callCounts_;
    std::map<std::string, int, std::less<>> failingCalls_;
    std::vector<std::string> calls_;
};

// A clock that moves on by step at every reading.
Clock steppingClock(std::chrono::milliseconds step);
// A clock that moves on by the shortest pump interval at every reading: a
// pump follows every line whose origin matched, and no other line.
Clock pumpAfterEveryMatch();

std::string utf8(const Text& text);
std::vector<std::string> utf8(const std::vector<Text>& texts);

} // namespace kelvaro::testing
