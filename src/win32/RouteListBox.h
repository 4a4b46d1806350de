#pragma once

#include "core/routes/ListEntry.h"
#include "core/text/Text.h"

#include <windows.h>

#include <cstddef>
#include <vector>

namespace kelvaro {

// The route list: an owner-data list box, which holds nothing but a count,
// and the entries it shows, which the window keeps, draws and names itself.
// Appending an entry sends the list box nothing; showAll tells it the count.
class RouteListBox {
public:
    explicit RouteListBox(HWND listBox);

    HWND handle() const
    {
        return listBox_;
    }

    void append(ListEntry entry);
    void clear();
    std::size_t size() const
    {
        return entries_.size();
    }
    const ListEntry& entry(std::size_t index) const
    {
        return entries_[index];
    }
    // The entry as its row shows it: cut after longestShownEntry characters.
    Text shownText(std::size_t index) const;

    // Brings the list box's count up to the entries held, keeping the
    // selected row and the row at the top.
    void showAll();
    // Lets the list scroll sideways as far as the widest row reaches.
    void widenToLongestRow(HFONT font, int margin);
    void drawRow(const DRAWITEMSTRUCT& item, HFONT font, COLORREF textColour, HBRUSH background,
        int margin) const;

    // What a screen reader hears as the list's description.
    const Text& description() const
    {
        return description_;
    }
    void setDescription(Text description)
    {
        description_ = std::move(description);
    }

private:
    HWND listBox_;
    std::vector<ListEntry> entries_;
    // The row with the most characters, which is the one measured: measuring
    // every row would cost more than keeping it.
    std::size_t longestRow_ = 0;
    std::size_t longestLength_ = 0;
    std::size_t measuredLength_ = 0;
    Text description_;
};

} // namespace kelvaro
