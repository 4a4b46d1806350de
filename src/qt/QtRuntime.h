#pragma once

#include "core/form/FormsRuntime.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace kelvaro {

class HintLabel;
class MainForm;
class MainWindow;
class QtRouteList;

// The forms runtime on Qt Widgets: MainForm's services on the real window,
// each served by the control it is for; the program's own and the clipboard
// here.
class QtRuntime final : public Program, public Clipboard {
public:
    // Queries read ownRouteFile where it is there, else routes.txt in
    // programDirectory.
    explicit QtRuntime(std::filesystem::path programDirectory,
        std::optional<std::filesystem::path> ownRouteFile = std::nullopt);
    ~QtRuntime() override;

    FormsRuntime services();
    // Wires the window's events to form, centres the window, then shows it
    // with the focus in the origin field.
    void start(MainForm& form);

    MainWindow& window() const
    {
        return *window_;
    }
    QtRouteList& routeList() const
    {
        return *routeList_;
    }
    HintLabel& hint() const
    {
        return *hint_;
    }

    std::filesystem::path routeFilePath() override;
    void pumpEvents() override;
    void endProgram() override;
    Text upperCase(const Text& text) override;
    void copyToClipboard(const Text& text) override;

private:
    void wire(MainForm& form);

    std::filesystem::path programDirectory_;
    std::optional<std::filesystem::path> ownRouteFile_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<QtRouteList> routeList_;
    std::unique_ptr<HintLabel> hint_;
};

} // namespace kelvaro
