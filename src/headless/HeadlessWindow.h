#pragma once

#include "core/form/FormsRuntime.h"
#include "headless/ServiceObserver.h"

#include <optional>

namespace kelvaro {

// The window's place on a screen in memory.
class HeadlessWindow final : public WindowPlacement {
public:
    explicit HeadlessWindow(ServiceObserver* observer);

    TwipSize screenSize() override;
    TwipRect workArea() override;
    TwipSize windowSize() override;
    void moveWindow(float left, float top) override;

    // The work area stays the whole screen unless it is set.
    void setScreenSize(TwipSize size);
    void setWorkArea(TwipRect area);
    void setWindowSize(TwipSize size);
    std::optional<float> windowLeft() const
    {
        return left_;
    }
    std::optional<float> windowTop() const
    {
        return top_;
    }

private:
    ServiceObserver* observer_;
    TwipSize screen_ { 15360, 11520 };
    std::optional<TwipRect> workArea_;
    TwipSize window_ { 12120, 4500 };
    std::optional<float> left_;
    std::optional<float> top_;
};

} // namespace kelvaro
