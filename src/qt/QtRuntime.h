#pragma once

#include "core/form/FormsRuntime.h"

#include <QString>

#include <filesystem>
#include <memory>
#include <optional>

namespace kelvaro {

class MainForm;
class MainWindow;

// The forms runtime on Qt Widgets: MainForm's services on the real window.
class QtRuntime final : public FormsRuntime {
public:
    // Queries read ownRouteFile where it is there, else routes.txt in
    // programDirectory.
    explicit QtRuntime(std::filesystem::path programDirectory,
        std::optional<std::filesystem::path> ownRouteFile = std::nullopt);
    ~QtRuntime() override;

    // Wires the window's events to form, centres the window, then shows it
    // with the focus in the origin field.
    void start(MainForm& form);

    MainWindow& window() const
    {
        return *window_;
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
    void wire(MainForm& form);
    void showHint(const QString& text, std::uint32_t colour);

    std::filesystem::path programDirectory_;
    std::optional<std::filesystem::path> ownRouteFile_;
    std::unique_ptr<MainWindow> window_;
};

} // namespace kelvaro
