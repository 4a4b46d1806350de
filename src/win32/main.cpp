#include "win32/MainWindow.h"
#include "win32/ModuleDirectory.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    kelvaro::MainWindow window(instance, kelvaro::moduleDirectory());
    window.open(showCommand);
    return window.run();
}
