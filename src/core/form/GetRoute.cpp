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
        search();
    } catch (const QueryStopped&) {
    } catch (const RuntimeError& error) {
        showFailure(error);
    }
}

void MainForm::upperCaseField(Control field)
{
    runtime_.setFieldText(field, runtime_.upperCase(runtime_.fieldText(field)));
}

} // namespace kelvaro
