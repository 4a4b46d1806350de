#include "core/form/ListOutcome.h"
#include "core/form/MainForm.h"
#include "core/text/RuntimeError.h"

#include <new>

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
        runtime_.hint.clearProblem();
        runtime_.routeList.clearRoutes();
        // The codes are searched for in capitals; what is typed at a pump
        // after its field was upper-cased is searched for as it stands.
        upperCaseField(Airport::Origin);
        pump();
        upperCaseField(Airport::Destination);
        pump();
        // Both fields are read anew, origin first: a pump may have changed them.
        const Text origin = runtime_.codeFields.codeText(Airport::Origin);
        const Text destination = runtime_.codeFields.codeText(Airport::Destination);
        runtime_.codeFields.setRouteHeader(origin + u" - " + destination);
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
        runtime_.routeList.describeRoutes(
            listOutcome(runtime_.routeList.routeCount(), problem ? wording(*problem) : Text {}));
    } catch (const RuntimeError&) {
    } catch (const std::bad_alloc&) {
    }
}

void MainForm::upperCaseField(Airport airport)
{
    runtime_.codeFields.setCodeText(
        airport, runtime_.program.upperCase(runtime_.codeFields.codeText(airport)));
}

} // namespace kelvaro
