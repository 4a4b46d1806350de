/*
 * Builds a window of fixed size from mainWindowDefinition, then serves calls on it. The
 * constructor makes a widget for each table entry and stores it in controls_ under its Control
 * value. Tab order, label buddies and the typed accessors look widgets up there, so they work only
 * once that loop has run. Screen and window measures are handed out in twips and positions are
 * taken in twips, while Qt is given pixels.
 */
#include "qt/MainWindow.h"

#include "core/form/WindowDefinition.h"
#include "qt/CodeField.h"
#include "qt/FrameMargins.h"
#include "qt/QtText.h"
#include "qt/RouteListModel.h"
#include "qt/RouteListView.h"
#include "qt/ScreenReaderEvents.h"
#include "qt/Twips.h"
#include "qt/VisibleFocusStyle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <vector>

namespace kelvaro {

namespace {

QFont controlFont()
{
    const FontDefinition& definition = mainWindowDefinition.font;
    QFont font(toQString(Text(definition.face)));
    font.setPointSizeF(definition.pointSize);
    // The weight is passed on unconverted, so the table has to use QFont's scale, where 400 is
    // normal and 700 bold.
    font.setWeight(static_cast<QFont::Weight>(definition.weight));
    return font;
}

// Each kind of widget draws its text with a different palette role; a colour set on another role
// would not show.
QPalette::ColorRole textRole(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
        return QPalette::WindowText;
    case ControlKind::PushButton:
        return QPalette::ButtonText;
    default:
        return QPalette::Text;
    }
}

QPalette::ColorRole backgroundRole(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
        return QPalette::Window;
    case ControlKind::PushButton:
        return QPalette::Button;
    default:
        return QPalette::Base;
    }
}

Qt::Alignment alignmentOf(TextAlignment alignment)
{
    return alignment == TextAlignment::Centred ? Qt::AlignHCenter : Qt::AlignLeft;
}

QWidget* createLabel(const ControlDefinition& definition, QWidget* parent)
{
    auto* label = new QLabel(toQString(Text(definition.startText)), parent);
    // A child label does not paint its background by default, so the colour from applyColours
    // would stay invisible without this.
    label->setAutoFillBackground(true);
    label->setWordWrap(true);
    label->setAlignment(alignmentOf(definition.alignment) | Qt::AlignTop);
    return label;
}

QWidget* createField(const ControlDefinition& definition, QWidget* parent)
{
    auto* field = new CodeField(toQString(Text(definition.startText)), parent);
    field->setAlignment(alignmentOf(definition.alignment) | Qt::AlignVCenter);
    return field;
}

QWidget* createButton(const ControlDefinition& definition, QWidget* parent, QStyle* style)
{
    auto* button = new QPushButton(toQString(Text(definition.startText)), parent);
    // setStyle does not take ownership: the style has to outlive the button.
    button->setStyle(style);
    // Enter and Return press a focused button, as on Windows; outside a
    // dialog no button is the default, so Enter in a field presses none.
    button->setAutoDefault(true);
    button->setDefault(false);
    return button;
}

QWidget* createList(RouteListModel* model, QWidget* parent)
{
    auto* list = new RouteListView(parent);
    list->setModel(model);
    // Lets the view take one row's size for all rows instead of measuring each entry, which
    // matters in a long list.
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

// A fixed text colour was chosen for the standard light background: it keeps
// that background when the system's palette is a dark one.
void applyColours(QWidget* widget, const ControlDefinition& definition)
{
    // Starting from the widget's own palette keeps the system's colours for the roles that the
    // definition leaves open.
    QPalette palette = widget->palette();
    if (definition.textColour) {
        palette.setColor(textRole(definition.kind), QColor::fromRgb(*definition.textColour));
    }
    if (definition.background) {
        palette.setColor(backgroundRole(definition.kind), QColor::fromRgb(*definition.background));
    } else if (definition.textColour) {
        const QPalette light = QApplication::style()->standardPalette();
        palette.setColor(
            backgroundRole(definition.kind), light.color(backgroundRole(definition.kind)));
    }
    widget->setPalette(palette);
}

} // namespace

