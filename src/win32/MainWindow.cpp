/*
 * Builds the main window from the window definition, runs its message loop and carries user
 * actions to the form. Messages pass through processMessage, which takes list keys and Tab before
 * normal dispatch; windowProcedure and handleMessage then turn notifications into calls of
 * runProcedure. The form works back through the text, size and position methods, which speak in
 * twips, and may pump messages itself with processPending. Both loops share quitRequested_, so a
 * quit seen in the inner one also ends the outer one. open must supply the form before any
 * procedure can run.
 */
#include "win32/MainWindow.h"

#include "core/form/MainForm.h"
#include "core/form/WindowDefinition.h"
#include "win32/AccessibleAnnotations.h"
#include "win32/ControlColours.h"
#include "win32/HintLabel.h"
#include "win32/Resources.h"
#include "win32/RouteListBox.h"
#include "win32/SystemError.h"
#include "win32/Twips.h"
#include "win32/WideText.h"
#include "win32/WindowText.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace kelvaro {

namespace {

constexpr wchar_t windowClassName[] = L"KelvaroMainWindow";
// Starting at 100 keeps control ids clear of IDOK (1) and IDCANCEL (2), which onCommand receives
// from the keyboard.
constexpr int firstControlId = 100;
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD windowExStyle = WS_EX_CONTROLPARENT;

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

// Every control is its own group, so arrow keys never move the focus; Tab
// does, in the table's tab order.
ControlClass classOf(const ControlDefinition& definition)
{
    constexpr DWORD common = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP;
    const bool centred = definition.alignment == TextAlignment::Centred;
    switch (definition.kind) {
    case ControlKind::ListBox:
        // LBS_NODATA works only with a fixed owner-drawn list: the box keeps a row count but no
        // row contents, and each visible row is asked for through WM_DRAWITEM.
        return { L"LISTBOX",
            common | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT
                | LBS_NODATA | LBS_OWNERDRAWFIXED,
            WS_EX_CLIENTEDGE };
    case ControlKind::PushButton:
        return { L"BUTTON", common | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER, 0 };
    case ControlKind::TextField:
        return { L"EDIT", common | WS_TABSTOP | ES_AUTOHSCROLL | (centred ? ES_CENTER : ES_LEFT),
            WS_EX_CLIENTEDGE };
    case ControlKind::Label:
        return { L"STATIC", common | SS_NOPREFIX | (centred ? SS_CENTER : SS_LEFT), 0 };
    }
    // Reached only by a kind without a case above; its null class name cannot create a window.
    return {};
}

int controlId(Control control)
{
    return firstControlId + static_cast<int>(control);
}

// The name a screen reader gives a field or the list, which MSAA cannot take
// from a visible caption.
std::optional<Text> screenReaderName(Control control)
{
    if (control == Control::RouteList) {
        return Text(routeListName);
    }
    for (const CaptionedField& named : captionedFields) {
        if (named.field == control) {
            return Text(definitionOf(named.caption).startText);
        }
    }
    return std::nullopt;
}

void registerWindowClass(HINSTANCE instance, WNDPROC procedure)
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_KELVARO));
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDI_KELVARO), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = windowClassName;
    RegisterClassExW(&windowClass);
}

HFONT createWindowFont(UINT dpi)
{
    const FontDefinition& definition = mainWindowDefinition.font;
    LOGFONTW logicalFont {};
    // A negative height asks for the character height without internal leading. For example, 10
    // points at 96 dpi is 13.33, giving -13, and at 144 dpi it gives -20.
    logicalFont.lfHeight = -static_cast<LONG>(std::lround(definition.pointSize * dpi / 72));
    logicalFont.lfWeight = definition.weight;
    logicalFont.lfCharSet = ANSI_CHARSET;
    // At most 31 characters are copied, so the zeroed structure still ends the name with a null.
    const std::size_t faceLength
        = std::min(definition.face.size(), std::size_t { LF_FACESIZE - 1 });
    std::copy_n(definition.face.data(), faceLength, logicalFont.lfFaceName);
    return CreateFontIndirectW(&logicalFont);
}

} // namespace

