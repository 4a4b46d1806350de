#pragma once

#include "ui/FormsRuntime.h"

#include <chrono>
#include <functional>

namespace kelvaro {

class RuntimeError;

// The window object: its event procedures and the search. All state between
// events lives in the controls, behind the runtime; Form1 itself only keeps
// track of a running query and of the program's end.
class Form1 {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit Form1(FormsRuntime& runtime, Clock clock = std::chrono::steady_clock::now);

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void List1_Click();
    void Text3_DblClick();
    void Text4_DblClick();

    // The window is closing from its title bar: a running query stops at its
    // next pump, and no procedure runs any more.
    void windowClosing();

private:
    struct QueryStopped { };

    void runQuery();
    void search();
    void pump();
    void emptyField(Control field);
    void showFailure(const RuntimeError& error);

    FormsRuntime& runtime_;
    Clock clock_;
    bool queryRunning_ = false;
    bool newQueryRequested_ = false;
    bool ending_ = false;
};

} // namespace kelvaro
