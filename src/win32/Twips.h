#pragma once

#include "core/form/WindowDefinition.h"

#include <windows.h>

namespace kelvaro {

inline int twipsToPixels(int twips, UINT dpi)
{
    return MulDiv(twips, static_cast<int>(dpi), twipsPerInch);
}

inline float pixelsToTwips(int pixels, UINT dpi)
{
    return static_cast<float>(pixels) * twipsPerInch / static_cast<float>(dpi);
}

} // namespace kelvaro
