#pragma once

#include "core/routes/RouteFile.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kelvaro {

// The open regular file of size bytes mapped read-only, or nothing when the
// system cannot map it. The mapping holds the file open until it goes. A read of the mapping that
// finds the file shrunk or failing does not end the program: from that page on the mapping reads as
// zeros, and loss() says where and why.
#ifdef _WIN32
std::unique_ptr<RouteFile> mapRouteFile(HANDLE file, std::size_t size);
#else
std::unique_ptr<RouteFile> mapRouteFile(int file, std::size_t size);
#endif

} // namespace kelvaro
