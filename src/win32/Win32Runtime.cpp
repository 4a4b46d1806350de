/*
 * Connects MainForm to the window, its controls and the clipboard. The services handed out refer
 * to this object and its members, so the runtime has to outlive the form built from them.
 */
#include "win32/Win32Runtime.h"

#include "core/routes/RouteFilePath.h"
#include "core/text/UpperCase.h"
#include "win32/HintLabel.h"
#include "win32/RouteListBox.h"

namespace kelvaro {

// Members are initialised in declaration order: window_ has to stay declared before clipboard_,
// which takes its handle.
Win32Runtime::Win32Runtime(HINSTANCE instance, Text programDirectory)
    : programDirectory_(std::move(programDirectory))
    , window_(instance)
    , clipboard_(window_.handle())
{
}

FormsRuntime Win32Runtime::services()
{
    return { window_, window_.routeList(), window_.hint(), clipboard_, window_, *this };
}

void Win32Runtime::start(MainForm& form, int showCommand)
{
    window_.open(form, showCommand);
}

std::filesystem::path Win32Runtime::routeFilePath()
{
    // Text is UTF-16, as Windows names files: copied unit for unit.
    return routeFileIn(std::wstring(programDirectory_.begin(), programDirectory_.end()));
}

void Win32Runtime::pumpEvents()
{
    window_.routeList().showPendingIfDue();
    window_.processPending();
}

void Win32Runtime::endProgram()
{
    window_.requestQuit();
}

Text Win32Runtime::upperCase(const Text& text)
{
    // Without the qualification the name would find this member, which would call itself without
    // end.
    return kelvaro::upperCase(text);
}

} // namespace kelvaro
