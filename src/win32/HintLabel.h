#pragma once

#include "core/form/FormsRuntime.h"
#include "core/form/ProblemText.h"

#include <windows.h>

#include <commctrl.h>

namespace kelvaro {

class AccessibleAnnotations;

// The hint's place: the hint, or a problem in the problem colour, shortened
// to fit with the whole problem as its tooltip, and told to a screen reader
// at once wherever the focus is.
class HintLabel final : public Hint {
public:
    HintLabel(HWND label, AccessibleAnnotations& annotations);

    bool showsProblem() const
    {
        return problemShown_;
    }

    void showProblem(const Problem& problem) override;
    // Shows the hint again.
    void clearProblem() override;
    // The tooltip covers the label again, at most maxWidth pixels wide:
    // after the label moved or the window's dots per inch changed.
    void placeTip(int maxWidth);

private:
    TTTOOLINFOW tool() const;
    void setTipText(const Text& text);
    // The problem shortened to fit the label, as the label draws it.
    Text problemThatFits(const Problem& problem) const;

    HWND label_;
    HWND window_;
    HWND tip_;
    bool liveRegion_;
    bool problemShown_ = false;
};

} // namespace kelvaro
