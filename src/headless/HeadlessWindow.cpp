/*
 * Answers placement questions from sizes held in memory and records where the window was moved.
 * The services report first; the setters stay silent.
 */
#include "headless/HeadlessWindow.h"

namespace kelvaro {

HeadlessWindow::HeadlessWindow(ServiceObserver* observer)
    : observer_(observer)
{
}

TwipSize HeadlessWindow::screenSize()
{
    tell(observer_, "screenSize");
    return screen_;
}

TwipRect HeadlessWindow::workArea()
{
    tell(observer_, "workArea");
    // Worked out at each call, so while no area is set a later setScreenSize changes the answer
    // too.
    return workArea_.value_or(TwipRect { 0, 0, screen_.width, screen_.height });
}

TwipSize HeadlessWindow::windowSize()
{
    tell(observer_, "windowSize");
    return window_;
}

void HeadlessWindow::moveWindow(float left, float top)
{
    tell(observer_, "moveWindow", left, top);
    left_ = left;
    top_ = top;
}

void HeadlessWindow::setScreenSize(TwipSize size)
{
    screen_ = size;
}

void HeadlessWindow::setWorkArea(TwipRect area)
{
    workArea_ = area;
}

void HeadlessWindow::setWindowSize(TwipSize size)
{
    window_ = size;
}

} // namespace kelvaro
