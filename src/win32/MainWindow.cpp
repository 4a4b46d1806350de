#include "win32/MainWindow.h"

#include "win32/AccessibleAnnotations.h"
#include "win32/Resources.h"
#include "win32/RouteListAccessible.h"
#include "win32/RouteListBox.h"
#include "win32/Twips.h"
#include "win32/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace kelvaro {

namespace {

constexpr wchar_t windowClassName[] = L"KelvaroForm1";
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
    return {};
}

COLORREF toColorRef(std::uint32_t rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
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

} // namespace

MainWindow::MainWindow(HINSTANCE instance, Text programDirectory)
    : instance_(instance)
    , programDirectory_(std::move(programDirectory))
    , form_(*this)
{
}

MainWindow::~MainWindow()
{
    // Before the annotations, which end the thread's use of COM.
    dropListAccessible();
    annotations_.reset();
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
    if (listBackground_ != nullptr) {
        DeleteObject(listBackground_);
    }
}

void MainWindow::open(int showCommand)
{
    INITCOMMONCONTROLSEX commonControls { sizeof commonControls,
        ICC_STANDARD_CLASSES | ICC_BAR_CLASSES };
    InitCommonControlsEx(&commonControls);
    registerWindowClass(instance_, windowProcedure);
    const Text caption { mainWindowDefinition.caption };
    window_
        = CreateWindowExW(windowExStyle, windowClassName, wide(caption), windowStyle, CW_USEDEFAULT,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance_, this);
    createControls();
    annotations_ = std::make_unique<AccessibleAnnotations>();
    hintIsLiveRegion_ = annotations_->makeAssertiveLiveRegion(controlHandle(Control::HintLabel));
    createHintTip();
    applyDpi(GetDpiForWindow(window_));
    form_.centreWindow();
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(controlHandle(Control::OriginField));
}

void MainWindow::createControls()
{
    listBackground_ = CreateSolidBrush(toColorRef(*definitionOf(Control::RouteList).background));
    // Created front to back: each new child goes behind the ones before it.
    for (const ControlDefinition& definition : mainWindowDefinition.controls) {
        const ControlClass kind = classOf(definition);
        const Text text { definition.startText };
        const int id = controlId(definition.control);
        if (const std::optional<Text> name = screenReaderName(definition.control)) {
            createNamingLabel(*name);
        }
        HWND child = CreateWindowExW(kind.exStyle, kind.name, wide(text), kind.style, 0, 0, 0, 0,
            window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        controls_[static_cast<std::size_t>(definition.control)] = child;
        if (definition.kind == ControlKind::TextField) {
            SendMessageW(child, EM_SETLIMITTEXT, 0, 0);
            // Edit controls tell nobody about double clicks, so the fields are
            // subclassed. Not with SetWindowSubclass: its bookkeeping makes
            // every message to the field, WM_GETTEXT included, cost far more.
            SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            editProcedure_ = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(fieldProcedure)));
        }
        if (definition.kind == ControlKind::ListBox) {
            // Subclassed as the fields are, to answer a screen reader itself.
            routeList_ = std::make_unique<RouteListBox>(child);
            SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            listBoxProcedure_ = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listProcedure)));
        }
    }
}

void MainWindow::createNamingLabel(const Text& name)
{
    CreateWindowExW(0, L"STATIC", wide(name), WS_CHILD | SS_NOPREFIX, 0, 0, 0, 0, window_, nullptr,
        instance_, nullptr);
}

