#pragma once

#include "core/form/FormsRuntime.h"

namespace kelvaro {

class Announcer;
class RouteListModel;
class RouteListView;

// The route list's services on its model, which holds the entries, and its
// view, which holds the selection.
class QtRouteList final : public RouteList {
public:
    QtRouteList(RouteListModel& model, RouteListView& view, Announcer& announcer);

    void clearRoutes() override;
    void appendRoute(ListEntry entry) override;
    int routeCount() override;
    std::optional<ListEntry> selectedRoute() override;
    void describeRoutes(const Text& description) override;

private:
    RouteListModel& model_;
    RouteListView& view_;
    Announcer& announcer_;
};

} // namespace kelvaro
