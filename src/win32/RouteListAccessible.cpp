/*
 * Answers accessibility calls about the route list, whose child ids are 0 for the list itself and
 * 1 upwards for its rows. Most calls pass through answer(), which rejects bad ids and then runs
 * one of two functions, for the list or for a row counted from 0. The list's part mostly goes to
 * the system's object; a row's part comes from the stored entries and from messages to the list
 * box. Clients may hold references longer than the list exists, so disconnect() cuts the links to
 * it and the object lives on until its last Release.
 */
#include "win32/RouteListAccessible.h"

#include "win32/RouteListBox.h"
#include "win32/WideText.h"

namespace kelvaro {

namespace {

// Child ids, roles and state flags all travel as VT_I4, so this serves for each of them.
VARIANT childVariant(long id)
{
    VARIANT child {};
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// No text is not an error in MSAA: it is S_FALSE with a null string. A string that is returned
// belongs to the client, which frees it.
HRESULT textAnswer(const Text& text, BSTR* answer)
{
    if (text.empty()) {
        *answer = nullptr;
        return S_FALSE;
    }
    *answer = SysAllocStringLen(wide(text), static_cast<UINT>(text.size()));
    return *answer != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT noTextAnswer(BSTR* answer)
{
    *answer = nullptr;
    return S_FALSE;
}

// VT_EMPTY with S_FALSE tells the client that there is no such element, as opposed to a failed
// call.
HRESULT noChildAnswer(VARIANT* answer)
{
    answer->vt = VT_EMPTY;
    return S_FALSE;
}

} // namespace

RouteListAccessible* RouteListAccessible::create(const RouteListBox& list)
{
    IAccessible* system = nullptr;
    if (FAILED(CreateStdAccessibleObject(list.handle(), OBJID_CLIENT, __uuidof(IAccessible),
            reinterpret_cast<void**>(&system)))) {
        return nullptr;
    }
    // The new object takes over the reference to the system's object and gives it up in
    // disconnect().
    return new RouteListAccessible(list, system);
}

RouteListAccessible::RouteListAccessible(const RouteListBox& list, IAccessible* system)
    : list_(&list)
    , listBox_(list.handle())
    , system_(system)
{
}

RouteListAccessible::~RouteListAccessible()
{
    disconnect();
}

// Both pointers are cleared together, so a list_ that is not null also means that system_ can be
// used. A second call, such as the destructor's, does nothing.
void RouteListAccessible::disconnect()
{
    list_ = nullptr;
    if (system_ != nullptr) {
        system_->Release();
        system_ = nullptr;
    }
}

HRESULT RouteListAccessible::QueryInterface(REFIID interfaceId, void** object)
{
    // IAccessible derives from IDispatch, so one pointer serves both. IUnknown is reachable
    // through two bases and must give the same pointer each time, since COM compares it to tell
    // objects apart.
    if (interfaceId == __uuidof(IUnknown) || interfaceId == __uuidof(IDispatch)
        || interfaceId == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
    } else if (interfaceId == __uuidof(IOleWindow)) {
        *object = static_cast<IOleWindow*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG RouteListAccessible::AddRef()
{
    return ++references_;
}

ULONG RouteListAccessible::Release()
{
    // Kept in a local because the member is gone after the delete.
    const ULONG left = --references_;
    if (left == 0) {
        delete this;
    }
    return left;
}

// Asks the list box, not the entries: while a query fills the list there can be more entries than
// rows. The count never exceeds the entries, so a row below it is a valid index for shownText.
long RouteListAccessible::shownRows() const
{
    const LRESULT count = SendMessageW(listBox_, LB_GETCOUNT, 0, 0);
    return count == LB_ERR ? 0 : static_cast<long>(count);
}

template <typename ForList, typename ForRow>
HRESULT RouteListAccessible::answer(const VARIANT& child, ForList forList, ForRow forRow) const
{
    // Tested before anything else, since the functions passed in use list_ and system_ without a
    // check of their own.
    if (list_ == nullptr) {
        return CO_E_OBJNOTCONNECTED;
    }
    if (child.vt != VT_I4) {
        return E_INVALIDARG;
    }
    if (child.lVal == CHILDID_SELF) {
        return forList();
    }
    // With 3 rows, ids 1 to 3 become rows 0 to 2, and 4 is refused.
    if (child.lVal < 1 || child.lVal > shownRows()) {
        return E_INVALIDARG;
    }
    return forRow(child.lVal - 1);
}

VARIANT RouteListAccessible::selectedChild() const
{
    const LRESULT selected = SendMessageW(listBox_, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR) {
        return VARIANT {};
    }
    // Row 0 is child 1, because 0 stands for the list itself.
    return childVariant(static_cast<long>(selected) + 1);
}

// Clients of MSAA call the methods themselves, not through IDispatch.
HRESULT RouteListAccessible::GetTypeInfoCount(UINT* count)
{
    *count = 0;
    return S_OK;
}

HRESULT RouteListAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    *info = nullptr;
    return E_NOTIMPL;
}

HRESULT RouteListAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT RouteListAccessible::Invoke(
    DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// Takes no child id and so cannot go through answer(); it makes its own check for a disconnected
// object.
HRESULT RouteListAccessible::get_accParent(IDispatch** parent)
{
    if (system_ == nullptr) {
        return CO_E_OBJNOTCONNECTED;
    }
    return system_->get_accParent(parent);
}

HRESULT RouteListAccessible::get_accChildCount(long* count)
{
    if (list_ == nullptr) {
        return CO_E_OBJNOTCONNECTED;
    }
    *count = shownRows();
    return S_OK;
}

// The rows are plain elements of the list, with no object of their own.
HRESULT RouteListAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    *object = nullptr;
    return answer(
        child, [] { return E_INVALIDARG; }, [](long) { return S_FALSE; });
}

HRESULT RouteListAccessible::get_accName(VARIANT child, BSTR* name)
{
    return answer(
        child, [&] { return system_->get_accName(child, name); },
        [&](long row) {
            // The text as drawn: an entry too long for the list is read out in its cut form.
            return textAnswer(list_->shownText(static_cast<std::size_t>(row)), name);
        });
}

HRESULT RouteListAccessible::get_accValue(VARIANT child, BSTR* value)
{
    return answer(
        child, [&] { return system_->get_accValue(child, value); },
        [&](long) { return noTextAnswer(value); });
}

// The list's description is the query's outcome, whatever the system's
// object would say.
HRESULT RouteListAccessible::get_accDescription(VARIANT child, BSTR* description)
{
    return answer(
        child, [&] { return textAnswer(list_->description(), description); },
        [&](long) { return noTextAnswer(description); });
}

HRESULT RouteListAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    return answer(
        child, [&] { return system_->get_accRole(child, role); },
        [&](long) {
            *role = childVariant(ROLE_SYSTEM_LISTITEM);
            return S_OK;
        });
}

HRESULT RouteListAccessible::get_accState(VARIANT child, VARIANT* state)
{
    return answer(
        child, [&] { return system_->get_accState(child, state); },
        [&](long row) {
            long flags = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
            // Without a selection the answer is LB_ERR, which is negative and so matches no row.
            if (SendMessageW(listBox_, LB_GETCURSEL, 0, 0) == row) {
                flags |= STATE_SYSTEM_SELECTED;
                // Only the selected row can have the focus, and only while the list box has the
                // keyboard focus.
                if (GetFocus() == listBox_) {
                    flags |= STATE_SYSTEM_FOCUSED;
                }
            }
            *state = childVariant(flags);
            return S_OK;
        });
}

HRESULT RouteListAccessible::get_accHelp(VARIANT child, BSTR* help)
{
    return answer(
        child, [&] { return system_->get_accHelp(child, help); },
        [&](long) { return noTextAnswer(help); });
}

HRESULT RouteListAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic)
{
    return answer(
        child, [&] { return system_->get_accHelpTopic(file, child, topic); },
        [&](long) {
            *topic = 0;
            return noTextAnswer(file);
        });
}

HRESULT RouteListAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return answer(
        child, [&] { return system_->get_accKeyboardShortcut(child, shortcut); },
        [&](long) { return noTextAnswer(shortcut); });
}

// With the focus elsewhere there is no child to name. With the focus here but no row selected, the
// list itself is named.
HRESULT RouteListAccessible::get_accFocus(VARIANT* child)
{
    if (list_ == nullptr) {
        return CO_E_OBJNOTCONNECTED;
    }
    if (GetFocus() != listBox_) {
        return noChildAnswer(child);
    }
    const VARIANT selected = selectedChild();
    *child = selected.vt == VT_EMPTY ? childVariant(CHILDID_SELF) : selected;
    return S_OK;
}

HRESULT RouteListAccessible::get_accSelection(VARIANT* children)
{
    if (list_ == nullptr) {
        return CO_E_OBJNOTCONNECTED;
    }
    *children = selectedChild();
    // The list box has at most one selected row, so a single child id is enough and no enumerator
    // is needed.
    return children->vt == VT_EMPTY ? S_FALSE : S_OK;
}

HRESULT RouteListAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return answer(
        child, [&] { return system_->get_accDefaultAction(child, action); },
        [&](long) { return noTextAnswer(action); });
}

