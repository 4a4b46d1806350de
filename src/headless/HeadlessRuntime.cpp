#include "headless/HeadlessRuntime.h"

#include "core/form/WindowDefinition.h"
#include "core/routes/RouteFilePath.h"
#include "core/text/RuntimeError.h"
#include "core/text/UpperCase.h"
#include "core/text/Utf8.h"

#include <sstream>
#include <string>

namespace kelvaro {

namespace {

std::string argumentText(const Text& text)
{
    return toUtf8(text);
}

std::string argumentText(Airport airport)
{
    return airport == Airport::Origin ? "origin" : "destination";
}

std::string argumentText(int number)
{
    return std::to_string(number);
}

// Six significant digits, enough to tell positions apart.
std::string argumentText(float number)
{
    std::ostringstream text;
    text << number;
    return text.str();
}

} // namespace

template <typename... Arguments>
void HeadlessRuntime::tell(std::string_view service, const Arguments&... arguments)
{
    if (observer_ == nullptr) {
        return;
    }
    std::string joined;
    bool first = true;
    [[maybe_unused]] const auto join = [&](const std::string& argument) {
        joined += first ? "" : ",";
        joined += argument;
        first = false;
    };
    (join(argumentText(arguments)), ...);
    observer_->calling(service, joined);
}

HeadlessRuntime::HeadlessRuntime(std::filesystem::path programDirectory, ServiceObserver* observer)
    : observer_(observer)
    , programDirectory_(std::move(programDirectory))
    , hint_(definitionOf(Control::HintLabel).startText)
{
}

Text HeadlessRuntime::codeText(Airport airport)
{
    tell("codeText", airport);
    return code(airport);
}

void HeadlessRuntime::setCodeText(Airport airport, const Text& text)
{
    tell("setCodeText", airport, text);
    type(airport, text);
}

void HeadlessRuntime::setRouteHeader(const Text& text)
{
    tell("setRouteHeader", text);
    routeHeader_ = text;
}

void HeadlessRuntime::clearRoutes()
{
    tell("clearRoutes");
    std::vector<Text>().swap(entries_);
    std::vector<std::uint8_t>().swap(routeTextAt_);
    selected_.reset();
}

void HeadlessRuntime::appendRoute(ListEntry entry)
{
    tell("appendRoute", entry.text);
    // Memory that runs out leaves the list as it was.
    routeTextAt_.push_back(static_cast<std::uint8_t>(entry.routeTextAt));
    try {
        entries_.push_back(std::move(entry.text));
    } catch (...) {
        routeTextAt_.pop_back();
        throw;
    }
}

int HeadlessRuntime::routeCount()
{
    tell("routeCount");
    return static_cast<int>(entries_.size());
}

std::optional<int> HeadlessRuntime::selectedRoute()
{
    tell("selectedRoute");
    return selected_;
}

ListEntry HeadlessRuntime::route(int index)
{
    tell("route", index);
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) {
        throw RuntimeError(u"No list entry at that index");
    }
    const auto at = static_cast<std::size_t>(index);
    return { entries_[at], routeTextAt_[at] };
}

void HeadlessRuntime::describeRoutes(const Text& description)
{
    tell("describeRoutes", description);
    listDescription_ = description;
}

void HeadlessRuntime::showProblem(const Problem& problem)
{
    const Text shown = wording(problem);
    tell("showProblem", shown);
    hint_ = shown;
    problemShown_ = true;
}

void HeadlessRuntime::clearProblem()
{
    tell("clearProblem");
    hint_ = definitionOf(Control::HintLabel).startText;
    problemShown_ = false;
}

void HeadlessRuntime::copyToClipboard(const Text& text)
{
    tell("copyToClipboard", text);
    clipboard_ = text;
}

TwipSize HeadlessRuntime::screenSize()
{
    tell("screenSize");
    return screen_;
}

TwipRect HeadlessRuntime::workArea()
{
    tell("workArea");
    return workArea_.value_or(TwipRect { 0, 0, screen_.width, screen_.height });
}

TwipSize HeadlessRuntime::windowSize()
{
    tell("windowSize");
    return window_;
}

void HeadlessRuntime::moveWindow(float left, float top)
{
    tell("moveWindow", left, top);
    windowLeft_ = left;
    windowTop_ = top;
}

std::filesystem::path HeadlessRuntime::routeFilePath()
{
    tell("routeFilePath");
    return routeFileIn(programDirectory_);
}

void HeadlessRuntime::pumpEvents()
{
    tell("pumpEvents");
}

// No main loop to return to: the program's end is only noted.
void HeadlessRuntime::endProgram()
{
    tell("endProgram");
    programEnded_ = true;
}

Text HeadlessRuntime::upperCase(const Text& text)
{
    tell("upperCase", text);
    return kelvaro::upperCase(text);
}

void HeadlessRuntime::type(Airport airport, Text text)
{
    (airport == Airport::Origin ? originCode_ : destinationCode_) = std::move(text);
}

const Text& HeadlessRuntime::code(Airport airport) const
{
    return airport == Airport::Origin ? originCode_ : destinationCode_;
}

// Only an entry the list holds can be selected; any other index selects none.
void HeadlessRuntime::select(int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < entries_.size()) {
        selected_ = index;
    } else {
        selected_.reset();
    }
}

void HeadlessRuntime::setEntries(const std::vector<ListEntry>& entries)
{
    entries_.clear();
    routeTextAt_.clear();
    for (const ListEntry& entry : entries) {
        entries_.push_back(entry.text);
        routeTextAt_.push_back(static_cast<std::uint8_t>(entry.routeTextAt));
    }
    selected_.reset();
}

std::vector<Text> HeadlessRuntime::takeEntries()
{
    routeTextAt_.clear();
    selected_.reset();
    return std::move(entries_);
}

void HeadlessRuntime::putOnClipboard(Text text)
{
    clipboard_ = std::move(text);
}

void HeadlessRuntime::setScreenSize(TwipSize size)
{
    screen_ = size;
}

void HeadlessRuntime::setWorkArea(TwipRect area)
{
    workArea_ = area;
}

void HeadlessRuntime::setWindowSize(TwipSize size)
{
    window_ = size;
}

} // namespace kelvaro
