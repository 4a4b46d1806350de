#pragma once

#include "core/form/FormsRuntime.h"
#include "headless/ServiceObserver.h"

namespace kelvaro {

// The hint in memory: its text, or the problem's wording in its place.
class HeadlessHint final : public Hint {
public:
    explicit HeadlessHint(ServiceObserver* observer);

    void showProblem(const Problem& problem) override;
    void clearProblem() override;

    const Text& text() const
    {
        return text_;
    }
    bool problemShown() const
    {
        return problemShown_;
    }

private:
    ServiceObserver* observer_;
    Text text_;
    bool problemShown_ = false;
};

} // namespace kelvaro
