#pragma once

#include "ui/FormsRuntime.h"

#include <QString>

#include <chrono>
#include <memory>

namespace kelvaro {

class Form1;
class Form1Window;

// The forms runtime on Qt Widgets: Form1's services on the real window.
class QtRuntime final : public FormsRuntime {
public:
    using Interval = std::chrono::nanoseconds;

    // A search pumps after nearly every line; handling the window's events
    // at most once per eventInterval, read off the kernel's coarse clock,
    // keeps that cheap while the window still answers at once.
    static constexpr Interval defaultEventInterval = std::chrono::milliseconds(5);

    explicit QtRuntime(QString programDirectory, Interval eventInterval = defaultEventInterval);
    ~QtRuntime() override;

    // Wires the window's events to form, runs Form_Load, then shows the
    // window with the focus in Text3.
    void start(Form1& form);

    Form1Window& window() const
    {
        return *window_;
    }

    Text fieldText(Control field) override;
    void setFieldText(Control field, const Text& text) override;
    std::uint64_t fieldChanges() override;
    void setLabelCaption(Control label, const Text& text) override;
    void clearList(Control list) override;
    void appendListItem(Control list, Text text) override;
    std::int32_t listCount(Control list) override;
    std::int32_t isListItemSelected(Control list, std::int32_t index) override;
    Text listItemText(Control list, std::int32_t index) override;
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
    void showProblem(const Text& text) override;
    void clearProblem() override;

private:
    void wire(Form1& form);
    void requireList(Control list) const;
    Text& fieldCopy(Control field);
    void showHint(const QString& text, std::uint32_t colour);

    QString programDirectory_;
    Interval eventInterval_;
    Interval lastEventHandling_ {};
    std::unique_ptr<Form1Window> window_;
    // The search reads the fields for nearly every line: it reads these
    // copies, kept up to date as the fields change.
    Text text3Copy_;
    Text text4Copy_;
    std::uint64_t fieldChanges_ = 0;
};

} // namespace kelvaro
