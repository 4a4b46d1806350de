#pragma once

#include "core/form/FormsRuntime.h"
#include "core/routes/ListEntry.h"
#include "core/text/Text.h"
#include "win32/Announcer.h"
#include "win32/RowTip.h"

#include <windows.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace kelvaro {

class ControlColours;
class RouteListAccessible;

// The route list: an owner-data list box, which holds nothing but a count,
// and the entries it shows, which the window keeps, draws and names itself.
// Appending sends the list box nothing: it is told the count, and drawn
// again, by showPending.
class RouteListBox final : public RouteList {
public:
    RouteListBox(HWND listBox, const ControlColours& colours);
    ~RouteListBox() override;
    RouteListBox(const RouteListBox&) = delete;
    RouteListBox& operator=(const RouteListBox&) = delete;

    HWND handle() const
    {
        return listBox_;
    }

    void clearRoutes() override;
    void appendRoute(ListEntry entry) override;
    int routeCount() override;
    std::optional<ListEntry> selectedRoute() override;
    void describeRoutes(const Text& description) override;

    const ListEntry& entry(std::size_t index) const
    {
        return entries_[index];
    }
    // The entry as its row shows it: cut after longestShownEntry characters.
    Text shownText(std::size_t index) const;
    std::optional<std::size_t> selected() const;
    // The row shown at y of the list's client area, if any.
    std::optional<std::size_t> rowAt(int y) const;

    // Shows the entries appended since the last time and draws the list
    // again; ...IfDue only when the last time is long enough ago for the
    // list's length, so that filling a long list stays linear.
    void showPending();
    void showPendingIfDue();

    // The rows' font and the dots per inch it was made for.
    void setFont(HFONT font, UINT dpi);
    int rowHeight() const;
    void drawRow(const DRAWITEMSTRUCT& item) const;

    // A key for the list that the list box would handle otherwise: while
    // nothing is selected, the first Down, Up or Home selects the first
    // route and End the last. True when it selected one, to be copied.
    bool selectOnFirstKey(const MSG& message);
    // Ctrl+C or Ctrl+Insert, the system's copy keys, in the list.
    bool isCopyKey(const MSG& message) const;

    // What a screen reader hears as the list's description.
    const Text& description() const
    {
        return description_;
    }

private:
    static LRESULT CALLBACK procedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
    // The window's own object for the list, as a screen reader asks for it;
    // nothing where the list box answers itself.
    std::optional<LRESULT> answerObjectRequest(WPARAM wParam, LPARAM lParam);
    // A screen reader may hold the list's object longer than the list
    // lives: from here on the object answers nothing.
    void dropAccessible();
    // Shows the tooltip of the row under the pointer.
    void followPointer(UINT message, WPARAM wParam, LPARAM lParam);
    bool isWiderThanList(std::size_t row) const;
    int shownWidth(std::size_t row) const;
    const Text& shownIn(std::size_t index, Text& cut) const;
    void suspendRedraw();
    // Brings the list box's count up to the entries held, keeping the
    // selected row and the row at the top.
    void showAll();
    // Lets the list scroll sideways as far as the widest row reaches.
    void widenToLongestRow();
    int margin() const;
    // Shows plainly that the list has the focus, whether it holds rows or not.
    void drawFocusFrame() const;

    HWND listBox_;
    const ControlColours& colours_;
    WNDPROC listBoxProcedure_;
    std::vector<ListEntry> entries_;
    // The row with the most characters, which is the one measured: measuring
    // every row would cost more than keeping it.
    std::size_t longestRow_ = 0;
    std::size_t longestLength_ = 0;
    std::size_t measuredLength_ = 0;
    bool redrawSuspended_ = false;
    ULONGLONG lastRedraw_ = 0;
    HFONT font_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    Text description_;
    Announcer announcer_;
    RowTip tip_;
    std::optional<std::size_t> tippedRow_;
    // Made when a screen reader first asks for it; holds one reference.
    RouteListAccessible* accessible_ = nullptr;
};

} // namespace kelvaro
