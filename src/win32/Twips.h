#pragma once

#include "core/form/WindowDefinition.h"

#include <windows.h>

#include <cmath>

namespace kelvaro {

// The window's sizes are twips in the table and in the runtime's services,
// pixels at the window's dots per inch on the screen.
inline int twipsToPixels(double twips, UINT dpi)
{
    return static_cast<int>(std::lround(twips * dpi / twipsPerInch));
}

inline float pixelsToTwips(int pixels, UINT dpi)
{
    return static_cast<float>(static_cast<double>(pixels) * twipsPerInch / dpi);
}

} // namespace kelvaro
