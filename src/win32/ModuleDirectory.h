#pragma once

#include "core/text/Text.h"

namespace kelvaro {

// The directory of the running program's file, without a trailing separator.
Text moduleDirectory();

} // namespace kelvaro
