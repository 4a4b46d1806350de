#include "core/form/ListOutcome.h"
#include "core/form/MainForm.h"
#include "core/text/RuntimeError.h"

namespace kelvaro {

void MainForm::getRoute()
{
    if (ending_) {
        return;
    }
    // The newest click wins: a click handled at one of the running query's
    // pumps stops that query there, and the new one then starts afresh.
    if (queryRunning_) {
        newQueryRequested_ = true;
        return;
    }
    queryRunning_ = true;
    do {
        newQueryRequested_ = false;
        runQuery();
    } while (newQueryRequested_ && !ending_);
    queryRunning_ = false;
}

void MainForm::runQuery()
{
    std::optional<Problem> problem;
    try {
        runtime_.clearProblem();
        runtime_.clearList(Control::RouteList);
        // The codes are searched for in capitals; what is typed at a pump
        // after its field was upper-cased is searched for as it stands.
        upperCaseField(Control::OriginField);
        pump();
        upperCaseField(Control::DestinationField);
        pump();
        // Both fields are read anew, origin first: a pump may have changed them.
        const Text origin = runtime_.fieldText(Control::OriginField);
        const Text destination = runtime_.fieldText(Control::DestinationField);
        runtime_.setLabelCaption(Control::RouteHeader, origin + u" - " + destination);
        problem = search();
    } catch (const QueryStopped&) {
        // The query that stops this one, or the program's end, has the last word.
        return;
    } catch (const RuntimeError& error) {
        problem = Problem { {}, error.message() };
    }
    if (problem) {
        showFailure(*problem);
    }
    describeOutcome(problem);
}

void MainForm::describeOutcome(const std::optional<Problem>& problem)
{
    // The list's content is told as it stands: a list that could not be
    // cleared still holds the earlier query's routes.
    try {
        runtime_.describeList(Control::RouteList,
            listOutcome(
                runtime_.listCount(Control::RouteList), problem ? wording(*problem) : Text {}));
    } catch (const RuntimeError&) {
    }
}

void MainForm::upperCaseField(Control field)
{
    runtime_.setFieldText(field, runtime_.upperCase(runtime_.fieldText(field)));
}

} // namespace kelvaro
