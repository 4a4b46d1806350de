#pragma once

namespace kelvaro {

// The window's ten controls, in the order of the window definition, which is
// also their front-to-back order.
enum class Control {
    List1,
    Command2,
    Command1,
    Text4,
    Text3,
    Label5,
    Label3,
    Label2,
    Label1,
    Label4,
};

inline constexpr int controlCount = 10;

} // namespace kelvaro
