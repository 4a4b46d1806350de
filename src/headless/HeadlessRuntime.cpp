/*
 * Gathers the in-memory fields, route list, hint and window under one observer and supplies the
 * program and clipboard services itself. Each service reports its call first, then acts in memory
 * or through the core's helpers.
 */
#include "headless/HeadlessRuntime.h"

#include "core/routes/RouteFilePath.h"
#include "core/text/UpperCase.h"

namespace kelvaro {

HeadlessRuntime::HeadlessRuntime(std::filesystem::path programDirectory, ServiceObserver* observer)
    : observer_(observer)
    , programDirectory_(std::move(programDirectory))
    , fields_(observer)
    , routeList_(observer)
    , hint_(observer)
    , window_(observer)
{
}

std::filesystem::path HeadlessRuntime::routeFilePath()
{
    tell(observer_, "routeFilePath");
    return routeFileIn(programDirectory_);
}

void HeadlessRuntime::pumpEvents()
{
    tell(observer_, "pumpEvents");
}

// No main loop to return to: the program's end is only noted.
void HeadlessRuntime::endProgram()
{
    tell(observer_, "endProgram");
    programEnded_ = true;
}

Text HeadlessRuntime::upperCase(const Text& text)
{
    tell(observer_, "upperCase", text);
    // Qualified to reach the free function: the bare name would find this method and recurse
    // without end.
    return kelvaro::upperCase(text);
}

void HeadlessRuntime::copyToClipboard(const Text& text)
{
    tell(observer_, "copyToClipboard", text);
    clipboard_ = text;
}

void HeadlessRuntime::putOnClipboard(Text text)
{
    // Fills the clipboard without telling the observer, unlike copyToClipboard.
    clipboard_ = std::move(text);
}

} // namespace kelvaro
