/*
 * Keeps the routes as two vectors that run in step, one with the texts and one with the place
 * where each route text starts, plus an optional selected index into both. The services report to
 * the observer before acting; select, setEntries and takeEntries act unreported.
 */
#include "headless/HeadlessRouteList.h"

namespace kelvaro {

HeadlessRouteList::HeadlessRouteList(ServiceObserver* observer)
    : observer_(observer)
{
}

void HeadlessRouteList::clearRoutes()
{
    tell(observer_, "clearRoutes");
    // Swapping with an empty vector gives the memory back too, which clear() would not.
    std::vector<Text>().swap(entries_);
    std::vector<std::uint8_t>().swap(routeTextAt_);
    selected_.reset();
}

void HeadlessRouteList::appendRoute(ListEntry entry)
{
    tell(observer_, "appendRoute", entry.text);
    // Memory that runs out leaves the list as it was.
    routeTextAt_.push_back(static_cast<std::uint8_t>(entry.routeTextAt));
    try {
        entries_.push_back(std::move(entry.text));
    } catch (...) {
        routeTextAt_.pop_back();
        throw;
    }
}

int HeadlessRouteList::routeCount()
{
    tell(observer_, "routeCount");
    return static_cast<int>(entries_.size());
}

std::optional<ListEntry> HeadlessRouteList::selectedRoute()
{
    tell(observer_, "selectedRoute");
    if (!selected_) {
        return std::nullopt;
    }
    // The index is in range here: select checks it, appending only adds entries, and whatever
    // empties or replaces the list resets it.
    const auto at = static_cast<std::size_t>(*selected_);
    return ListEntry { entries_[at], routeTextAt_[at] };
}

void HeadlessRouteList::describeRoutes(const Text& description)
{
    tell(observer_, "describeRoutes", description);
    description_ = description;
}

// Only an entry the list holds can be selected; any other index selects none.
void HeadlessRouteList::select(int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < entries_.size()) {
        selected_ = index;
    } else {
        selected_.reset();
    }
}

void HeadlessRouteList::setEntries(const std::vector<ListEntry>& entries)
{
    entries_.clear();
    routeTextAt_.clear();
    for (const ListEntry& entry : entries) {
        entries_.push_back(entry.text);
        routeTextAt_.push_back(static_cast<std::uint8_t>(entry.routeTextAt));
    }
    selected_.reset();
}

std::vector<Text> HeadlessRouteList::takeEntries()
{
    // The move below empties entries_, so the offsets and the selection must go with it.
    routeTextAt_.clear();
    selected_.reset();
    return std::move(entries_);
}

} // namespace kelvaro
