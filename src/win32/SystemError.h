#pragma once

#include "core/text/RuntimeError.h"

#include <string_view>

namespace kelvaro {

// "what: " followed by the system's wording of the thread's last error.
RuntimeError systemError(std::u16string_view what);

} // namespace kelvaro
