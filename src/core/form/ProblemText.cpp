/*
 * Words a Problem for display, with the path in front of the reason when there is one. To shorten
 * it, the path is split after each separator and rebuilt with one more middle part left out at
 * each try, until the caller's fits accepts the whole wording. The parts are views into the
 * problem's path, which must outlive them.
 */
#include "core/form/ProblemText.h"

#include "core/text/Decimal.h"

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
    // What follows the last separator, normally the file name; it is empty when the path ends in a
    // separator.
    parts.push_back(path.substr(start));
    return parts;
}

Text wordingWithPath(TextView path, const Text& reason)
{
    Text text(cannotRead);
    text += path;
    text += beforeReason;
    text += reason;
    return text;
}

} // namespace

Problem notEnoughMemory(long long listed)
{
    return { {}, u"Not enough memory to list every route: " + decimal(listed) + u" listed" };
}

Problem notEnoughMemoryToCopy()
{
    return { {}, u"Not enough memory to copy the route" };
}

Text wording(const Problem& problem)
{
    return problem.path.empty() ? problem.reason : wordingWithPath(problem.path, problem.reason);
}

Text shortenedToFit(const Problem& problem, const std::function<bool(const Text&)>& fits)
{
    Text shortened = wording(problem);
    if (problem.path.empty() || fits(shortened)) {
        return shortened;
    }
    const std::vector<TextView> parts = partsOf(problem.path);
    // The first part stays, and the last two: the folder and the file.
    for (std::size_t dropped = 1; dropped + 3 <= parts.size(); ++dropped) {
        // "/a/b/c/f.txt" splits into "/", "a/", "b/", "c/" and "f.txt"; the tries are
        // "/…/b/c/f.txt", then "/…/c/f.txt". With fewer than four parts there is nothing to drop,
        // and the full wording is returned.
        Text path(parts.front());
        path += leftOut;
        // The separator of the last part dropped, so a path keeps its own style.
        path += parts[dropped].back() == u'\\' ? u'\\' : u'/';
        for (std::size_t part = 1 + dropped; part < parts.size(); ++part) {
            path += parts[part];
        }
        shortened = wordingWithPath(path, problem.reason);
        if (fits(shortened)) {
            break;
        }
    }
    return shortened;
}

} // namespace kelvaro
