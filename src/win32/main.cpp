/*
 * Builds the runtime before the form, which uses its services and is therefore destroyed first,
 * then runs the window.
 */
#include "core/form/MainForm.h"
#include "win32/ModuleDirectory.h"
#include "win32/Win32Runtime.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    kelvaro::Win32Runtime runtime(instance, kelvaro::moduleDirectory());
    kelvaro::MainForm form(runtime.services());
    runtime.start(form, showCommand);
    return runtime.window().run();
}