MainWindow::MainWindow()
    : routeList_(new RouteListModel(this))
{
    // Before any widget that has an interface of its own is made.
    installAccessibleInterfaces();
    announcer_ = new Announcer(this);
    setWindowTitle(toQString(Text(mainWindowDefinition.caption)));
    // The size is fixed: no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/kelvaro.ico")));
    // This is the client area alone; the frame comes on top of it, as windowSize() takes into
    // account.
    setFixedSize(
        pixels(mainWindowDefinition.clientWidth), pixels(mainWindowDefinition.clientHeight));

    // Created back to front: a later child lies in front of an earlier one.
    auto* buttonStyle = new VisibleFocusStyle;
    const QFont font = controlFont();
    announcer_->setFont(font);
    for (auto it = mainWindowDefinition.controls.rbegin();
         it != mainWindowDefinition.controls.rend(); ++it) {
        // Each kind in the table needs a case below, since widget is used right after the switch.
        QWidget* widget = nullptr;
        switch (it->kind) {
        case ControlKind::Label:
            widget = createLabel(*it, this);
            break;
        case ControlKind::TextField:
            widget = createField(*it, this);
            break;
        case ControlKind::PushButton:
            widget = createButton(*it, this, buttonStyle);
            break;
        case ControlKind::ListBox:
            widget = createList(routeList_, this);
            break;
        }
        widget->setObjectName(toQString(Text(it->name)));
        widget->setGeometry(
            pixels(it->left), pixels(it->top), pixels(it->width), pixels(it->height));
        widget->setFont(font);
        applyColours(widget, *it);
        // The enum's value is the index, so the order of creation does not affect the lookup.
        controls_[static_cast<std::size_t>(it->control)] = widget;
    }
    // The last child, so that it is deleted after the buttons that use it.
    buttonStyle->setParent(this);
    // Both calls look controls up in controls_, so they have to follow the loop.
    setTabOrder();
    nameForScreenReaders();
}

void MainWindow::nameForScreenReaders()
{
    for (const CaptionedField& named : captionedFields) {
        // The caption's text becomes the accessible name of the field it is buddy to.
        label(named.caption)->setBuddy(control(named.field));
    }
    // A buddy does not name a list view.
    list()->setAccessibleName(toQString(Text(routeListName)));
}

void MainWindow::setTabOrder()
{
    const std::vector<const ControlDefinition*> focusable = tabOrder();
    // Links neighbours in pairs: A, B, C gives A to B, then B to C. Starting at 1 makes an empty
    // or single-entry order do nothing.
    for (std::size_t i = 1; i < focusable.size(); ++i) {
        QWidget::setTabOrder(control(focusable[i - 1]->control), control(focusable[i]->control));
    }
}

QWidget* MainWindow::control(Control control) const
{
    return controls_[static_cast<std::size_t>(control)];
}

CodeField* MainWindow::field(Control field) const
{
    // The cast gives null when the control is of another kind, so callers have to pass the Control
    // of a code field. label() and button() work alike.
    return qobject_cast<CodeField*>(control(field));
}

QLabel* MainWindow::label(Control label) const
{
    return qobject_cast<QLabel*>(control(label));
}

QPushButton* MainWindow::button(Control button) const
{
    return qobject_cast<QPushButton*>(control(button));
}

RouteListView* MainWindow::list() const
{
    // This cast is unchecked: it relies on the table giving RouteList the ListBox kind, for which
    // createList makes a RouteListView.
    return static_cast<RouteListView*>(control(Control::RouteList));
}

Text MainWindow::codeText(Airport airport)
{
    return toText(field(codeField(airport))->text());
}

void MainWindow::setCodeText(Airport airport, const Text& text)
{
    field(codeField(airport))->setText(toQString(text));
}

void MainWindow::setRouteHeader(const Text& text)
{
    label(Control::RouteHeader)->setText(toQString(text));
}

TwipSize MainWindow::screenSize()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return { twips(screen.width()), twips(screen.height()) };
}

TwipRect MainWindow::workArea()
{
    // Unlike screenSize(), this leaves out panels and taskbars, so left and top need not be 0.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return { twips(area.left()), twips(area.top()), twips(area.width()), twips(area.height()) };
}

TwipSize MainWindow::windowSize()
{
    // width() and height() cover the client area only: 400 wide with margins of 1 left and right
    // gives 402. Before the window is shown the margins may be an estimate.
    const QMargins frame = frameMargins(*this);
    return { twips(width() + frame.left() + frame.right()),
        twips(height() + frame.top() + frame.bottom()) };
}

// A top-level widget's position is that of its frame's outer corner.
void MainWindow::moveWindow(float left, float top)
{
    move(pixels(left), pixels(top));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Directly connected handlers finish inside this emit, before the close is accepted. A close()
    // from the program passes through here too.
    emit closing();
    event->accept();
}

} // namespace kelvaro
