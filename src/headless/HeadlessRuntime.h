#pragma once

#include "core/form/FormsRuntime.h"
#include "headless/HeadlessFields.h"
#include "headless/HeadlessHint.h"
#include "headless/HeadlessRouteList.h"
#include "headless/HeadlessWindow.h"
#include "headless/ServiceObserver.h"

namespace kelvaro {

// A forms runtime without a window: controls, clipboard and screen live in
// memory, and pumping handles nothing. Runs the real procedures for the
// benchmark and for the tests, which act as the user through its parts'
// setters.
class HeadlessRuntime : public Program, public Clipboard {
public:
    explicit HeadlessRuntime(
        std::filesystem::path programDirectory, ServiceObserver* observer = nullptr);

    FormsRuntime services()
    {
        return { fields_, routeList_, hint_, *this, window_, *this };
    }

    std::filesystem::path routeFilePath() override;
    void pumpEvents() override;
    void endProgram() override;
    Text upperCase(const Text& text) override;
    bool programEnded() const
    {
        return programEnded_;
    }

    void copyToClipboard(const Text& text) override;
    void putOnClipboard(Text text);
    const Text& clipboard() const
    {
        return clipboard_;
    }

    HeadlessFields& fields()
    {
        return fields_;
    }
    HeadlessRouteList& routeList()
    {
        return routeList_;
    }
    // The hint, or the problem shown in its place.
    HeadlessHint& hint()
    {
        return hint_;
    }
    HeadlessWindow& window()
    {
        return window_;
    }

private:
    ServiceObserver* observer_;
    std::filesystem::path programDirectory_;
    HeadlessFields fields_;
    HeadlessRouteList routeList_;
    HeadlessHint hint_;
    HeadlessWindow window_;
    Text clipboard_;
    bool programEnded_ = false;
};

} // namespace kelvaro
