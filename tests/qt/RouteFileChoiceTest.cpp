/*
 * Starts the window with a program folder and, in one test, a second route file path, then
 * compares the entries shown after each search. The first test adds and removes the second file
 * while the same window stays open, so the choice has to be made anew at each search. The other
 * test passes a folder name that is not UTF-8 all the way through to the opened file.
 */
#include "QtTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

using kelvaro::Control;
using kelvaro::test::routeLine;

namespace {

std::filesystem::path nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

void writeRoutes(const std::filesystem::path& file, const QString& line)
{
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // caller clicks.
    std::ofstream(file, std::ios::binary) << line.toStdString() << "\r\n";
}

// Qt's own removal cannot name a folder that is no UTF-8.
struct RemovedAtEnd {
    std::filesystem::path folder;
    ~RemovedAtEnd()
    {
        std::error_code ignored;
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::filesystem::remove_all(folder, ignored);
    }
};

void query(kelvaro::test::StartedWindow& window)
{
    // Called once for each window; later searches only click the button, relying on the codes
    // already typed.
    QTest::keyClicks(window.control(Control::OriginField), "EDDF");
    QTest::keyClicks(window.control(Control::DestinationField), "EDDM");
    QTest::mouseClick(window.control(Control::GetRouteButton), Qt::LeftButton);
}

} // namespace

// Which route file the Linux window reads, and that its path stays the
// system's own bytes.
class RouteFileChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void ownRouteFileIsReadWhileItIsThere();
    void folderNamedInLatin1BytesOpensItsRouteFile();
};

void RouteFileChoiceTest::ownRouteFileIsReadWhileItIsThere()
{
    const kelvaro::test::RouteDirectory program(
        { routeLine("EDDF", "EDDM", "PRG", "001", "PROGRAM ROUTE") });
    const QTemporaryDir config;
    // Only the path is made here. Neither the "kelvaro" folder nor the file exists yet, so the
    // first search has to fall back to the program's routes.
    const std::filesystem::path own = nativePath(config.path()) / "kelvaro" / "routes.txt";
    kelvaro::test::StartedWindow window(nativePath(program.path()), own);

    query(window);
    // Polls while events run, since the entries need not be there as soon as the click returns.
    QTRY_COMPARE(window.shownEntries(), QStringList { "PRG,001 / PROGRAM ROUTE" });

    writeRoutes(own, routeLine("EDDF", "EDDM", "OWN", "001", "OWN ROUTE"));
    QTest::mouseClick(window.control(Control::GetRouteButton), Qt::LeftButton);
    QTRY_COMPARE(window.shownEntries(), QStringList { "OWN,001 / OWN ROUTE" });

    std::filesystem::remove(own);
    QTest::mouseClick(window.control(Control::GetRouteButton), Qt::LeftButton);
    QTRY_COMPARE(window.shownEntries(), QStringList { "PRG,001 / PROGRAM ROUTE" });
}

// Bytes that are no UTF-8 (Latin-1 "ÿ") could not come back from text.
void RouteFileChoiceTest::folderNamedInLatin1BytesOpensItsRouteFile()
{
    const QTemporaryDir base;
    // Declared after base, so it is destroyed first and the folder is gone before QTemporaryDir
    // removes its own. The hex escape ends at the "-", which is no hex digit, leaving the single
    // byte FF.
    const RemovedAtEnd removed { nativePath(base.path()) / "dir-\xFF-x" };
    writeRoutes(
        removed.folder / "routes.txt", routeLine("EDDF", "EDDM", "LAT", "001", "LATIN ONE"));
    kelvaro::test::StartedWindow window(removed.folder, std::nullopt);

    query(window);
    QTRY_COMPARE(window.shownEntries(), QStringList { "LAT,001 / LATIN ONE" });
}

QTEST_MAIN(RouteFileChoiceTest)
#include "RouteFileChoiceTest.moc"
