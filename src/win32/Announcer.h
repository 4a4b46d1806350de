#pragma once

#include "core/text/Text.h"

#include <windows.h>

#include <oleauto.h>
#include <unknwn.h>

namespace kelvaro {

// Tells a screen reader a text at once, wherever the focus is, as a UI
// Automation notification from a control. The system has those from
// Windows 10 1709 on; elsewhere (Wine 8 too) nothing is told and nothing
// fails.
class Announcer {
public:
    Announcer();
    ~Announcer();
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    void announce(HWND control, const Text& text) const;

private:
    using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
    using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);

    HMODULE automation_;
    HostProvider hostProvider_ = nullptr;
    RaiseNotification raiseNotification_ = nullptr;
};

} // namespace kelvaro
