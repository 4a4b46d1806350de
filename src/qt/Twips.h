#pragma once

#include "core/form/FormsRuntime.h"

#include <QtGlobal>

namespace kelvaro {

// Qt's logical pixels and the window definition's and the runtime's twips.
inline int pixels(double twips)
{
    return qRound(twips / twipsPerPixel);
}

inline float twips(int pixels)
{
    return static_cast<float>(pixels * twipsPerPixel);
}

} // namespace kelvaro