// Window, controls and font at the given dots per inch; the client area
// keeps its size in twips.
void MainWindow::applyDpi(UINT dpi)
{
    dpi_ = dpi;
    const FontDefinition& fontDefinition = mainWindowDefinition.font;
    LOGFONTW logicalFont {};
    logicalFont.lfHeight = -static_cast<LONG>(std::lround(fontDefinition.pointSize * dpi / 72));
    logicalFont.lfWeight = fontDefinition.weight;
    logicalFont.lfCharSet = ANSI_CHARSET;
    const std::size_t faceLength
        = std::min(fontDefinition.face.size(), std::size_t { LF_FACESIZE - 1 });
    std::copy_n(fontDefinition.face.data(), faceLength, logicalFont.lfFaceName);
    HFONT previousFont = font_;
    font_ = CreateFontIndirectW(&logicalFont);

    resizeClientArea(twipsToPixels(mainWindowDefinition.clientWidth, dpi),
        twipsToPixels(mainWindowDefinition.clientHeight, dpi));

    for (const ControlDefinition& definition : mainWindowDefinition.controls) {
        HWND child = controlHandle(definition.control);
        SetWindowPos(child, nullptr, twipsToPixels(definition.left, dpi),
            twipsToPixels(definition.top, dpi), twipsToPixels(definition.width, dpi),
            twipsToPixels(definition.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    }
    // An owner-drawn list takes its rows' height from the window alone.
    SendMessageW(
        controlHandle(Control::RouteList), LB_SETITEMHEIGHT, 0, MAKELPARAM(listRowHeight(), 0));
    if (previousFont != nullptr) {
        DeleteObject(previousFont);
    }
    placeHintTip();
}

int MainWindow::listRowHeight() const
{
    HDC context = GetDC(window_);
    const HGDIOBJ previousFont = font_ != nullptr ? SelectObject(context, font_) : nullptr;
    TEXTMETRICW metrics {};
    GetTextMetricsW(context, &metrics);
    if (previousFont != nullptr) {
        SelectObject(context, previousFont);
    }
    ReleaseDC(window_, context);
    return metrics.tmHeight;
}

int MainWindow::listRowMargin() const
{
    return GetSystemMetricsForDpi(SM_CXEDGE, dpi_);
}

// The whole problem shows as the tooltip of the hint's place, which may
// show it shortened. The tool is a rectangle of the window: a label takes
// no mouse messages of its own.
void MainWindow::createHintTip()
{
    hintTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
        CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
    TTTOOLINFOW tool = hintTool();
    SendMessageW(hintTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(
        hintTip_, TTM_SETMAXTIPWIDTH, 0, twipsToPixels(mainWindowDefinition.clientWidth, dpi_));
}

void MainWindow::placeHintTip()
{
    if (hintTip_ == nullptr) {
        return;
    }
    TTTOOLINFOW tool = hintTool();
    SendMessageW(hintTip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

TTTOOLINFOW MainWindow::hintTool() const
{
    TTTOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = 1;
    GetWindowRect(controlHandle(Control::HintLabel), &tool.rect);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&tool.rect), 2);
    tool.lpszText = const_cast<wchar_t*>(L"");
    return tool;
}

void MainWindow::setHintTipText(const Text& text)
{
    TTTOOLINFOW tool = hintTool();
    tool.lpszText = const_cast<wchar_t*>(wide(text));
    SendMessageW(hintTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The frame the system actually draws may differ from the one it computes
// for a DPI, so the client area is measured and the size mended once.
void MainWindow::resizeClientArea(int width, int height)
{
    RECT outer { 0, 0, width, height };
    AdjustWindowRectExForDpi(&outer, windowStyle, FALSE, windowExStyle, dpi_);
    SIZE size { outer.right - outer.left, outer.bottom - outer.top };
    SetWindowPos(
        window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client {};
    GetClientRect(window_, &client);
    if (client.right != width || client.bottom != height) {
        size.cx += width - client.right;
        size.cy += height - client.bottom;
        SetWindowPos(
            window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

int MainWindow::run()
{
    MSG message;
    while (!quitRequested_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            break;
        }
        processMessage(message);
    }
    return 0;
}

void MainWindow::processMessage(MSG& message)
{
    if (moveFocusOnTab(message) || selectOnFirstKey(message)
        || IsDialogMessageW(window_, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// While nothing is selected, the first Down, Up or Home selects the first
// route and End the last: the list box itself would select the item that
// has the focus rectangle, whatever the key.
bool MainWindow::selectOnFirstKey(const MSG& message)
{
    const HWND list = controlHandle(Control::RouteList);
    const WPARAM key = message.wParam;
    if (message.message != WM_KEYDOWN || message.hwnd != list
        || (key != VK_DOWN && key != VK_UP && key != VK_HOME && key != VK_END)
        || SendMessageW(list, LB_GETCURSEL, 0, 0) != LB_ERR) {
        return false;
    }
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    if (count <= 0) {
        return false;
    }
    SendMessageW(list, LB_SETCURSEL, key == VK_END ? static_cast<WPARAM>(count - 1) : 0, 0);
    runProcedure(&MainForm::copySelectedRoute);
    return true;
}

// The tab order is not the front-to-back order, which IsDialogMessage would
// follow, so Tab and Shift+Tab are taken here.
bool MainWindow::moveFocusOnTab(const MSG& message)
{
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
    if (position == count) {
        following = backwards ? count - 1 : 0;
    }
    const ControlDefinition* next = order[static_cast<std::size_t>((following + count) % count)];
    HWND target = controlHandle(next->control);
    SetFocus(target);
    if (next->kind == ControlKind::TextField) {
        SendMessageW(target, EM_SETSEL, 0, -1);
    }
    return true;
}

LRESULT CALLBACK MainWindow::windowProcedure(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self
            = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight
            = static_cast<UINT>(listRowHeight());
        return TRUE;
    case WM_DRAWITEM:
        onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        return onControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DPICHANGED:
        onDpiChanged(wParam, *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_ACTIVATE:
        onActivate(wParam);
        return 0;
    case WM_CLOSE:
        onClose();
        return 0;
    case WM_DESTROY:
        requestQuit();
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
        SendMessageW(focus, BM_CLICK, 0, 0);
    } else if (id == controlId(Control::GetRouteButton) && notification == BN_CLICKED) {
        runProcedure(&MainForm::getRoute);
    } else if (id == controlId(Control::EndProgramButton) && notification == BN_CLICKED) {
        runProcedure(&MainForm::endProgram);
    } else if (id == controlId(Control::RouteList) && notification == LBN_SELCHANGE) {
        runProcedure(&MainForm::copySelectedRoute);
    }
}

LRESULT MainWindow::onControlColour(HDC context, HWND child)
{
    for (const ControlDefinition& definition : mainWindowDefinition.controls) {
        if (controlHandle(definition.control) != child) {
            continue;
        }
        const bool problem = problemShown_ && definition.control == Control::HintLabel;
        SetTextColor(context,
            problem                     ? toColorRef(problemColour)
                : definition.textColour ? toColorRef(*definition.textColour)
                                        : GetSysColor(COLOR_WINDOWTEXT));
        SetBkMode(context, OPAQUE);
        if (definition.kind == ControlKind::ListBox) {
            SetBkColor(context, toColorRef(*definition.background));
            return reinterpret_cast<LRESULT>(listBackground_);
        }
        SetBkColor(context, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    return DefWindowProcW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
        reinterpret_cast<LPARAM>(child));
}

void MainWindow::onDpiChanged(WPARAM wParam, const RECT& suggested)
{
    applyDpi(HIWORD(wParam));
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The focus comes back to the control that had it, as in a dialog.
void MainWindow::onActivate(WPARAM wParam)
{
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) {
            focusWhenInactive_ = focus;
        }
        return;
    }
    SetFocus(
        focusWhenInactive_ != nullptr ? focusWhenInactive_ : controlHandle(Control::OriginField));
}

// Closing from the title bar runs no procedure; a running query stops at its
// next pump, and the window goes once the main loop has ended.
void MainWindow::onClose()
{
    form_.windowClosing();
    requestQuit();
}

void MainWindow::onFieldDoubleClick(HWND field)
{
    const Control which = field == controlHandle(Control::OriginField) ? Control::OriginField
                                                                       : Control::DestinationField;
    runProcedure([which](MainForm& form) { form.emptyField(which); });
}

LRESULT CALLBACK MainWindow::fieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(field, GWLP_USERDATA));
    const LRESULT result = CallWindowProcW(self->editProcedure_, field, message, wParam, lParam);
    if (message == WM_LBUTTONDBLCLK) {
        self->onFieldDoubleClick(field);
    }
    return result;
}

// The rows in the list's own colours, as onControlColour gives them.
void MainWindow::onDrawItem(const DRAWITEMSTRUCT& item) const
{
    const ControlDefinition& list = definitionOf(Control::RouteList);
    const COLORREF text
        = list.textColour ? toColorRef(*list.textColour) : GetSysColor(COLOR_WINDOWTEXT);
    routeList_->drawRow(item, font_, text, listBackground_, listRowMargin());
}

LRESULT CALLBACK MainWindow::listProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(list, GWLP_USERDATA));
    const WNDPROC listBoxProcedure = self->listBoxProcedure_;
    if (message == WM_GETOBJECT) {
        if (const std::optional<LRESULT> answered = self->onListObjectRequest(wParam, lParam)) {
            return *answered;
        }
    } else if (message == WM_NCDESTROY) {
        self->dropListAccessible();
    }
    return CallWindowProcW(listBoxProcedure, list, message, wParam, lParam);
}

std::optional<LRESULT> MainWindow::onListObjectRequest(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) {
        return std::nullopt;
    }
    if (listAccessible_ == nullptr) {
        listAccessible_ = RouteListAccessible::create(*routeList_);
    }
    if (listAccessible_ == nullptr) {
        return std::nullopt;
    }
    return LresultFromObject(
        __uuidof(IAccessible), wParam, static_cast<IAccessible*>(listAccessible_));
}

void MainWindow::dropListAccessible()
{
    if (listAccessible_ != nullptr) {
        listAccessible_->disconnect();
        listAccessible_->Release();
        listAccessible_ = nullptr;
    }
}

template <typename Procedure> void MainWindow::runProcedure(Procedure procedure)
{
    std::invoke(procedure, form_);
    resumeListRedraw();
}

void MainWindow::requestQuit()
{
    if (!quitRequested_) {
        quitRequested_ = true;
        PostQuitMessage(0);
    }
}

HWND MainWindow::controlHandle(Control control) const
{
    return controls_[static_cast<std::size_t>(control)];
}

} // namespace kelvaro
