#pragma once

#include "core/form/FormsRuntime.h"
#include "core/form/WindowDefinition.h"
#include "win32/Announcer.h"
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

private:
    RECT outerRectangle() const;
    float toTwips(int pixels) const;

    Text programDirectory_;
    MainWindow window_;
    Announcer announcer_;
};

} // namespace kelvaro
