#include "core/form/ProblemText.h"

#include <vector>

namespace kelvaro {

namespace {

constexpr TextView cannotRead = u"Cannot read ";
constexpr TextView beforeReason = u": ";
constexpr TextView leftOut = u"\u2026";

bool isSeparator(char16_t unit)
{
    return unit == u'/' || unit == u'\\';
}

// The parts of a path, each with the separator that follows it.
std::vector<TextView> partsOf(TextView path)
{
    std::vector<TextView> parts;
    std::size_t start = 0;
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (isSeparator(path[at])) {
            parts.push_back(path.substr(start, at + 1 - start));
            start = at + 1;
        }
    }
    parts.push_back(path.substr(start));
    return parts;
}

} // namespace

Text shortenedToFit(const Text& problem, const std::function<bool(const Text&)>& fits)
{
    const std::size_t reasonAt = problem.rfind(beforeReason);
    if (!problem.starts_with(cannotRead) || reasonAt == Text::npos || reasonAt < cannotRead.size()
        || fits(problem)) {
        return problem;
    }
    const std::vector<TextView> parts
        = partsOf(TextView(problem).substr(cannotRead.size(), reasonAt - cannotRead.size()));
    const TextView reason = TextView(problem).substr(reasonAt);
    Text shortened = problem;
    // The first part stays, and the last two: the folder and the file.
    for (std::size_t dropped = 1; dropped + 3 <= parts.size(); ++dropped) {
        shortened = Text(cannotRead);
        shortened += parts.front();
        shortened += leftOut;
        shortened += parts[dropped].back() == u'\\' ? u'\\' : u'/';
        for (std::size_t part = 1 + dropped; part < parts.size(); ++part) {
            shortened += parts[part];
        }
        shortened += reason;
        if (fits(shortened)) {
            break;
        }
    }
    return shortened;
}

} // namespace kelvaro
