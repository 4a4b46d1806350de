#include "core/form/MainForm.h"

#include "core/text/RuntimeError.h"

#include <new>

namespace kelvaro {

MainForm::MainForm(const FormsRuntime& runtime, Clock clock, RouteFileOpener openRouteFile)
    : runtime_(runtime)
    , clock_(std::move(clock))
    , openRouteFile_(std::move(openRouteFile))
{
}

void MainForm::centreWindow()
{
    try {
        // Single-precision throughout, nothing made whole: the window's
        // outer rectangle ends up centred on the screen.
        const TwipSize screen = runtime_.placement.screenSize();
        const TwipRect work = runtime_.placement.workArea();
        const TwipSize window = runtime_.placement.windowSize();
        constexpr auto perPixel = static_cast<float>(twipsPerPixel);
        float horizontal = screen.width / perPixel;
        float vertical = screen.height / perPixel;
        const float width = window.width / perPixel;
        const float height = window.height / perPixel;
        horizontal = ((horizontal - width) / 2) * perPixel;
        vertical = ((vertical - height) / 2) * perPixel;
        // Centred, a window larger than the work area would hang off it on
        // both sides, its title bar or its first field out of reach.
        if (window.width > work.width) {
            horizontal = work.left;
        }
        if (window.height > work.height) {
            vertical = work.top;
        }
        runtime_.placement.moveWindow(horizontal, vertical);
    } catch (const RuntimeError& error) {
        showFailure({ {}, error.message() });
    }
}

void MainForm::endProgram()
{
    ending_ = true;
    runtime_.program.endProgram();
}

void MainForm::windowClosing()
{
    ending_ = true;
}

void MainForm::emptyField(Airport airport)
{
    try {
        runtime_.codeFields.setCodeText(airport, Text {});
    } catch (const RuntimeError& error) {
        showFailure({ {}, error.message() });
    }
}

void MainForm::pump()
{
    runtime_.program.pumpEvents();
    if (ending_ || newQueryRequested_) {
        throw QueryStopped {};
    }
}

void MainForm::showFailure(const Problem& problem)
{
    // When even the problem cannot be shown, nothing is left to tell the user with.
    try {
        runtime_.hint.showProblem(problem);
    } catch (const RuntimeError&) {
    } catch (const std::bad_alloc&) {
    }
}

} // namespace kelvaro