// Created hidden, its controls ready for the form's services.
MainWindow::MainWindow(HINSTANCE instance)
    : instance_(instance)
{
    // ICC_BAR_CLASSES brings in the tooltip class, which HintLabel needs.
    INITCOMMONCONTROLSEX commonControls { sizeof commonControls,
        ICC_STANDARD_CLASSES | ICC_BAR_CLASSES };
    InitCommonControlsEx(&commonControls);
    registerWindowClass(instance_, windowProcedure);
    const Text caption { mainWindowDefinition.caption };
    // Passing this as the creation parameter lets windowProcedure link the window to the object,
    // and set window_, before this call returns.
    window_
        = CreateWindowExW(windowExStyle, windowClassName, wide(caption), windowStyle, CW_USEDEFAULT,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance_, this);
    // The order matters from here: the list takes the colours and its control, the hint takes the
    // annotations and its label, and applyDpi uses both objects.
    colours_ = std::make_unique<ControlColours>(ControlColours::systemHighContrast());
    createControls();
    annotations_ = std::make_unique<AccessibleAnnotations>();
    routeList_ = std::make_unique<RouteListBox>(controlHandle(Control::RouteList), *colours_);
    hint_ = std::make_unique<HintLabel>(controlHandle(Control::HintLabel), *annotations_);
    applyDpi(GetDpiForWindow(window_));
}

// The list's and the hint's objects go before the annotations, which end
// the thread's use of COM, and before the window, whose messages they take.
MainWindow::~MainWindow()
{
    routeList_.reset();
    hint_.reset();
    annotations_.reset();
    // Null when WM_DESTROY has already been handled, so the window is not destroyed twice.
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
    // The controls using the font went with the window, so nothing still draws with it.
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
}

void MainWindow::open(MainForm& form, int showCommand)
{
    form_ = &form;
    // Centred while still hidden, so the window does not appear in one place and jump to another.
    form.centreWindow();
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(controlHandle(Control::OriginField));
}

// Created front to back: each new child goes behind the ones before it.
void MainWindow::createControls()
{
    for (const ControlDefinition& definition : mainWindowDefinition.controls) {
        const ControlClass kind = classOf(definition);
        const Text text { definition.startText };
        const int id = controlId(definition.control);
        if (const std::optional<Text> name = screenReaderName(definition.control)) {
            // Must come directly before its control: MSAA names a field or list after the static
            // text just ahead of it in the z-order.
            createNamingLabel(*name);
        }
        // Made with no size or place; applyDpi gives both once the DPI is known.
        HWND child = CreateWindowExW(kind.exStyle, kind.name, wide(text), kind.style, 0, 0, 0, 0,
            window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        controls_[static_cast<std::size_t>(definition.control)] = child;
        if (definition.kind == ControlKind::TextField) {
            // Zero lifts the edit control's default limit to the largest it allows, so long pasted
            // text is not cut by the control.
            SendMessageW(child, EM_SETLIMITTEXT, 0, 0);
            subclassField(child);
        }
    }
}

void MainWindow::createNamingLabel(const Text& name)
{
    // Without WS_VISIBLE it is never drawn, and its handle is not kept: it is destroyed along with
    // its parent.
    CreateWindowExW(0, L"STATIC", wide(name), WS_CHILD | SS_NOPREFIX, 0, 0, 0, 0, window_, nullptr,
        instance_, nullptr);
}

// Edit controls tell nobody about double clicks, so the fields are
// subclassed. Not with SetWindowSubclass: its bookkeeping makes every
// message to the field, WM_GETTEXT included, cost far more.
void MainWindow::subclassField(HWND field)
{
    // Stored before the procedure is swapped, as fieldProcedure reads it on every message without
    // a null test.
    SetWindowLongPtrW(field, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // One saved procedure serves all the fields, since they share the EDIT class.
    editProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(fieldProcedure)));
}

