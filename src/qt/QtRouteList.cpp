/*
 * Passes the route list's operations on to a model, a view and an announcer that it does not own
 * and that have to outlive it.
 */
#include "qt/QtRouteList.h"

#include "qt/QtText.h"
#include "qt/RouteListModel.h"
#include "qt/RouteListView.h"
#include "qt/ScreenReaderEvents.h"

namespace kelvaro {

QtRouteList::QtRouteList(RouteListModel& model, RouteListView& view, Announcer& announcer)
    : model_(model)
    , view_(view)
    , announcer_(announcer)
{
}

void QtRouteList::clearRoutes()
{
    model_.clear();
    view_.scrollToTop();
}

void QtRouteList::appendRoute(ListEntry entry)
{
    // The model adds rows in batches, so the view may show this one only later.
    model_.append(std::move(entry));
}

int QtRouteList::routeCount()
{
    return static_cast<int>(model_.entryCount());
}

std::optional<ListEntry> QtRouteList::selectedRoute()
{
    // With single selection there is at most one index, and its row is the entry's position.
    const QModelIndexList selected = view_.selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return model_.entry(selected.front().row());
}

// The list keeps the outcome for whoever tabs to it; it is told at once too.
void QtRouteList::describeRoutes(const Text& description)
{
    view_.setAccessibleDescription(toQString(description));
    announcer_.announce(toQString(description));
}

} // namespace kelvaro
