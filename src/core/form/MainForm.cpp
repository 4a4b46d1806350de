#include "core/form/MainForm.h"

#include "core/text/RuntimeError.h"

namespace kelvaro {

MainForm::MainForm(FormsRuntime& runtime, Clock clock, RouteFileOpener openRouteFile)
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
        float horizontal = runtime_.screenWidth() / 15;
        float vertical = runtime_.screenHeight() / 15;
        const float width = runtime_.windowWidth() / 15;
        const float height = runtime_.windowHeight() / 15;
        horizontal = ((horizontal - width) / 2) * 15;
        vertical = ((vertical - height) / 2) * 15;
        runtime_.setWindowLeft(horizontal);
        runtime_.setWindowTop(vertical);
    } catch (const RuntimeError& error) {
        showFailure({ {}, error.message() });
    }
}

void MainForm::endProgram()
{
    ending_ = true;
    runtime_.endProgram();
}

void MainForm::windowClosing()
{
    ending_ = true;
}

void MainForm::emptyField(Control field)
{
    try {
        runtime_.setFieldText(field, Text {});
    } catch (const RuntimeError& error) {
        showFailure({ {}, error.message() });
    }
}

void MainForm::pump()
{
    runtime_.pumpEvents();
    if (ending_ || newQueryRequested_) {
        throw QueryStopped {};
    }
}

void MainForm::showFailure(const Problem& problem)
{
    // When even the problem cannot be shown, nothing is left to tell the user with.
    try {
        runtime_.showProblem(problem);
    } catch (const RuntimeError&) {
    }
}

} // namespace kelvaro
