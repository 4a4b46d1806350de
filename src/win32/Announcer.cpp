/*
 * Raises a UI Automation notification through two functions looked up at run time, so the program
 * starts on systems that lack them. The constructor loads the library and finds both entry points;
 * announce gives up silently when either is null or the control yields no provider. The library
 * stays loaded for the object's life, as the function pointers point into it.
 */
#include "win32/Announcer.h"

#include "win32/WideText.h"

namespace kelvaro {

namespace {

// UI Automation's NotificationKind_ActionCompleted and
// NotificationProcessing_ImportantMostRecent: a newer outcome replaces one
// not yet spoken.
constexpr int actionCompleted = 2;
constexpr int importantMostRecent = 1;
constexpr wchar_t activity[] = L"Kelvaro.outcome";

template <typename Function> Function entryPoint(HMODULE module, const char* name)
{
    return module != nullptr ? reinterpret_cast<Function>(
               reinterpret_cast<void (*)()>(GetProcAddress(module, name)))
                             : nullptr;
}

} // namespace

// From the system's folder only, so no file beside the program stands in.
Announcer::Announcer()
    : automation_(LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
    , hostProvider_(entryPoint<HostProvider>(automation_, "UiaHostProviderFromHwnd"))
    , raiseNotification_(entryPoint<RaiseNotification>(automation_, "UiaRaiseNotificationEvent"))
{
}

Announcer::~Announcer()
{
    if (automation_ != nullptr) {
        FreeLibrary(automation_);
    }
}

void Announcer::announce(HWND control, const Text& text) const
{
    IUnknown* provider = nullptr;
    if (hostProvider_ == nullptr || raiseNotification_ == nullptr
        || FAILED(hostProvider_(control, &provider)) || provider == nullptr) {
        return;
    }
    // The length is given, so a null character inside the text does not cut it short.
    BSTR spoken = SysAllocStringLen(wide(text), static_cast<UINT>(text.size()));
    BSTR activityId = SysAllocString(activity);
    if (spoken != nullptr && activityId != nullptr) {
        raiseNotification_(provider, actionCompleted, importantMostRecent, spoken, activityId);
    }
    // SysFreeString accepts null, so when one allocation failed the other string is still freed.
    SysFreeString(spoken);
    SysFreeString(activityId);
    provider->Release();
}

} // namespace kelvaro
