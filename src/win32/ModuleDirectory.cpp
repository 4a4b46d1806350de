#include "win32/ModuleDirectory.h"

#include "win32/SystemError.h"
#include "win32/WideText.h"

#include <windows.h>

namespace kelvaro {

namespace {

// The buffer grows until the whole path fits: paths may be longer than MAX_PATH.
Text modulePath()
{
    Text path(MAX_PATH, u'\0');
    while (true) {
        const DWORD size = static_cast<DWORD>(path.size());
        const DWORD length = GetModuleFileNameW(nullptr, wide(path), size);
        if (length == 0) {
            throw systemError(u"Cannot find the program's file");
        }
        if (length < size) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

Text moduleDirectory()
{
    Text path = modulePath();
    const std::size_t separator = path.find_last_of(u"\\/");
    path.resize(separator == Text::npos ? 0 : separator);
    return path;
}

} // namespace kelvaro
