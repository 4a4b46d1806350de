#pragma once

#include "core/form/FormsRuntime.h"

#include <cstdint>
#include <vector>

namespace kelvaro {

// A forms runtime without a window: controls, clipboard and screen live in
// memory, and pumping handles nothing. Runs the real procedures for the
// benchmark and for checks that need no toolkit.
class HeadlessRuntime : public FormsRuntime {
public:
    explicit HeadlessRuntime(Text programDirectory);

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

    // The entries, leaving the list empty: for the benchmark, which keeps
    // them once the query has ended.
    std::vector<Text> takeEntries()
    {
        routeTextAt_.clear();
        return std::move(entries_);
    }
    const Text& problem() const
    {
        return problem_;
    }
    const Text& listDescription() const
    {
        return listDescription_;
    }
    const Text& clipboard() const
    {
        return clipboard_;
    }
    void select(std::int32_t index)
    {
        selected_ = index;
    }

private:
    Text& field(Control field);

    Text programDirectory_;
    Text originField_;
    Text destinationField_;
    Text routeHeader_;
    std::vector<Text> entries_;
    // Where each entry's route text starts: after its prefix of ten characters at most.
    std::vector<std::uint8_t> routeTextAt_;
    std::int32_t selected_ = -1;
    Text clipboard_;
    Text problem_;
    Text listDescription_;
};

} // namespace kelvaro
