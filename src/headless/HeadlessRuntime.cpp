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
        return originField_;
    case Control::DestinationField:
        return destinationField_;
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
    routeHeader_ = text;
}

void HeadlessRuntime::clearList(Control list)
{
    requireList(list);
    std::vector<Text>().swap(entries_);
    std::vector<std::uint8_t>().swap(routeTextAt_);
    selected_ = -1;
}

void HeadlessRuntime::appendListItem(Control list, ListEntry entry)
{
    requireList(list);
    entries_.push_back(std::move(entry.text));
    routeTextAt_.push_back(static_cast<std::uint8_t>(entry.routeTextAt));
}

std::int32_t HeadlessRuntime::listCount(Control list)
{
    requireList(list);
    return static_cast<std::int32_t>(entries_.size());
}

std::optional<std::int32_t> HeadlessRuntime::selectedListItem(Control list)
{
    requireList(list);
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= entries_.size()) {
        return std::nullopt;
    }
    return selected_;
}

ListEntry HeadlessRuntime::listItem(Control list, std::int32_t index)
{
    requireList(list);
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) {
        throw RuntimeError(u"Invalid list index");
    }
    const auto at = static_cast<std::size_t>(index);
    return { entries_[at], routeTextAt_[at] };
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

void HeadlessRuntime::showProblem(const Problem& problem)
{
    problem_ = wording(problem);
}

void HeadlessRuntime::clearProblem()
{
    problem_.clear();
}

} // namespace kelvaro
