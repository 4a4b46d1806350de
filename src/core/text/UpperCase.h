#pragma once

#include "core/text/Text.h"

namespace kelvaro {

// Every letter to its capital form as the platform's Unicode tables give it,
// one character for one: a letter whose capital form is longer (ß, the
// ligatures) stays as it is, so the text keeps its length. The upper-casing of
// the headless and the Windows runtime and of the tests.
Text upperCase(const Text& text);

} // namespace kelvaro
