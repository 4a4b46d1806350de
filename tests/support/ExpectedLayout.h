/*
 * Turns the text of the layout table into an array of pixel rectangles while compiling, so tests
 * can index the expected place of a control without reading a file. parse cuts off lines, then
 * columns, with take, and converts the numbers with number. A throw reached during constant
 * evaluation is a compile error, which is how a malformed table is reported.
 */
#pragma once

#include "core/form/Control.h"
#include "support/ExpectedLayoutTable.h"

#include <array>
#include <string_view>

namespace kelvaro::testing {

struct PixelRectangle {
    Control control;
    std::string_view role;
    int left;
    int top;
    int width;
    int height;
};

struct PixelLayout {
    int clientWidth;
    int clientHeight;
    std::array<PixelRectangle, controlCount> controls;
};

namespace layout {

// The text up to the next separator, taken off the front of rest.
constexpr std::string_view take(std::string_view& rest, char separator)
{
    const std::size_t end = rest.find(separator);
    const std::string_view taken = rest.substr(0, end);
    // Without a separator the rest becomes empty, which ends the loop in parse. Otherwise npos + 1
    // would wrap to 0 and hand out the same text forever.
    rest = end == std::string_view::npos ? std::string_view {} : rest.substr(end + 1);
    return taken;
}

constexpr int number(std::string_view digits)
{
    if (digits.empty()) {
        throw "a column of the layout table is empty";
    }
    int value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            throw "a column of the layout table is not a whole number";
        }
        // "125" goes through 1 and 12 to 125. A sign is rejected above, and a value too large for
        // int is no constant expression, so it does not compile either.
        value = value * 10 + (digit - '0');
    }
    return value;
}

// The table's rows, comments and its heading skipped: the client area, then
// one row a control in the order of Control. A table of another shape does
// not compile.
constexpr PixelLayout parse(std::string_view table)
{
    PixelLayout layout {};
    // -1 stands for the client area still to come; from 0 on, row is the index of the next
    // control.
    int row = -1;
    while (!table.empty()) {
        std::string_view line = take(table, '\n');
        if (line.empty() || line.front() == '#' || line.starts_with("control\t")) {
            continue;
        }
        const std::string_view role = take(line, '\t');
        const int left = number(take(line, '\t'));
        const int top = number(take(line, '\t'));
        const int width = number(take(line, '\t'));
        const int height = number(take(line, '\t'));
        // Too few columns are caught earlier, as take then yields an empty text that number
        // refuses.
        if (!line.empty()) {
            throw "a row of the layout table has more than five columns";
        }
        if (row == -1) {
            if (role != "ClientArea") {
                throw "the layout table does not begin with the client area";
            }
            layout.clientWidth = width;
            layout.clientHeight = height;
        } else if (row < controlCount) {
            // The position of the row alone decides the Control; the role text is stored but not
            // compared with it.
            layout.controls[static_cast<std::size_t>(row)]
                = { static_cast<Control>(row), role, left, top, width, height };
        } else {
            throw "the layout table has more rows than the window has controls";
        }
        ++row;
    }
    // Also catches an empty table, which leaves row at -1.
    if (row != controlCount) {
        throw "the layout table has fewer rows than the window has controls";
    }
    return layout;
}

} // namespace layout

// Being constexpr forces parse to run at compile time. The role views point into
// expectedLayoutTable and are not copies.
inline constexpr PixelLayout expectedLayout = layout::parse(expectedLayoutTable);

} // namespace kelvaro::testing
