/*
 * Creates the window with the adapters for its list and hint, hands them to the form as its
 * services, and routes the window's signals back to the form. The services are references into
 * this object and the connected lambdas hold the form by reference, so both have to live as long
 * as calls can pass between them.
 */
#include "qt/QtRuntime.h"

#include "core/form/MainForm.h"
#include "core/routes/RouteFilePath.h"
#include "qt/CodeField.h"
#include "qt/HintLabel.h"
#include "qt/MainWindow.h"
#include "qt/QtRouteList.h"
#include "qt/QtText.h"
#include "qt/RouteListView.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>

namespace kelvaro {

// The adapters refer to parts of the window, so window_ is declared before them: it is built first
// and destroyed last.
QtRuntime::QtRuntime(
    std::filesystem::path programDirectory, std::optional<std::filesystem::path> ownRouteFile)
    : programDirectory_(std::move(programDirectory))
    , ownRouteFile_(std::move(ownRouteFile))
    , window_(std::make_unique<MainWindow>())
    , routeList_(std::make_unique<QtRouteList>(
          window_->routeList(), *window_->list(), window_->announcer()))
    , hint_(std::make_unique<HintLabel>(*window_->label(Control::HintLabel)))
{
}

QtRuntime::~QtRuntime() = default;

FormsRuntime QtRuntime::services()
{
    // The window and this object appear twice because each implements two of the services.
    return { *window_, *routeList_, *hint_, *this, *window_, *this };
}

void QtRuntime::start(MainForm& form)
{
    wire(form);
    // Placed before it is shown, so that the window does not appear elsewhere first and then jump.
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
            // selected holds only newly selected rows; it is empty when a selection is merely
            // removed.
            if (!selected.isEmpty()) {
                form.copySelectedRoute();
            }
        });
    QObject::connect(window_->list(), &RouteListView::selectedRouteChosenAgain, window_.get(),
        [&form] { form.copySelectedRoute(); });
    QObject::connect(
        window_.get(), &MainWindow::closing, window_.get(), [&form] { form.windowClosing(); });
}

void QtRuntime::copyToClipboard(const Text& text)
{
    QGuiApplication::clipboard()->setText(toQString(text));
}

std::filesystem::path QtRuntime::routeFilePath()
{
    return routeFileToRead(programDirectory_, ownRouteFile_);
}

void QtRuntime::pumpEvents()
{
    // Event handlers run inside this call, so the form can be entered again before it returns.
    QCoreApplication::processEvents();
}

void QtRuntime::endProgram()
{
    // close() runs closeEvent, so the form hears of the closing before the event loop is told to
    // end.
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
        // A capital is taken only if it needs as many UTF-16 units as the original, so the text
        // keeps its length: "eddf" becomes "EDDF", four units each.
        const bool sameLength
            = QChar::requiresSurrogates(capital) == QChar::requiresSurrogates(codePoint);
        upper.append(QString::fromUcs4(sameLength ? &capital : &codePoint, 1));
    }
    return toText(upper);
}

} // namespace kelvaro
