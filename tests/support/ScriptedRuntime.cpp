#include "support/ScriptedRuntime.h"

#include "core/form/WindowDefinition.h"
#include "core/text/RuntimeError.h"
#include "core/text/UpperCase.h"
#include "core/text/Utf8.h"

#include <sstream>

namespace kelvaro::testing {

namespace {

constexpr int always = 0;

std::string nameOf(Control control)
{
    return utf8(Text(definitionOf(control).name));
}

std::string withText(Control control, const Text& text)
{
    return nameOf(control) + "," + utf8(text);
}

// Six significant digits, enough to tell positions apart in the call list.
std::string number(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

std::string utf8(const Text& text)
{
    return toUtf8(text);
}

std::vector<std::string> utf8(const std::vector<Text>& texts)
{
    std::vector<std::string> converted;
    for (const Text& text : texts) {
        converted.push_back(utf8(text));
    }
    return converted;
}

ScriptedRuntime::ScriptedRuntime()
    : hint_(definitionOf(Control::HintLabel).startText)
{
}

ScriptedRuntime::ScriptedRuntime(std::string_view routeFileBytes)
    : ScriptedRuntime()
{
    routeFile_.write(routeFileBytes);
}

void ScriptedRuntime::record(std::string_view service, std::string arguments)
{
    calls_.push_back(std::string(service) + "(" + arguments + ")");
    const int call = ++callCounts_[std::string(service)];
    const auto failing = failingCalls_.find(service);
    if (failing != failingCalls_.end() && (failing->second == always || failing->second == call)) {
        throw RuntimeError(fromUtf8(service) + u" failed");
    }
}

Text& ScriptedRuntime::fieldOf(Control field)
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

const Text& ScriptedRuntime::field(Control field) const
{
    return const_cast<ScriptedRuntime*>(this)->fieldOf(field);
}

void ScriptedRuntime::requireList(Control list) const
{
    if (list != Control::RouteList) {
        throw RuntimeError(u"Not a list box");
    }
}

Text ScriptedRuntime::fieldText(Control field)
{
    record("fieldText", nameOf(field));
    return fieldOf(field);
}

void ScriptedRuntime::setFieldText(Control field, const Text& text)
{
    record("setFieldText", withText(field, text));
    fieldOf(field) = text;
}

void ScriptedRuntime::setLabelCaption(Control label, const Text& text)
{
    record("setLabelCaption", withText(label, text));
    if (label != Control::RouteHeader) {
        throw RuntimeError(u"Not a caption the procedures set");
    }
    header_ = text;
}

void ScriptedRuntime::clearList(Control list)
{
    record("clearList", nameOf(list));
    requireList(list);
    entries_.clear();
    routeTextAt_.clear();
    selected_ = -1;
}

void ScriptedRuntime::appendListItem(Control list, ListEntry entry)
{
    record("appendListItem", withText(list, entry.text));
    requireList(list);
    entries_.push_back(std::move(entry.text));
    routeTextAt_.push_back(entry.routeTextAt);
}

std::int32_t ScriptedRuntime::listCount(Control list)
{
    record("listCount", nameOf(list));
    requireList(list);
    return static_cast<std::int32_t>(entries_.size());
}

std::optional<std::int32_t> ScriptedRuntime::selectedListItem(Control list)
{
    record("selectedListItem", nameOf(list));
    requireList(list);
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= entries_.size()) {
        return std::nullopt;
    }
    return selected_;
}

ListEntry ScriptedRuntime::listItem(Control list, std::int32_t index)
{
    record("listItem", nameOf(list) + "," + std::to_string(index));
    requireList(list);
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) {
        throw RuntimeError(u"Invalid list index");
    }
    const auto at = static_cast<std::size_t>(index);
    return { entries_[at], routeTextAt_[at] };
}

void ScriptedRuntime::describeList(Control list, const Text& description)
{
    record("describeList", nameOf(list) + "," + utf8(description));
    requireList(list);
    listDescription_ = description;
}

void ScriptedRuntime::clearClipboard()
{
    record("clearClipboard");
    clipboard_.clear();
}

void ScriptedRuntime::setClipboardText(const Text& text)
{
    record("setClipboardText", utf8(text));
    clipboard_ = text;
}

float ScriptedRuntime::screenWidth()
{
    record("screenWidth");
    return screenWidth_;
}

float ScriptedRuntime::screenHeight()
{
    record("screenHeight");
    return screenHeight_;
}

float ScriptedRuntime::windowWidth()
{
    record("windowWidth");
    return windowWidth_;
}

float ScriptedRuntime::windowHeight()
{
    record("windowHeight");
    return windowHeight_;
}

void ScriptedRuntime::setWindowLeft(float left)
{
    record("setWindowLeft", number(left));
    windowLeft_ = left;
}

void ScriptedRuntime::setWindowTop(float top)
{
    record("setWindowTop", number(top));
    windowTop_ = top;
}

Text ScriptedRuntime::programDirectory()
{
    record("programDirectory");
    return routeFile_.directoryText();
}

void ScriptedRuntime::pumpEvents()
{
    calls_.push_back("pumpEvents()");
    const auto [first, last] = actions_.equal_range(++pumpCount_);
    for (auto action = first; action != last; ++action) {
        action->second();
    }
}

void ScriptedRuntime::endProgram()
{
    calls_.push_back("endProgram()");
    programEnded_ = true;
}

Text ScriptedRuntime::upperCase(const Text& text)
{
    record("upperCase", utf8(text));
    return kelvaro::upperCase(text);
}

void ScriptedRuntime::showProblem(const Problem& problem)
{
    hint_ = wording(problem);
    record("showProblem", utf8(hint_));
}

void ScriptedRuntime::clearProblem()
{
    record("clearProblem");
    hint_ = definitionOf(Control::HintLabel).startText;
}

void ScriptedRuntime::type(Control field, Text text)
{
    fieldOf(field) = std::move(text);
}

void ScriptedRuntime::select(std::int32_t index)
{
    selected_ = index;
}

void ScriptedRuntime::setEntries(const std::vector<ListEntry>& entries)
{
    entries_.clear();
    routeTextAt_.clear();
    for (const ListEntry& entry : entries) {
        entries_.push_back(entry.text);
        routeTextAt_.push_back(entry.routeTextAt);
    }
    selected_ = -1;
}

void ScriptedRuntime::putOnClipboard(Text text)
{
    clipboard_ = std::move(text);
}

void ScriptedRuntime::setScreenSize(float width, float height)
{
    screenWidth_ = width;
    screenHeight_ = height;
}

void ScriptedRuntime::setWindowSize(float width, float height)
{
    windowWidth_ = width;
    windowHeight_ = height;
}

void ScriptedRuntime::atPump(int pump, std::function<void()> action)
{
    actions_.emplace(pump, std::move(action));
}

void ScriptedRuntime::failOn(std::string_view service, int call)
{
    failingCalls_.insert_or_assign(std::string(service), call);
}

void ScriptedRuntime::failAlways(std::string_view service)
{
    failOn(service, always);
}

std::vector<std::string> ScriptedRuntime::callsTo(std::string_view service) const
{
    std::vector<std::string> matching;
    for (const auto& call : calls_) {
        if (call.starts_with(service) && call.size() > service.size()
            && call[service.size()] == '(') {
            matching.push_back(call);
        }
    }
    return matching;
}

Clock pumpAfterEveryMatch()
{
    return steppingClock(std::chrono::milliseconds(5));
}

Clock steppingClock(std::chrono::milliseconds step)
{
    return [step, now = std::chrono::steady_clock::time_point {}]() mutable { return now += step; };
}

} // namespace kelvaro::testing
