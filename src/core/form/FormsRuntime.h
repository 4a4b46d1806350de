#pragma once

#include "core/form/Control.h"
#include "core/form/ProblemText.h"
#include "core/routes/ListEntry.h"
#include "core/text/Text.h"

#include <filesystem>
#include <optional>

namespace kelvaro {

// Twips in a pixel at 96 dots per inch, which a logical pixel of either
// toolkit stands for.
inline constexpr int twipsPerPixel = 15;

// A size in twips.
struct TwipSize {
    float width = 0;
    float height = 0;
};

// A rectangle in twips, in screen coordinates.
struct TwipRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// The services below are each implemented where what they serve lives.
// Every service but pumpEvents and endProgram may fail by throwing
// RuntimeError.

// The code fields of the two airports, and the header above the route list
// that shows the codes searched for.
class CodeFields {
public:
    virtual ~CodeFields() = default;

    virtual Text codeText(Airport airport) = 0;
    virtual void setCodeText(Airport airport, const Text& text) = 0;
    virtual void setRouteHeader(const Text& text) = 0;
};

class RouteList {
public:
    virtual ~RouteList() = default;

    virtual void clearRoutes() = 0;
    virtual void appendRoute(ListEntry entry) = 0;
    virtual int routeCount() = 0;
    // The selected route's entry, at the same cost at any list length;
    // nothing while none is selected.
    virtual std::optional<ListEntry> selectedRoute() = 0;
    // What the list holds after a query, for assistive technology to tell;
    // nothing on the screen changes.
    virtual void describeRoutes(const Text& description) = 0;
};

// The hint: a problem shows in its place until clearProblem restores it.
class Hint {
public:
    virtual ~Hint() = default;

    virtual void showProblem(const Problem& problem) = 0;
    virtual void clearProblem() = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // The clipboard then holds the text alone.
    virtual void copyToClipboard(const Text& text) = 0;
};

// Where the window stands on the screen.
class WindowPlacement {
public:
    virtual ~WindowPlacement() = default;

    virtual TwipSize screenSize() = 0;
    // The part of the screen that windows may take: the screen without its
    // panels and task bars.
    virtual TwipRect workArea() = 0;
    // The window's outer size, frame and title bar included.
    virtual TwipSize windowSize() = 0;
    // Puts the window's outer top left corner at left, top of the screen.
    virtual void moveWindow(float left, float top) = 0;
};

// What the program as a whole gives the window's procedures.
class Program {
public:
    virtual ~Program() = default;

    // The route file that a query reads, its path as the system gives it:
    // routes.txt in the program's folder, or on Linux a file of the user's own.
    virtual std::filesystem::path routeFilePath() = 0;
    // Handles every pending window event, each to its end, then returns.
    virtual void pumpEvents() = 0;
    // Closes the window and ends the program with exit code 0 once control
    // is back in the runtime's main loop; the window's procedures stop first.
    virtual void endProgram() = 0;
    // Every letter to its capital form, as the platform's text conversion gives
    // it, one character for one: the text keeps its length.
    virtual Text upperCase(const Text& text) = 0;
};

// The services through which the window's procedures reach the controls, the
// clipboard, the screen and the program.
struct FormsRuntime {
    CodeFields& codeFields;
    RouteList& routeList;
    Hint& hint;
    Clipboard& clipboard;
    WindowPlacement& placement;
    Program& program;
};

} // namespace kelvaro
