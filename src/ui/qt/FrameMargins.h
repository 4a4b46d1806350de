#pragma once

#include <QMargins>

class QWidget;

namespace kelvaro {

// The width of the frame around a top-level window's client area. Once the
// window is shown its real frame; before that, on X11, the window manager's
// estimate for a window of its kind (none when no manager answers), and on
// other platforms what the platform knows.
QMargins frameMargins(QWidget& window);

}  // namespace kelvaro
