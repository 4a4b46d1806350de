/*
 * Marks labels as live regions through the MSAA annotation service and takes the marks off again
 * at the end. The constructor joins COM on the calling thread and asks for the service; while
 * services_ is null, requests return false. Each control annotated is remembered, as the
 * destructor must clear its property before it releases the service and leaves COM. Construction
 * and destruction belong on the same thread, since COM is entered and left per thread.
 */
#include "win32/AccessibleAnnotations.h"

#include <algorithm>

namespace kelvaro {

namespace {

// Defined here: mingw-w64's import libraries give these GUIDs as import
// thunks, not as the GUIDs themselves.
constexpr GUID accPropServicesClass { 0xb5f8350b, 0x0548, 0x48b1,
    { 0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7 } };
constexpr GUID accPropServicesInterface { 0x6e26e776, 0x04f0, 0x495d,
    { 0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69 } };
constexpr GUID liveSettingProperty { 0xc12bcd8e, 0x2a8e, 0x4950,
    { 0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb } };
constexpr LONG assertive = 2;

} // namespace

AccessibleAnnotations::AccessibleAnnotations()
{
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    comInitialised_ = SUCCEEDED(initialised);
    // RPC_E_CHANGED_MODE means the thread already uses COM in another mode: the service can still
    // be asked for, but no CoUninitialize is owed.
    if (!comInitialised_ && initialised != RPC_E_CHANGED_MODE) {
        return;
    }
    if (FAILED(CoCreateInstance(accPropServicesClass, nullptr, CLSCTX_INPROC_SERVER,
            accPropServicesInterface, reinterpret_cast<void**>(&services_)))) {
        services_ = nullptr;
    }
}

AccessibleAnnotations::~AccessibleAnnotations()
{
    if (services_ != nullptr) {
        MSAAPROPID properties[] = { liveSettingProperty };
        for (HWND control : annotatedControls_) {
            services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                properties, static_cast<int>(std::size(properties)));
        }
        services_->Release();
    }
    if (comInitialised_) {
        CoUninitialize();
    }
}

bool AccessibleAnnotations::makeAssertiveLiveRegion(HWND label)
{
    if (services_ == nullptr) {
        return false;
    }
    VARIANT setting {};
    setting.vt = VT_I4;
    setting.lVal = assertive;
    if (FAILED(services_->SetHwndProp(
            label, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, liveSettingProperty, setting))) {
        return false;
    }
    annotated(label);
    return true;
}

void AccessibleAnnotations::annotated(HWND control)
{
    // A label marked twice is listed once, so its property is cleared once.
    if (std::ranges::find(annotatedControls_, control) == annotatedControls_.end()) {
        annotatedControls_.push_back(control);
    }
}

} // namespace kelvaro
