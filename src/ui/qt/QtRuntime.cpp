/*
 * Carries out the form's requests on the Qt window and passes the window's signals back to the
 * form. Field edits flow through textChanged into plain copies, which the search reads instead of
 * the widgets. A long search calls pumpEvents, which lets the form's event procedures run in the
 * middle of it. Positions and sizes cross this border in twips, and a control of the wrong kind
 * raises a RuntimeError.
 */
#include "ui/qt/QtRuntime.h"

#include "ui/Form1.h"
#include "ui/RuntimeError.h"
#include "ui/WindowDefinition.h"
#include "ui/qt/CodeField.h"
#include "ui/qt/Form1Window.h"
#include "ui/qt/FrameMargins.h"
#include "ui/qt/QtText.h"
#include "ui/qt/RouteListModel.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>

#include <ctime>

namespace kelvaro {

namespace {

constexpr float twipsPerPixel = 15;
constexpr std::uint32_t problemColour = 0xC00000;

float twips(int pixels)
{
    return static_cast<float>(pixels) * twipsPerPixel;
}

int pixels(float twips)
{
    // Rounds to the nearest pixel: 1508 twips are 100.53 pixels and give 101.
    return qRound(twips / twipsPerPixel);
}

// A few nanoseconds a call, at the resolution of the kernel's tick.
std::chrono::nanoseconds coarseNow()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace

QtRuntime::QtRuntime(QString programDirectory, Interval eventInterval)
    : programDirectory_(std::move(programDirectory))
    , eventInterval_(eventInterval)
    , window_(std::make_unique<Form1Window>())
{
    // textChanged comes for typing and for setText alike, so the copies follow both; setting the
    // text a field already holds emits nothing and leaves the count alone.
    for (Control field : { Control::Text3, Control::Text4 }) {
        QObject::connect(window_->field(field), &QLineEdit::textChanged, window_.get(),
            [this, field](const QString& text) {
                fieldCopy(field) = toText(text);
                ++fieldChanges_;
            });
    }
}

// Defined here because destroying the unique_ptr needs the complete Form1Window, which the header
// only declares.
QtRuntime::~QtRuntime() = default;

void QtRuntime::start(Form1& form)
{
    // The handlers hold form by reference, so it must be alive whenever the window sends an event.
    // Form_Load moves the window before it is shown, which spares the user a visible jump.
    wire(form);
    form.Form_Load();
    window_->field(Control::Text3)->setFocus();
    window_->show();
}

void QtRuntime::wire(Form1& form)
{
    QObject::connect(window_->button(Control::Command1), &QPushButton::clicked, window_.get(),
        [&form] { form.Command1_Click(); });
    QObject::connect(window_->button(Control::Command2), &QPushButton::clicked, window_.get(),
        [&form] { form.Command2_Click(); });
    QObject::connect(window_->field(Control::Text3), &CodeField::doubleClicked, window_.get(),
        [&form] { form.Text3_DblClick(); });
    QObject::connect(window_->field(Control::Text4), &CodeField::doubleClicked, window_.get(),
        [&form] { form.Text4_DblClick(); });
    // Only the user changes the selection: clearing resets the model, which
    // selects nothing, and appends leave the selection alone.
    QObject::connect(window_->list()->selectionModel(), &QItemSelectionModel::selectionChanged,
        window_.get(), [&form](const QItemSelection& selected) {
            // A change that only deselects rows arrives with an empty selection and is no click.
            if (!selected.isEmpty()) {
                form.List1_Click();
            }
        });
    QObject::connect(
        window_.get(), &Form1Window::closing, window_.get(), [&form] { form.windowClosing(); });
}

Text& QtRuntime::fieldCopy(Control field)
{
    switch (field) {
    case Control::Text3:
        return text3Copy_;
    case Control::Text4:
        return text4Copy_;
    default:
        throw RuntimeError(u"Not a text field");
    }
}

Text QtRuntime::fieldText(Control field)
{
    return fieldCopy(field);
}

std::uint64_t QtRuntime::fieldChanges()
{
    return fieldChanges_;
}

void QtRuntime::setFieldText(Control field, const Text& text)
{
    CodeField* widget = window_->field(field);
    if (widget == nullptr) {
        throw RuntimeError(u"Not a text field");
    }
    // The textChanged handler runs inside this call, so fieldText gives the new text as soon as it
    // returns.
    widget->setText(toQString(text));
}

void QtRuntime::setLabelCaption(Control label, const Text& text)
{
    QLabel* widget = window_->label(label);
    if (widget == nullptr) {
        throw RuntimeError(u"Not a label");
    }
    widget->setText(toQString(text));
}

void QtRuntime::requireList(Control list) const
{
    if (list != Control::List1) {
        throw RuntimeError(u"Not a list box");
    }
}

void QtRuntime::clearList(Control list)
{
    requireList(list);
    window_->routeList().clear();
    window_->list()->scrollToTop();
}

void QtRuntime::appendListItem(Control list, Text text)
{
    requireList(list);
    window_->routeList().append(toQString(text));
}

std::int32_t QtRuntime::listCount(Control list)
{
    requireList(list);
    return static_cast<std::int32_t>(window_->routeList().entryCount());
}

std::int32_t QtRuntime::isListItemSelected(Control list, std::int32_t index)
{
    requireList(list);
    const QModelIndex item = window_->routeList().index(index);
    // A row the model does not have gives an invalid index and counts as unselected; -1 stands for
    // true.
    return item.isValid() && window_->list()->selectionModel()->isSelected(item) ? -1 : 0;
}

Text QtRuntime::listItemText(Control list, std::int32_t index)
{
    requireList(list);
    const RouteListModel& entries = window_->routeList();
    if (index < 0 || index >= entries.entryCount()) {
        throw RuntimeError(u"Invalid list index");
    }
    return toText(entries.entry(index));
}

void QtRuntime::clearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

void QtRuntime::setClipboardText(const Text& text)
{
    QGuiApplication::clipboard()->setText(toQString(text));
}

float QtRuntime::screenWidth()
{
    return twips(QGuiApplication::primaryScreen()->geometry().width());
}

float QtRuntime::screenHeight()
{
    return twips(QGuiApplication::primaryScreen()->geometry().height());
}

float QtRuntime::windowWidth()
{
    const QMargins frame = frameMargins(*window_);
    // A widget's width leaves out the frame: 400 pixels with a margin of 1 on each side make 402,
    // or 6030 twips.
    return twips(window_->width() + frame.left() + frame.right());
}

float QtRuntime::windowHeight()
{
    const QMargins frame = frameMargins(*window_);
    return twips(window_->height() + frame.top() + frame.bottom());
}

// A top-level widget's position is that of its frame's outer corner.
void QtRuntime::setWindowLeft(float left)
{
    // Only one coordinate changes; the other is read back from the window, so left and top can be
    // set in either order.
    window_->move(pixels(left), window_->pos().y());
}

void QtRuntime::setWindowTop(float top)
{
    window_->move(window_->pos().x(), pixels(top));
}

Text QtRuntime::programDirectory()
{
    return toText(programDirectory_);
}

void QtRuntime::pumpEvents()
{
    // The pause counts from the end of the last handling: with 5 ms, events handled from 100 to
    // 103 ms are next handled at 108 ms or later. Taking the time before processEvents would let
    // slow handlers use up the pause.
    if (coarseNow() - lastEventHandling_ < eventInterval_) {
        return;
    }
    // Clicks and closing reach the form from in here, while its search is still on the stack;
    // Form1 looks at its flags right after this returns.
    QCoreApplication::processEvents();
    lastEventHandling_ = coarseNow();
}

void QtRuntime::endProgram()
{
    window_->close();
    // This only asks the event loop to end: the calling procedure still runs on and must return
    // first.
    QCoreApplication::exit(0);
}

Text QtRuntime::upperCase(const Text& text)
{
    // Qt's full case mapping can lengthen a text: "ß" becomes "SS", so columns in the result may
    // not match those of the input.
    return toText(toQString(text).toUpper());
}

void QtRuntime::showProblem(const Text& text)
{
    showHint(toQString(text), problemColour);
}

void QtRuntime::clearProblem()
{
    const ControlDefinition& hint = definitionOf(Control::Label5);
    // Relies on Label5's definition having a textColour, as it is dereferenced unchecked.
    showHint(toQString(Text(hint.startText)), *hint.textColour);
}

void QtRuntime::showHint(const QString& text, std::uint32_t colour)
{
    QLabel* hint = window_->label(Control::Label5);
    // Changes a copy of the label's palette, so its other colours stay as they were.
    QPalette palette = hint->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(colour));
    hint->setPalette(palette);
    hint->setText(text);
}

} // namespace kelvaro
