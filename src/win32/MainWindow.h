#pragma once

#include "core/form/FormsRuntime.h"
#include "core/form/MainForm.h"
#include "core/form/WindowDefinition.h"

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <memory>
#include <optional>

namespace kelvaro {

class AccessibleAnnotations;
class RouteListAccessible;
class RouteListBox;

// The window MainForm lives in, built from mainWindowDefinition, and the forms
// runtime its procedures reach the controls through.
class MainWindow final : public FormsRuntime {
public:
    MainWindow(HINSTANCE instance, Text programDirectory);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the window and its controls, centres it, then shows it with
    // the focus in the origin field.
    void open(int showCommand);
    // Handles messages until the program ends; returns its exit code.
    int run();
    // One message with the window's keyboard navigation; what run and
    // pumpEvents do with each message they take from the queue.
    void processMessage(MSG& message);

    HWND handle() const
    {
        return window_;
    }
    HWND controlHandle(Control control) const;
    bool ending() const
    {
        return quitRequested_;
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
    static LRESULT CALLBACK windowProcedure(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK fieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK listProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void onCommand(WPARAM wParam);
    LRESULT onControlColour(HDC context, HWND control);
    void onDpiChanged(WPARAM wParam, const RECT& suggested);
    void onActivate(WPARAM wParam);
    void onClose();
    void onFieldDoubleClick(HWND field);
    void onDrawItem(const DRAWITEMSTRUCT& item) const;
    // The window's own object for the list, as a screen reader asks for it;
    // nothing where the list box answers itself.
    std::optional<LRESULT> onListObjectRequest(WPARAM wParam, LPARAM lParam);
    // A screen reader may hold the list's object longer than the list
    // lives: from here on the object answers nothing.
    void dropListAccessible();

    void createControls();
    // A hidden label directly in front of a control that no caption names:
    // MSAA names an edit or a list by the label before it in the z-order.
    void createNamingLabel(const Text& name);
    void createHintTip();
    void placeHintTip();
    TTTOOLINFOW hintTool() const;
    void setHintTipText(const Text& text);
    // The problem shortened to fit the hint's place, as the label draws it.
    Text problemThatFits(const Problem& problem) const;
    void applyDpi(UINT dpi);
    // The height of a row in the list's font, or in the system's while the
    // window has none yet.
    int listRowHeight() const;
    // The space in front of a row's text.
    int listRowMargin() const;
    void resizeClientArea(int width, int height);
    bool moveFocusOnTab(const MSG& message);
    bool selectOnFirstKey(const MSG& message);
    template <typename Procedure> void runProcedure(Procedure procedure);
    void requestQuit();
    void suspendListRedraw();
    void resumeListRedraw();

    HWND control(Control control, ControlKind kind) const;
    RouteListBox& routeList(Control list) const;
    RECT outerRectangle() const;
    float toTwips(int pixels) const;
    int toPixels(float twips) const;

    HINSTANCE instance_;
    Text programDirectory_;
    MainForm form_;
    HWND window_ = nullptr;
    HWND hintTip_ = nullptr;
    std::unique_ptr<AccessibleAnnotations> annotations_;
    bool hintIsLiveRegion_ = false;
    std::array<HWND, controlCount> controls_ {};
    std::unique_ptr<RouteListBox> routeList_;
    // Made when a screen reader first asks for it; holds one reference.
    RouteListAccessible* listAccessible_ = nullptr;
    WNDPROC editProcedure_ = nullptr;
    WNDPROC listBoxProcedure_ = nullptr;
    HFONT font_ = nullptr;
    HBRUSH listBackground_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    HWND focusWhenInactive_ = nullptr;
    bool quitRequested_ = false;
    bool listRedrawSuspended_ = false;
    bool problemShown_ = false;
    ULONGLONG lastListRedraw_ = 0;
};

} // namespace kelvaro
