#pragma once

#include "core/form/MainForm.h"
#include "qt/QtRuntime.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace kelvaro::test {

// A route-file line: "ORIGIN,DESTINATION","first","second",0,route
QString routeLine(const QString& origin, const QString& destination, const QString& first,
    const QString& second, const QString& route);

// A temporary program directory holding routes.txt with lines, CRLF ended.
class RouteDirectory {
public:
    explicit RouteDirectory(const QStringList& lines);
    QString path() const
    {
        return directory_.path();
    }

private:
    QTemporaryDir directory_;
};

// MainForm on the Qt runtime, started, its window shown and active. Its
// search pumps after every line whose origin matched, so that what a test
// posts runs at the next such line.
struct StartedWindow {
    explicit StartedWindow(const QString& programDirectory);
    StartedWindow(
        std::filesystem::path programDirectory, std::optional<std::filesystem::path> ownRouteFile);

    QWidget* control(Control control) const;
    QStringList shownEntries() const;

    QtRuntime runtime;
    MainForm form;
};

// Runs action once, at the first event handling at which condition holds.
void whenever(std::function<bool()> condition, std::function<void()> action);

// Runs the main loop until the program asks it to quit, at most for a
// generous while; its exit code, or -1 when it never quit.
int runMainLoop();

} // namespace kelvaro::test
