#pragma once

#include "core/form/FormsRuntime.h"
#include "core/form/WindowDefinition.h"
#include "win32/MainWindow.h"

namespace kelvaro {

class MainForm;
class RouteListBox;

// The forms runtime on the Win32 API: MainForm's services on the real window.
class Win32Runtime final : public FormsRuntime {
public:
    Win32Runtime(HINSTANCE instance, Text programDirectory);

    // Opens the window with form's procedures behind its events.
    void start(MainForm& form, int showCommand);

    MainWindow& window()
    {
        return window_;
    }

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

private:
    HWND control(Control control, ControlKind kind) const;
    RouteListBox& routeList(Control list) const;
    RECT outerRectangle() const;
    void moveWindow(int left, int top);
    float toTwips(int pixels) const;

    Text programDirectory_;
    MainWindow window_;
};

} // namespace kelvaro
