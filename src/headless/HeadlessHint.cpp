/*
 * Holds one text that is either the hint label's start text or a problem's wording, with a flag
 * telling which; each change is reported to the observer first.
 */
#include "headless/HeadlessHint.h"

#include "core/form/WindowDefinition.h"

namespace kelvaro {

HeadlessHint::HeadlessHint(ServiceObserver* observer)
    : observer_(observer)
    , text_(definitionOf(Control::HintLabel).startText)
{
}

void HeadlessHint::showProblem(const Problem& problem)
{
    const Text shown = wording(problem);
    tell(observer_, "showProblem", shown);
    text_ = shown;
    problemShown_ = true;
}

void HeadlessHint::clearProblem()
{
    tell(observer_, "clearProblem");
    text_ = definitionOf(Control::HintLabel).startText;
    problemShown_ = false;
}

} // namespace kelvaro