// Lays out everything for one DPI: the client area, then the controls, then what depends on them.
// It runs at construction and again whenever the DPI changes, so each size comes from the
// definition's twips and rounding does not build up from one change to the next.
void MainWindow::applyDpi(UINT dpi)
{
    // Set first, because resizeClientArea reads it for the frame.
    dpi_ = dpi;
    // Kept until every control has the new font; deleting it sooner would leave controls holding a
    // dead handle.
    HFONT previousFont = font_;
    font_ = createWindowFont(dpi);
    resizeClientArea(twipsToPixels(mainWindowDefinition.clientWidth, dpi),
        twipsToPixels(mainWindowDefinition.clientHeight, dpi));
    for (const ControlDefinition& definition : mainWindowDefinition.controls) {
        HWND child = controlHandle(definition.control);
        SetWindowPos(child, nullptr, twipsToPixels(definition.left, dpi),
            twipsToPixels(definition.top, dpi), twipsToPixels(definition.width, dpi),
            twipsToPixels(definition.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    }
    routeList_->setFont(font_, dpi);
    // After the loop, since the tip's area is read from the label's new position.
    hint_->placeTip(twipsToPixels(mainWindowDefinition.clientWidth, dpi));
    if (previousFont != nullptr) {
        DeleteObject(previousFont);
    }
}

// The frame the system actually draws may differ from the one it computes
// for a DPI, so the client area is measured and the size mended once.
void MainWindow::resizeClientArea(int width, int height)
{
    RECT outer { 0, 0, width, height };
    AdjustWindowRectExForDpi(&outer, windowStyle, FALSE, windowExStyle, dpi_);
    // The adjusted rectangle starts at negative left and top, so the size is a difference, not
    // simply right and bottom.
    SIZE size { outer.right - outer.left, outer.bottom - outer.top };
    SetWindowPos(
        window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client {};
    GetClientRect(window_, &client);
    if (client.right != width || client.bottom != height) {
        // The difference works both ways: a client area of 398 where 400 is wanted adds 2, one of
        // 403 takes 3 away.
        size.cx += width - client.right;
        size.cy += height - client.bottom;
        SetWindowPos(
            window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

int MainWindow::run()
{
    MSG message;
    // The flag is tested before each wait, so a quit asked for inside a handler ends the loop
    // without another message.
    while (!quitRequested_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // GetMessageW gives 0 for WM_QUIT and -1 for an error; taking -1 as true would process a
        // message that was not filled in.
        if (got == 0 || got == -1) {
            break;
        }
        processMessage(message);
    }
    return 0;
}

void MainWindow::processMessage(MSG& message)
{
    // When either test is true the message is used up here: the route is copied and the list box
    // itself does not see the key.
    if (routeList_->selectOnFirstKey(message) || routeList_->isCopyKey(message)) {
        runProcedure(&MainForm::copySelectedRoute);
        return;
    }
    // IsDialogMessageW translates and dispatches what it accepts, so going on would handle the
    // message twice.
    if (moveFocusOnTab(message) || IsDialogMessageW(window_, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// Handles what is waiting and returns without blocking, for a procedure that is still running. The
// messages take the same path as in run, so a click handled here can start another procedure
// inside the first.
void MainWindow::processPending()
{
    MSG message;
    while (!quitRequested_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // PM_REMOVE has taken WM_QUIT off the queue, where run would no longer find it, so the
        // flag passes the request on.
        if (message.message == WM_QUIT) {
            quitRequested_ = true;
            break;
        }
        processMessage(message);
    }
}

void MainWindow::requestQuit()
{
    // However many ways a quit is asked for, such as closing and then destroying the window, this
    // posts one WM_QUIT.
    if (!quitRequested_) {
        quitRequested_ = true;
        PostQuitMessage(0);
    }
}

// The tab order is not the front-to-back order, which IsDialogMessage would
// follow, so Tab and Shift+Tab are taken here.
bool MainWindow::moveFocusOnTab(const MSG& message)
{
    // Ctrl+Tab, Alt+Tab and keys meant for windows outside this one are left alone. A negative key
    // state means the key is down.
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB
        || (message.hwnd != window_ && !IsChild(window_, message.hwnd))
        || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) {
        return false;
    }
    static const std::vector<const ControlDefinition*> order = tabOrder();
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    const auto current = std::find_if(order.begin(), order.end(),
        [&](const auto* definition) { return controlHandle(definition->control) == GetFocus(); });
    const std::ptrdiff_t position = current - order.begin();
    const bool backwards = GetKeyState(VK_SHIFT) < 0;
    std::ptrdiff_t following = backwards ? position - 1 : position + 1;
    // The focus is on no tab stop, so Tab starts at the first and Shift+Tab at the last.
    if (position == count) {
        following = backwards ? count - 1 : 0;
    }
    // Adding count keeps the remainder from going negative. With four stops, Shift+Tab from 0
    // gives (-1 + 4) % 4 = 3, and Tab from 3 gives (4 + 4) % 4 = 0.
    const ControlDefinition* next = order[static_cast<std::size_t>((following + count) % count)];
    HWND target = controlHandle(next->control);
    SetFocus(target);
    if (next->kind == ControlKind::TextField) {
        // Selects the whole text, as dialogs do on Tab, so typing replaces it.
        SendMessageW(target, EM_SETSEL, 0, -1);
    }
    return true;
}

LRESULT CALLBACK MainWindow::windowProcedure(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages from this one on reach the object. window_ is set here because handleMessage passes
    // it to DefWindowProcW while CreateWindowExW is still running.
    if (message == WM_NCCREATE) {
        auto* self
            = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // True for messages ahead of WM_NCCREATE, such as WM_GETMINMAXINFO, and for those after
    // WM_DESTROY has cut the link.
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handleMessage(message, wParam, lParam);
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        onCommand(wParam);
        return 0;
    case WM_DRAWITEM:
        routeList_->drawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    // List box and static controls ask for their colours this way; an editable field sends
    // WM_CTLCOLOREDIT, which takes the default path.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        return onControlColour(
            message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DPICHANGED:
        onDpiChanged(wParam, *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETHIGHCONTRAST
            && colours_->setHighContrast(ControlColours::systemHighContrast())) {
            redrawAll();
        }
        return 0;
    case WM_SYSCOLORCHANGE:
        redrawAll();
        return 0;
    // Not passed on, as the default handling would put the focus on the window itself instead of a
    // control.
    case WM_ACTIVATE:
        onActivate(wParam);
        return 0;
    case WM_CLOSE:
        onClose();
        return 0;
    case WM_DESTROY:
        requestQuit();
        // Cuts the link before window_ is cleared, so the messages still to come, WM_NCDESTROY
        // among them, go to the default procedure and not to an object that may be on its way out.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        window_ = nullptr;
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

// Enter and Escape come here as IDOK and IDCANCEL from the keyboard
// navigation, as there is no default or cancel button. Enter presses a
// focused button, as in a dialog; elsewhere both keys run nothing.
void MainWindow::onCommand(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const int notification = HIWORD(wParam);
    const HWND focus = GetFocus();
    if (id == IDOK
        && (focus == controlHandle(Control::GetRouteButton)
            || focus == controlHandle(Control::EndProgramButton))) {
        // The click makes the button send BN_CLICKED back to this method, so Enter and the mouse
        // run a procedure by the same branch.
        SendMessageW(focus, BM_CLICK, 0, 0);
    } else if (id == controlId(Control::GetRouteButton) && notification == BN_CLICKED) {
        runProcedure(&MainForm::getRoute);
    } else if (id == controlId(Control::EndProgramButton) && notification == BN_CLICKED) {
        runProcedure(&MainForm::endProgram);
    } else if (id == controlId(Control::RouteList) && notification == LBN_SELCHANGE) {
        // The list sends LBN_SELCHANGE for the user's choice, not for a selection set with
        // LB_SETCURSEL, so code that selects a row does not start a copy.
        runProcedure(&MainForm::copySelectedRoute);
    }
}

// Finds the control by its handle and sets the colours for its text. Children outside the
// definition, such as the hidden naming labels, get the default colours.
LRESULT MainWindow::onControlColour(UINT message, HDC context, HWND child)
{
    for (const ControlDefinition& definition : mainWindowDefinition.controls) {
        const Control control = definition.control;
        if (controlHandle(control) != child) {
            continue;
        }
        // hint_ is still null while the controls are being created, and is null again during
        // destruction.
        const bool problem
            = control == Control::HintLabel && hint_ != nullptr && hint_->showsProblem();
        SetTextColor(context, problem ? colours_->problemText() : colours_->text(control));
        SetBkMode(context, OPAQUE);
        // Fills behind the characters, while the returned brush fills the rest; both must be the
        // same colour or the text shows in a box.
        SetBkColor(context, colours_->background(control));
        return reinterpret_cast<LRESULT>(colours_->backgroundBrush(control));
    }
    return DefWindowProcW(
        window_, message, reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(child));
}

void MainWindow::redrawAll()
{
    // Only marks the window and its children for painting; they are drawn when their paint
    // messages are handled.
    RedrawWindow(
        window_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void MainWindow::onDpiChanged(WPARAM wParam, const RECT& suggested)
{
    // The high word is the vertical DPI, which Windows gives equal to the horizontal one. applyDpi
    // has already sized the window from the definition, so only the position is used from the
    // suggested rectangle.
    applyDpi(HIWORD(wParam));
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The focus comes back to the control that had it, as in a dialog.
void MainWindow::onActivate(WPARAM wParam)
{
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        // Only a child of this window is remembered, so a focus elsewhere does not replace the
        // last good one.
        if (focus != nullptr && IsChild(window_, focus)) {
            focusWhenInactive_ = focus;
        }
        return;
    }
    // The origin field gets the focus when nothing has been remembered yet, as on the first
    // activation.
    SetFocus(
        focusWhenInactive_ != nullptr ? focusWhenInactive_ : controlHandle(Control::OriginField));
}

// Closing from the title bar runs no procedure; a running query stops at its
// next pump, and the window goes once the main loop has ended.
void MainWindow::onClose()
{
    // Needs the form that open supplies. WM_CLOSE is not passed on, as the default handling would
    // destroy the window at once, under a procedure that may still be running.
    form_->windowClosing();
    requestQuit();
}

LRESULT CALLBACK MainWindow::fieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(field, GWLP_USERDATA));
    // The edit control goes first, so its own selecting of a word on the double click is over
    // before the field is emptied.
    const LRESULT result = CallWindowProcW(self->editProcedure_, field, message, wParam, lParam);
    if (message == WM_LBUTTONDBLCLK) {
        // Any subclassed field other than the origin counts as the destination.
        const Airport which = field == self->controlHandle(Control::OriginField)
            ? Airport::Origin
            : Airport::Destination;
        self->runProcedure([which](MainForm& form) { form.emptyField(which); });
    }
    return result;
}

// The one way into the form's procedures. std::invoke lets callers pass either a member function
// pointer or a lambda taking the form, and list changes still held back are shown once the
// procedure returns.
template <typename Procedure> void MainWindow::runProcedure(Procedure procedure)
{
    std::invoke(procedure, *form_);
    routeList_->showPending();
}

Text MainWindow::codeText(Airport airport)
{
    return windowText(controlHandle(codeField(airport)));
}

void MainWindow::setCodeText(Airport airport, const Text& text)
{
    setWindowText(controlHandle(codeField(airport)), text);
}

void MainWindow::setRouteHeader(const Text& text)
{
    setWindowText(controlHandle(Control::RouteHeader), text);
}

TwipSize MainWindow::screenSize()
{
    return { toTwips(GetSystemMetricsForDpi(SM_CXSCREEN, dpi_)),
        toTwips(GetSystemMetricsForDpi(SM_CYSCREEN, dpi_)) };
}

TwipRect MainWindow::workArea()
{
    // The primary monitor's area without the taskbar; left and top are not zero when the taskbar
    // sits on those sides.
    RECT area {};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
        throw systemError(u"Cannot read the work area");
    }
    return { toTwips(area.left), toTwips(area.top), toTwips(area.right - area.left),
        toTwips(area.bottom - area.top) };
}

TwipSize MainWindow::windowSize()
{
    // Includes the frame and caption, to match moveWindow, which places the outer corner.
    const RECT outer = outerRectangle();
    return { toTwips(outer.right - outer.left), toTwips(outer.bottom - outer.top) };
}

void MainWindow::moveWindow(float left, float top)
{
    // Converts with the present DPI, so positions must come from sizes read at that same DPI.
    if (!SetWindowPos(window_, nullptr, twipsToPixels(left, dpi_), twipsToPixels(top, dpi_), 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
        throw systemError(u"Cannot move the window");
    }
}

RECT MainWindow::outerRectangle() const
{
    RECT outer {};
    if (!GetWindowRect(window_, &outer)) {
        throw systemError(u"Cannot read the window's size");
    }
    return outer;
}

float MainWindow::toTwips(int pixels) const
{
    // A twip is 1/1440 inch: at 96 dpi a pixel is 15 twips, at 144 dpi it is 10.
    return pixelsToTwips(pixels, dpi_);
}

} // namespace kelvaro
