/*
 * Turns the thread's last error into an exception object, which the caller has to throw itself.
 */
#include "win32/SystemError.h"

#include "core/routes/RouteFile.h"

#include <windows.h>

namespace kelvaro {

RuntimeError systemError(std::u16string_view what)
{
    return RuntimeError(Text { what } + u": " + systemReason(GetLastError()));
}

} // namespace kelvaro
