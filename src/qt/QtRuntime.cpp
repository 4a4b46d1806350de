#include "qt/QtRuntime.h"

#include "core/form/MainForm.h"
#include "core/form/ProblemText.h"
#include "core/form/WindowDefinition.h"
#include "core/text/RuntimeError.h"
#include "qt/CodeField.h"
#include "qt/FrameMargins.h"
#include "qt/MainWindow.h"
#include "qt/QtText.h"
#include "qt/RouteListModel.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>

namespace kelvaro {

namespace {

constexpr float twipsPerPixel = 15;

float twips(int pixels)
{
    return static_cast<float>(pixels) * twipsPerPixel;
}

int pixels(float twips)
{
    return qRound(twips / twipsPerPixel);
}

} // namespace

QtRuntime::QtRuntime(QString programDirectory)
    : programDirectory_(std::move(programDirectory))
    , window_(std::make_unique<MainWindow>())
{
}

QtRuntime::~QtRuntime() = default;

void QtRuntime::start(MainForm& form)
{
    wire(form);
    form.centreWindow();
    window_->field(Control::OriginField)->setFocus();
    window_->show();
}

void QtRuntime::wire(MainForm& form)
{
    QObject::connect(window_->button(Control::GetRouteButton), &QPushButton::clicked, window_.get(),
        [&form] { form.getRoute(); });
    QObject::connect(window_->button(Control::EndProgramButton), &QPushButton::clicked,
        window_.get(), [&form] { form.endProgram(); });
    QObject::connect(window_->field(Control::OriginField), &CodeField::doubleClicked, window_.get(),
        [&form] { form.emptyField(Control::OriginField); });
    QObject::connect(window_->field(Control::DestinationField), &CodeField::doubleClicked,
        window_.get(), [&form] { form.emptyField(Control::DestinationField); });
    // Only the user changes the selection: clearing resets the model, which
    // selects nothing, and appends leave the selection alone.
    QObject::connect(window_->list()->selectionModel(), &QItemSelectionModel::selectionChanged,
        window_.get(), [&form](const QItemSelection& selected) {
            if (!selected.isEmpty()) {
                form.copySelectedRoute();
            }
        });
    QObject::connect(
        window_.get(), &MainWindow::closing, window_.get(), [&form] { form.windowClosing(); });
}

QLineEdit* QtRuntime::field(Control field) const
{
    QLineEdit* widget = window_->field(field);
    if (widget == nullptr) {
        throw RuntimeError(u"Not a text field");
    }
    return widget;
}

Text QtRuntime::fieldText(Control field)
{
    return toText(this->field(field)->text());
}

void QtRuntime::setFieldText(Control field, const Text& text)
{
    this->field(field)->setText(toQString(text));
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
    if (list != Control::RouteList) {
        throw RuntimeError(u"Not a list box");
    }
}

void QtRuntime::clearList(Control list)
{
    requireList(list);
    window_->routeList().clear();
    window_->list()->scrollToTop();
}

void QtRuntime::appendListItem(Control list, ListEntry entry)
{
    requireList(list);
    window_->routeList().append(toQString(entry.text), entry.routeTextAt);
}

std::int32_t QtRuntime::listCount(Control list)
{
    requireList(list);
    return static_cast<std::int32_t>(window_->routeList().entryCount());
}

std::optional<std::int32_t> QtRuntime::selectedListItem(Control list)
{
    requireList(list);
    const QModelIndexList selected = window_->list()->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return selected.front().row();
}

ListEntry QtRuntime::listItem(Control list, std::int32_t index)
{
    requireList(list);
    const RouteListModel& entries = window_->routeList();
    if (index < 0 || index >= entries.entryCount()) {
        throw RuntimeError(u"Invalid list index");
    }
    return { toText(entries.entry(index)), entries.routeTextAt(index) };
}

void QtRuntime::describeList(Control list, const Text& description)
{
    requireList(list);
    window_->list()->setAccessibleDescription(toQString(description));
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
    QCoreApplication::processEvents();
}

void QtRuntime::endProgram()
{
    window_->close();
    QCoreApplication::exit(0);
}

// Character by character: QString::toUpper would turn ß into SS.
Text QtRuntime::upperCase(const Text& text)
{
    const QString from = toQString(text);
    QString upper;
    upper.reserve(from.size());
    for (const char32_t codePoint : from.toUcs4()) {
        const char32_t capital = QChar::toUpper(codePoint);
        const bool sameLength
            = QChar::requiresSurrogates(capital) == QChar::requiresSurrogates(codePoint);
        upper.append(QString::fromUcs4(sameLength ? &capital : &codePoint, 1));
    }
    return toText(upper);
}

// Shortened to the hint's lines, whole in its tooltip.
void QtRuntime::showProblem(const Problem& problem)
{
    QLabel* hint = window_->label(Control::HintLabel);
    const QFontMetrics metrics(hint->font());
    const QRect room = hint->contentsRect();
    const auto fits = [&](const Text& candidate) {
        const QRect needed = metrics.boundingRect(
            QRect(0, 0, room.width(), 10 * room.height()), Qt::TextWordWrap, toQString(candidate));
        return needed.height() <= room.height() && needed.width() <= room.width();
    };
    showHint(toQString(shortenedToFit(problem, fits)), problemColour);
    hint->setToolTip(toQString(wording(problem)));
}

void QtRuntime::clearProblem()
{
    const ControlDefinition& hint = definitionOf(Control::HintLabel);
    showHint(toQString(Text(hint.startText)), *hint.textColour);
    window_->label(Control::HintLabel)->setToolTip({});
}

void QtRuntime::showHint(const QString& text, std::uint32_t colour)
{
    QLabel* hint = window_->label(Control::HintLabel);
    QPalette palette = hint->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(colour));
    hint->setPalette(palette);
    hint->setText(text);
}

} // namespace kelvaro
