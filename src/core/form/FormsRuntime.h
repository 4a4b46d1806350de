#pragma once

#include "core/form/Control.h"
#include "core/form/ProblemText.h"
#include "core/routes/ListEntry.h"
#include "core/text/Text.h"

#include <cstdint>
#include <optional>

namespace kelvaro {

// The services through which the window's procedures reach the controls, the
// clipboard and the screen. Every service but pumpEvents and endProgram may
// fail by throwing RuntimeError; a service given a control of the wrong kind
// fails too. Sizes and positions are in twips.
class FormsRuntime {
public:
    virtual ~FormsRuntime() = default;

    virtual Text fieldText(Control field) = 0;
    virtual void setFieldText(Control field, const Text& text) = 0;
    virtual void setLabelCaption(Control label, const Text& text) = 0;

    virtual void clearList(Control list) = 0;
    virtual void appendListItem(Control list, ListEntry entry) = 0;
    virtual std::int32_t listCount(Control list) = 0;
    // The index of the selected item, at the same cost at any list length;
    // nothing while none is selected.
    virtual std::optional<std::int32_t> selectedListItem(Control list) = 0;
    virtual ListEntry listItem(Control list, std::int32_t index) = 0;
    // What the list holds after a query, for assistive technology to tell;
    // nothing on the screen changes.
    virtual void describeList(Control list, const Text& description) = 0;

    virtual void clearClipboard() = 0;
    virtual void setClipboardText(const Text& text) = 0;

    virtual float screenWidth() = 0;
    virtual float screenHeight() = 0;
    // The window's outer size, frame and title bar included.
    virtual float windowWidth() = 0;
    virtual float windowHeight() = 0;
    virtual void setWindowLeft(float left) = 0;
    virtual void setWindowTop(float top) = 0;

    // The directory of the program's file, without a trailing separator.
    virtual Text programDirectory() = 0;

    // Handles every pending window event, each to its end, then returns.
    virtual void pumpEvents() = 0;
    // Closes the window and ends the program with exit code 0 once control
    // is back in the runtime's main loop; the window's procedures stop first.
    virtual void endProgram() = 0;

    // Every letter to its capital form, as the platform's text conversion gives
    // it, one character for one: the text keeps its length.
    virtual Text upperCase(const Text& text) = 0;

    // Shows a problem in the hint's place until clearProblem restores the hint.
    virtual void showProblem(const Problem& problem) = 0;
    virtual void clearProblem() = 0;
};

} // namespace kelvaro
