#pragma once

#include "core/routes/ByteSource.h"

#include <memory>

namespace kelvaro {

// The file at path, open for reading until the source goes; nothing, with
// problem telling why, when it cannot be opened.
std::unique_ptr<ByteSource> openFile(const Text& path, Text& problem);

// The operating system's words for one of its error codes: an errno value,
// or on Windows a GetLastError value.
Text systemReason(unsigned long code);

} // namespace kelvaro
