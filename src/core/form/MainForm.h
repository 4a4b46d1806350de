#pragma once

#include "core/form/Clock.h"
#include "core/form/FormsRuntime.h"
#include "core/routes/RouteFile.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace kelvaro {

// The window's procedures: what each event does, through the runtime's
// services. All state between events lives in the controls, behind the
// runtime; the form itself only keeps track of a running query and of the
// program's end.
class MainForm {
public:
    // Opens the route file at a path, or gives nothing and says why.
    using RouteFileOpener
        = std::function<std::unique_ptr<RouteFile>(const std::filesystem::path&, Text&)>;

    explicit MainForm(const FormsRuntime& runtime, Clock clock = coarseNow,
        RouteFileOpener openRouteFile = kelvaro::openRouteFile);

    // Once, before the window is first shown: centres it on the screen, or
    // where it is larger than the work area puts it at the work area's edge.
    void centreWindow();
    // "Get the route": lists the routes for the typed codes.
    void getRoute();
    // "End Program".
    void endProgram();
    // A route was selected: its route text goes to the clipboard.
    void copySelectedRoute();
    // A double click in a code field.
    void emptyField(Airport airport);

    // The window is closing from its title bar: a running query stops at its
    // next pump, and no procedure runs any more.
    void windowClosing();

private:
    struct QueryStopped { };

    void runQuery();
    void upperCaseField(Airport airport);
    // Gives the problem that ended or spoiled the search, or nothing.
    std::optional<Problem> search();
    // The same, counting the routes it lists.
    std::optional<Problem> searchListing(long long& listed);
    void describeOutcome(const std::optional<Problem>& problem);
    void pump();
    void showFailure(const Problem& problem);

    FormsRuntime runtime_;
    Clock clock_;
    RouteFileOpener openRouteFile_;
    bool queryRunning_ = false;
    bool newQueryRequested_ = false;
    bool ending_ = false;
};

} // namespace kelvaro
