#pragma once

#include "core/form/FormsRuntime.h"
#include "win32/Clipboard.h"
#include "win32/MainWindow.h"

namespace kelvaro {

class MainForm;

// The forms runtime on the Win32 API: MainForm's services on the real window,
// each served by the control it is for; the program's own here.
class Win32Runtime final : public Program {
public:
    Win32Runtime(HINSTANCE instance, Text programDirectory);

    FormsRuntime services();
    // Opens the window with form's procedures behind its events.
    void start(MainForm& form, int showCommand);

    MainWindow& window()
    {
        return window_;
    }

    std::filesystem::path routeFilePath() override;
    void pumpEvents() override;
    void endProgram() override;
    Text upperCase(const Text& text) override;

private:
    Text programDirectory_;
    MainWindow window_;
    SystemClipboard clipboard_;
};

} // namespace kelvaro
