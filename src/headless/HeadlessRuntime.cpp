#include "headless/HeadlessRuntime.h"

#include "core/text/RuntimeError.h"
#include "core/text/UpperCase.h"

#include <cstdlib>

namespace kelvaro {

namespace {

void requireList(Control list)
{
    if (list != Control::RouteList) {
        throw RuntimeError(u"Not a list box");
    }
}

} // namespace

HeadlessRuntime::HeadlessRuntime(Text programDirectory)
    : programDirectory_(std::move(programDirectory))
{
}

Text& HeadlessRuntime::field(Control field)
{
    switch (field) {
    case Control::OriginField:
        return text3_;
    case Control::DestinationField:
        return text4_;
    default:
        throw RuntimeError(u"Not a text field");
    }
}

Text HeadlessRuntime::fieldText(Control field)
{
    return this->field(field);
}

void HeadlessRuntime::setFieldText(Control field, const Text& text)
{
    this->field(field) = text;
}

void HeadlessRuntime::setLabelCaption(Control label, const Text& text)
{
    if (label != Control::RouteHeader) {
        throw RuntimeError(u"Not a caption the procedures set");
    }
    label3_ = text;
}

void HeadlessRuntime::clearList(Control list)
{
    requireList(list);
    entries_.clear();
    selected_ = -1;
}

void HeadlessRuntime::appendListItem(Control list, Text text)
{
    requireList(list);
    entries_.push_back(std::move(text));
}

std::int32_t HeadlessRuntime::listCount(Control list)
{
    requireList(list);
    return static_cast<std::int32_t>(entries_.size());
}

std::int32_t HeadlessRuntime::isListItemSelected(Control list, std::int32_t index)
{
    requireList(list);
    return index == selected_ ? -1 : 0;
}

Text HeadlessRuntime::listItemText(Control list, std::int32_t index)
{
    requireList(list);
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) {
        throw RuntimeError(u"Invalid list index");
    }
    return entries_[static_cast<std::size_t>(index)];
}

void HeadlessRuntime::describeList(Control list, const Text& description)
{
    requireList(list);
    listDescription_ = description;
}

void HeadlessRuntime::clearClipboard()
{
    clipboard_.clear();
}

void HeadlessRuntime::setClipboardText(const Text& text)
{
    clipboard_ = text;
}

float HeadlessRuntime::screenWidth()
{
    return 0;
}

float HeadlessRuntime::screenHeight()
{
    return 0;
}

float HeadlessRuntime::windowWidth()
{
    return 0;
}

float HeadlessRuntime::windowHeight()
{
    return 0;
}

void HeadlessRuntime::setWindowLeft(float) { }

void HeadlessRuntime::setWindowTop(float) { }

Text HeadlessRuntime::programDirectory()
{
    return programDirectory_;
}

void HeadlessRuntime::pumpEvents() { }

void HeadlessRuntime::endProgram()
{
    std::exit(0);
}

Text HeadlessRuntime::upperCase(const Text& text)
{
    return kelvaro::upperCase(text);
}

void HeadlessRuntime::showProblem(const Text& text)
{
    problem_ = text;
}

void HeadlessRuntime::clearProblem()
{
    problem_.clear();
}

} // namespace kelvaro
