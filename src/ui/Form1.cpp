#include "ui/Form1.h"

#include "ui/RuntimeError.h"

namespace kelvaro {

Form1::Form1(FormsRuntime& runtime, Clock clock)
    : runtime_(runtime)
    , clock_(std::move(clock))
{
}

void Form1::Form_Load()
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
        showFailure(error);
    }
}

void Form1::Command2_Click()
{
    ending_ = true;
    runtime_.endProgram();
}

void Form1::windowClosing()
{
    ending_ = true;
}

void Form1::Text3_DblClick()
{
    emptyField(Control::Text3);
}

void Form1::Text4_DblClick()
{
    emptyField(Control::Text4);
}

void Form1::emptyField(Control field)
{
    try {
        runtime_.setFieldText(field, Text {});
    } catch (const RuntimeError& error) {
        showFailure(error);
    }
}

void Form1::pump()
{
    runtime_.pumpEvents();
    if (ending_ || newQueryRequested_) {
        throw QueryStopped {};
    }
}

void Form1::showFailure(const RuntimeError& error)
{
    // When even the problem cannot be shown, nothing is left to tell the user with.
    try {
        runtime_.showProblem(error.message());
    } catch (const RuntimeError&) {
    }
}

} // namespace kelvaro
