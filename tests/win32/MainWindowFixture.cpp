/*
 * Builds a real window over a temporary folder for each test and offers the means to work it:
 * setting fields, posting clicks and keys, pumping messages and reading back controls and
 * clipboard. The test's thread is also the window's, so posted input waits until processPending
 * hands it on, and processUntil repeats that until a condition holds. The form is built on the
 * runtime's services, so it is made after the runtime and destroyed before it.
 */
#include "MainWindowFixture.h"

#include "win32/RouteListBox.h"
#include "win32/WideText.h"

#include <cstring>
#include <fstream>

namespace kelvaro {

void MainWindowFixture::SetUp()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep runs side by side out of each other's folders.
    directory_ = std::filesystem::temp_directory_path()
        / (L"J\u00fcrgen-" + std::to_wstring(GetCurrentProcessId()) + L"-"
            + std::filesystem::path(test->name()).wstring());
    std::filesystem::create_directories(directory_);
    writeRoutes(sampleRoutes);
    runtime_ = std::make_unique<Win32Runtime>(GetModuleHandleW(nullptr), directory_.u16string());
    form_ = std::make_unique<MainForm>(runtime_->services());
    runtime_->start(*form_, SW_SHOWNORMAL);
    processPending();
    // A quit an earlier test in this process left behind is not this one's.
    quitPosted_ = false;
}

void MainWindowFixture::TearDown()
{
    form_.reset();
    runtime_.reset();
    // A folder that can't be removed is left behind rather than failing the test.
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

void MainWindowFixture::writeRoutes(const std::string& content)
{
    // Binary mode keeps "\r\n" as given; text mode would write it as "\r\r\n".
    std::ofstream file(routesPath(), std::ios::binary | std::ios::trunc);
    file << content;
}

Text MainWindowFixture::textOf(HWND window) const
{
    Text text(static_cast<std::size_t>(GetWindowTextLengthW(window)), u'\0');
    // The count includes the terminating null: four characters need 5, and the null lands on the
    // string's own terminator.
    GetWindowTextW(window, wide(text), static_cast<int>(text.size()) + 1);
    return text;
}

COLORREF MainWindowFixture::labelTextColour(Control label) const
{
    HWND control = handleOf(label);
    HDC context = GetDC(control);
    // The window answers by setting the colour on the device context, where it is then read back.
    SendMessageW(window().handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
        reinterpret_cast<LPARAM>(control));
    const COLORREF colour = GetTextColor(context);
    ReleaseDC(control, context);
    return colour;
}

void MainWindowFixture::typeInto(Control field, const Text& text)
{
    SetWindowTextW(handleOf(field), wide(text));
}

bool MainWindowFixture::processUntil(
    const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // Messages are handled before the condition is tested, so it is tried at least once, even
        // with no time left.
        processPending();
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // New messages end this wait early; the 10 ms limit lets changes that bring no message be
        // noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void MainWindowFixture::processPending()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // A quit is only noted, so the messages behind it are still handled.
            quitPosted_ = true;
        } else {
            window().processMessage(message);
        }
    }
}

int MainWindowFixture::listCount() const
{
    return static_cast<int>(SendMessageW(handleOf(Control::RouteList), LB_GETCOUNT, 0, 0));
}

Text MainWindowFixture::listEntry(int index) const
{
    return runtime_->window().routeList().entry(static_cast<std::size_t>(index)).text;
}

void MainWindowFixture::query(const Text& origin, const Text& destination, int expectedEntries)
{
    typeInto(Control::OriginField, origin);
    typeInto(Control::DestinationField, destination);
    click(Control::GetRouteButton);
    // The posted click is handled before the first count, so rows from an earlier query don't pass
    // unchallenged.
    ASSERT_TRUE(processUntil([&] { return listCount() == expectedEntries; }));
}

void MainWindowFixture::click(Control button)
{
    PostMessageW(handleOf(button), BM_CLICK, 0, 0);
}

void pressKey(HWND window, WPARAM key)
{
    PostMessageW(window, WM_KEYDOWN, key, 1);
    // Bits 30 and 31 say that the key was down and is now let go; the low 1 is the repeat count.
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

Text clipboardText()
{
    Text text;
    // A clipboard held elsewhere reads as empty, so callers that wait simply ask again.
    if (!OpenClipboard(nullptr)) {
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = reinterpret_cast<const char16_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void putOnClipboard(const Text& text)
{
    // EmptyClipboard makes the window that opened the clipboard its owner; without one,
    // SetClipboardData would fail.
    HWND owner = CreateWindowExW(
        0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    // The null is counted: "before" takes 14 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    OpenClipboard(owner);
    EmptyClipboard();
    // Once this succeeds the memory belongs to the system, so it isn't freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    DestroyWindow(owner);
}

} // namespace kelvaro
