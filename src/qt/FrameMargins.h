#pragma once

#include <QMargins>

class QWidget;

namespace kelvaro {

// The frame around a top-level window's client area. Once the window is
// shown, its real frame. Before that, what the platform says of a window of
// its kind: on X11 the window manager's estimate (none when no manager
// answers), elsewhere the platform's own margins.
QMargins frameMargins(QWidget& window);

} // namespace kelvaro
