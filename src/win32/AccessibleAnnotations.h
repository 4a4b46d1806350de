#pragma once

#include <windows.h>

#include <oleacc.h>

#include <vector>

namespace kelvaro {

// MSAA properties given to controls through the system's annotation service,
// for screen readers to read. Where the service is missing (Wine has none),
// nothing is set and nothing fails.
class AccessibleAnnotations {
public:
    AccessibleAnnotations();
    ~AccessibleAnnotations();
    AccessibleAnnotations(const AccessibleAnnotations&) = delete;
    AccessibleAnnotations& operator=(const AccessibleAnnotations&) = delete;

    // A label whose changes a screen reader tells at once, interrupting.
    // True when the label is one.
    bool makeAssertiveLiveRegion(HWND label);

private:
    void annotated(HWND control);

    bool comInitialised_ = false;
    IAccPropServices* services_ = nullptr;
    std::vector<HWND> annotatedControls_;
};

} // namespace kelvaro
