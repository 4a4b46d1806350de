#pragma once

#include "core/form/Control.h"
#include "core/form/FormsRuntime.h"
#include "core/text/Text.h"

#include <windows.h>

#include <array>
#include <memory>

namespace kelvaro {

class AccessibleAnnotations;
class ControlColours;
class HintLabel;
class MainForm;
class RouteListBox;

// The window built from mainWindowDefinition, its controls at their places
// at the window's dots per inch, and its message dispatch: each event runs
// the form's procedure for it. It serves the code fields and its own place on
// the screen.
class MainWindow final : public CodeFields, public WindowPlacement {
public:
    explicit MainWindow(HINSTANCE instance);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Lets form centre the window, then shows it with the focus in the
    // origin field.
    void open(MainForm& form, int showCommand);
    // Handles messages until the program ends; returns its exit code.
    int run();
    // One message with the window's keyboard navigation.
    void processMessage(MSG& message);
    // Every message pending; a quit taken from the queue here is remembered,
    // so the main loop ends once the running procedure has unwound.
    void processPending();
    void requestQuit();

    HWND handle() const
    {
        return window_;
    }
    HWND controlHandle(Control control) const
    {
        return controls_[static_cast<std::size_t>(control)];
    }
    Text codeText(Airport airport) override;
    void setCodeText(Airport airport, const Text& text) override;
    void setRouteHeader(const Text& text) override;

    RouteListBox& routeList() const
    {
        return *routeList_;
    }
    HintLabel& hint() const
    {
        return *hint_;
    }
    TwipSize screenSize() override;
    TwipRect workArea() override;
    TwipSize windowSize() override;
    void moveWindow(float left, float top) override;

private:
    static LRESULT CALLBACK windowProcedure(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK fieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void onCommand(WPARAM wParam);
    LRESULT onControlColour(UINT message, HDC context, HWND control);
    void onDpiChanged(WPARAM wParam, const RECT& suggested);
    // In the colours of now, after the system's colours or its
    // high-contrast mode changed.
    void redrawAll();
    void onActivate(WPARAM wParam);
    void onClose();

    void createControls();
    // A hidden label directly in front of a control that no caption names:
    // MSAA names an edit or a list by the label before it in the z-order.
    void createNamingLabel(const Text& name);
    void subclassField(HWND field);
    // Window, controls and font at the given dots per inch; the client area
    // keeps its size in twips.
    void applyDpi(UINT dpi);
    void resizeClientArea(int width, int height);
    bool moveFocusOnTab(const MSG& message);
    template <typename Procedure> void runProcedure(Procedure procedure);
    RECT outerRectangle() const;
    float toTwips(int pixels) const;

    HINSTANCE instance_;
    MainForm* form_ = nullptr;
    HWND window_ = nullptr;
    std::array<HWND, controlCount> controls_ {};
    std::unique_ptr<ControlColours> colours_;
    std::unique_ptr<AccessibleAnnotations> annotations_;
    std::unique_ptr<RouteListBox> routeList_;
    std::unique_ptr<HintLabel> hint_;
    WNDPROC editProcedure_ = nullptr;
    HFONT font_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    HWND focusWhenInactive_ = nullptr;
    bool quitRequested_ = false;
};

} // namespace kelvaro
