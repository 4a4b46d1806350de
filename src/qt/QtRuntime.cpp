#include "qt/QtRuntime.h"

#include "core/form/MainForm.h"
#include "core/form/ProblemText.h"
#include "core/form/WindowDefinition.h"
#include "core/routes/RouteFilePath.h"
#include "core/text/RuntimeError.h"
#include "qt/CodeField.h"
#include "qt/FrameMargins.h"
#include "qt/MainWindow.h"
#include "qt/QtText.h"
#include "qt/RouteListModel.h"
#include "qt/RouteListView.h"
#include "qt/ScreenReaderEvents.h"
#include "qt/Twips.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>

namespace kelvaro {

QtRuntime::QtRuntime(
    std::filesystem::path programDirectory, std::optional<std::filesystem::path> ownRouteFile)
    : programDirectory_(std::move(programDirectory))
    , ownRouteFile_(std::move(ownRouteFile))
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
        [&form] { form.emptyField(Airport::Origin); });
    QObject::connect(window_->field(Control::DestinationField), &CodeField::doubleClicked,
        window_.get(), [&form] { form.emptyField(Airport::Destination); });
    // Only the user changes the selection: clearing resets the model, which
    // selects nothing, and appends leave the selection alone.
    QObject::connect(window_->list()->selectionModel(), &QItemSelectionModel::selectionChanged,
        window_.get(), [&form](const QItemSelection& selected) {
            if (!selected.isEmpty()) {
                form.copySelectedRoute();
            }
        });
    QObject::connect(window_->list(), &RouteListView::selectedRouteChosenAgain, window_.get(),
        [&form] { form.copySelectedRoute(); });
    QObject::connect(
        window_.get(), &MainWindow::closing, window_.get(), [&form] { form.windowClosing(); });
}

Text QtRuntime::codeText(Airport airport)
{
    return toText(window_->field(codeField(airport))->text());
}

void QtRuntime::setCodeText(Airport airport, const Text& text)
{
    window_->field(codeField(airport))->setText(toQString(text));
}

void QtRuntime::setRouteHeader(const Text& text)
{
    window_->label(Control::RouteHeader)->setText(toQString(text));
}

void QtRuntime::clearRoutes()
{
    window_->routeList().clear();
    window_->list()->scrollToTop();
}

void QtRuntime::appendRoute(ListEntry entry)
{
    window_->routeList().append(std::move(entry));
}

int QtRuntime::routeCount()
{
    return static_cast<int>(window_->routeList().entryCount());
}

std::optional<int> QtRuntime::selectedRoute()
{
    const QModelIndexList selected = window_->list()->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return selected.front().row();
}

ListEntry QtRuntime::route(int index)
{
    const RouteListModel& entries = window_->routeList();
    if (index < 0 || index >= entries.entryCount()) {
        throw RuntimeError(u"No list entry at that index");
    }
    return entries.entry(index);
}

// The list keeps the outcome for whoever tabs to it; it is told at once too.
void QtRuntime::describeRoutes(const Text& description)
{
    window_->list()->setAccessibleDescription(toQString(description));
    window_->announcer().announce(toQString(description));
}

void QtRuntime::copyToClipboard(const Text& text)
{
    QGuiApplication::clipboard()->setText(toQString(text));
}

TwipSize QtRuntime::screenSize()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return { twips(screen.width()), twips(screen.height()) };
}

TwipRect QtRuntime::workArea()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return { twips(area.left()), twips(area.top()), twips(area.width()), twips(area.height()) };
}

TwipSize QtRuntime::windowSize()
{
    const QMargins frame = frameMargins(*window_);
    return { twips(window_->width() + frame.left() + frame.right()),
        twips(window_->height() + frame.top() + frame.bottom()) };
}

// A top-level widget's position is that of its frame's outer corner.
void QtRuntime::moveWindow(float left, float top)
{
    window_->move(pixels(left), pixels(top));
}

std::filesystem::path QtRuntime::routeFilePath()
{
    return routeFileToRead(programDirectory_, ownRouteFile_);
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
