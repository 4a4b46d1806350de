#pragma once

#include "core/form/FormsRuntime.h"
#include "headless/ServiceObserver.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvaro {

// The route list in memory.
class HeadlessRouteList final : public RouteList {
public:
    explicit HeadlessRouteList(ServiceObserver* observer);

    void clearRoutes() override;
    void appendRoute(ListEntry entry) override;
    int routeCount() override;
    std::optional<ListEntry> selectedRoute() override;
    void describeRoutes(const Text& description) override;

    // What the user selects.
    void select(int index);
    void setEntries(const std::vector<ListEntry>& entries);
    const std::vector<Text>& entries() const
    {
        return entries_;
    }
    // The entries, leaving the list empty: for the benchmark, which keeps
    // them once the query has ended.
    std::vector<Text> takeEntries();
    const Text& listDescription() const
    {
        return description_;
    }

private:
    ServiceObserver* observer_;
    std::vector<Text> entries_;
    // Where each entry's route text starts: after its prefix of ten characters at most.
    std::vector<std::uint8_t> routeTextAt_;
    std::optional<int> selected_;
    Text description_;
};

} // namespace kelvaro