HRESULT RouteListAccessible::accSelect(long flags, VARIANT child)
{
    return answer(
        child, [&] { return system_->accSelect(flags, child); },
        [](long) { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT RouteListAccessible::accLocation(
    long* left, long* top, long* width, long* height, VARIANT child)
{
    return answer(
        child, [&] { return system_->accLocation(left, top, width, height, child); },
        [&](long row) {
            RECT item {};
            if (SendMessageW(listBox_, LB_GETITEMRECT, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&item))
                == LB_ERR) {
                return E_FAIL;
            }
            // The list box gives client coordinates and MSAA wants screen ones. The rectangle is
            // converted as two points: a row from 36 to 54 in a list whose client area starts at
            // 200 gets top 236 and height 18.
            MapWindowPoints(listBox_, nullptr, reinterpret_cast<POINT*>(&item), 2);
            *left = item.left;
            *top = item.top;
            *width = item.right - item.left;
            *height = item.bottom - item.top;
            return S_OK;
        });
}

HRESULT RouteListAccessible::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    const long rows = shownRows();
    // Shared by the moves below; a step past either end gives no child instead of wrapping round.
    const auto toRow = [&](long row) {
        if (row < 0 || row >= rows) {
            return noChildAnswer(end);
        }
        *end = childVariant(row + 1);
        return S_OK;
    };
    return answer(
        start,
        [&] {
            // In an empty list both the first and the last child fall outside the range, as rows 0
            // and -1, and give no child.
            if (direction == NAVDIR_FIRSTCHILD) {
                return toRow(0);
            }
            if (direction == NAVDIR_LASTCHILD) {
                return toRow(rows - 1);
            }
            return system_->accNavigate(direction, start, end);
        },
        [&](long row) {
            switch (direction) {
            case NAVDIR_NEXT:
            case NAVDIR_DOWN:
                // From child 3 of 3, row 2, this asks for row 3, which does not exist.
                return toRow(row + 1);
            case NAVDIR_PREVIOUS:
            case NAVDIR_UP:
                return toRow(row - 1);
            // Rows lie in a single column, so sideways moves lead nowhere.
            default:
                return noChildAnswer(end);
            }
        });
}

// The system's object finds the list; the list finds the row under the point.
HRESULT RouteListAccessible::accHitTest(long left, long top, VARIANT* child)
{
    if (system_ == nullptr) {
        return CO_E_OBJNOTCONNECTED;
    }
    const HRESULT hit = system_->accHitTest(left, top, child);
    // Only a hit on the list itself is refined to a row; a failure, a miss or another element is
    // passed on unchanged.
    if (hit != S_OK || child->vt != VT_I4 || child->lVal != CHILDID_SELF) {
        return hit;
    }
    POINT point { left, top };
    ScreenToClient(listBox_, &point);
    // rowAt needs only the height within the client area. Below the last row it finds nothing, and
    // the child remains the list itself.
    if (const std::optional<std::size_t> row = list_->rowAt(point.y)) {
        *child = childVariant(static_cast<long>(*row) + 1);
    }
    return S_OK;
}

// Agrees with get_accDefaultAction, which names no action for a row.
HRESULT RouteListAccessible::accDoDefaultAction(VARIANT child)
{
    return answer(
        child, [&] { return system_->accDoDefaultAction(child); },
        [](long) { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT RouteListAccessible::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT RouteListAccessible::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

// Through IOleWindow a client can get from this object to the window behind it.
HRESULT RouteListAccessible::GetWindow(HWND* window)
{
    *window = listBox_;
    return S_OK;
}

HRESULT RouteListAccessible::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

} // namespace kelvaro
