#include "ui/Form1.h"
#include "ui/RuntimeError.h"

namespace kelvaro {

void Form1::Command1_Click()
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

void Form1::runQuery()
{
    try {
        runtime_.clearProblem();
        // 1.
        runtime_.clearList(Control::List1);
        // 2.
        runtime_.setFieldText(
            Control::Text3, runtime_.upperCase(runtime_.fieldText(Control::Text3)));
        // 3.
        pump();
        // 4.
        runtime_.setFieldText(
            Control::Text4, runtime_.upperCase(runtime_.fieldText(Control::Text4)));
        // 5.
        pump();
        // 6. Both fields are read anew, origin first: a pump may have changed them.
        const Text origin = runtime_.fieldText(Control::Text3);
        const Text destination = runtime_.fieldText(Control::Text4);
        runtime_.setLabelCaption(Control::Label3, origin + u" - " + destination);
        // 7.
        search();
    } catch (const QueryStopped&) {
    } catch (const RuntimeError& error) {
        showFailure(error);
    }
}

} // namespace kelvaro
