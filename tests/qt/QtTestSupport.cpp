/*
 * Sets up the Qt window tests: writes a route file to a temporary folder, starts the form on a
 * real window and drives the event loop under a time limit. A RouteDirectory must outlive the
 * searches of a StartedWindow given its path, because QTemporaryDir deletes the folder when it
 * goes. Setup that fails ends the whole process through qFatal.
 */
#include "QtTestSupport.h"

#include "qt/MainWindow.h"
#include "qt/RouteListModel.h"
#include "support/TestClocks.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace kelvaro::test {

namespace {
constexpr int mainLoopLimitMs = 20000;
}

QString routeLine(const QString& origin, const QString& destination, const QString& first,
    const QString& second, const QString& route)
{
    // The arg overload with several arguments fills all places in one pass, so a "%1" inside a
    // route text stays as it is.
    return QStringLiteral("\"%1,%2\",\"%3\",\"%4\",0,%5")
        .arg(origin, destination, first, second, route);
}

RouteDirectory::RouteDirectory(const QStringList& lines)
{
    QFile file(directory_.filePath(QStringLiteral("routes.txt")));
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot write the route file fixture");
    }
    for (const QString& line : lines) {
        // The file is not opened in text mode, so "\r\n" reaches the disk unchanged on every
        // platform.
        file.write(line.toUtf8() + "\r\n");
    }
}

StartedWindow::StartedWindow(const QString& programDirectory)
    : StartedWindow(QFile::encodeName(programDirectory).toStdString(), std::nullopt)
{
}

StartedWindow::StartedWindow(
    std::filesystem::path programDirectory, std::optional<std::filesystem::path> ownRouteFile)
    : runtime(std::move(programDirectory), std::move(ownRouteFile))
    , form(runtime.services(), testing::pumpAfterEveryMatch())
{
    runtime.start(form);
    if (!QTest::qWaitForWindowActive(&runtime.window())) {
        qFatal("the window never became active");
    }
}

QWidget* StartedWindow::control(Control control) const
{
    return runtime.window().control(control);
}

QStringList StartedWindow::shownEntries() const
{
    const RouteListModel& model = runtime.window().routeList();
    QStringList entries;
    for (int row = 0; row < model.rowCount(); ++row) {
        entries << model.index(row).data().toString();
    }
    return entries;
}

void whenever(std::function<bool()> condition, std::function<void()> action)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (condition()) {
            timer->deleteLater();
            // Stopped before action runs: if action enters a nested event loop, a live zero timer
            // would fire there and run it again. deleteLater, unlike delete, keeps this lambda and
            // its captures alive until it returns.
            timer->stop();
            action();
        }
    });
    timer->start(0);
}

int runMainLoop()
{
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    limit.start(mainLoopLimitMs);
    return QApplication::exec();
}

} // namespace kelvaro::test
