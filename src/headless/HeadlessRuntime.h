#pragma once

#include "core/form/FormsRuntime.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvaro {

// Told of every service call before the service acts: the service's name and
// its arguments as UTF-8, separated by commas. What it throws, the service
// throws, having done nothing.
class ServiceObserver {
public:
    virtual void calling(std::string_view service, std::string_view arguments) = 0;

protected:
    ~ServiceObserver() = default;
};

// A forms runtime without a window: controls, clipboard and screen live in
// memory, and pumping handles nothing. Runs the real procedures for the
// benchmark and for the tests, which act as the user through its setters.
class HeadlessRuntime : public FormsRuntime {
public:
    explicit HeadlessRuntime(
        std::filesystem::path programDirectory, ServiceObserver* observer = nullptr);

    Text codeText(Airport airport) override;
    void setCodeText(Airport airport, const Text& text) override;
    void setRouteHeader(const Text& text) override;
    void clearRoutes() override;
    void appendRoute(ListEntry entry) override;
    int routeCount() override;
    std::optional<int> selectedRoute() override;
    ListEntry route(int index) override;
    void describeRoutes(const Text& description) override;
    void showProblem(const Problem& problem) override;
    void clearProblem() override;
    void copyToClipboard(const Text& text) override;
    TwipSize screenSize() override;
    TwipRect workArea() override;
    TwipSize windowSize() override;
    void moveWindow(float left, float top) override;
    std::filesystem::path routeFilePath() override;
    void pumpEvents() override;
    void endProgram() override;
    Text upperCase(const Text& text) override;

    // What the user does and what the screen is.
    void type(Airport airport, Text text);
    void select(int index);
    void setEntries(const std::vector<ListEntry>& entries);
    void putOnClipboard(Text text);
    // The work area stays the whole screen unless it is set.
    void setScreenSize(TwipSize size);
    void setWorkArea(TwipRect area);
    void setWindowSize(TwipSize size);

    const Text& code(Airport airport) const;
    const Text& header() const
    {
        return routeHeader_;
    }
    // The hint, or the problem shown in its place.
    const Text& hint() const
    {
        return hint_;
    }
    bool problemShown() const
    {
        return problemShown_;
    }
    const std::vector<Text>& entries() const
    {
        return entries_;
    }
    // The entries, leaving the list empty: for the benchmark, which keeps
    // them once the query has ended.
    std::vector<Text> takeEntries();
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

private:
    template <typename... Arguments>
    void tell(std::string_view service, const Arguments&... arguments);

    ServiceObserver* observer_;
    std::filesystem::path programDirectory_;
    Text originCode_;
    Text destinationCode_;
    Text routeHeader_;
    Text hint_;
    bool problemShown_ = false;
    std::vector<Text> entries_;
    // Where each entry's route text starts: after its prefix of ten characters at most.
    std::vector<std::uint8_t> routeTextAt_;
    std::optional<int> selected_;
    Text listDescription_;
    Text clipboard_;
    TwipSize screen_ { 15360, 11520 };
    std::optional<TwipRect> workArea_;
    TwipSize window_ { 12120, 4500 };
    std::optional<float> windowLeft_;
    std::optional<float> windowTop_;
    bool programEnded_ = false;
};

} // namespace kelvaro
