/*
 * Starts the main window on the primary screen and checks where its outer frame lies and how large
 * it is, in the pixels Qt reports and in the twips the window reports or takes. Each test builds
 * its own window, so no position or size passes from one to the next. The expected values are
 * worked out from the screen found at run time, so the same code holds for a large screen and a
 * small one.
 */
#include "QtTestSupport.h"

#include "qt/MainWindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// Run once per screen, the screen given by the platform's configuration.
class CentreWindowTest : public QObject {
    Q_OBJECT

private slots:
    void centredOnTheScreenUnlessLargerThanTheWorkArea();
    void outerSizeIncludesTheFrame();
    void movesPlaceTheOuterEdge();
};

// On the small screen the window is larger than the work area both ways.
void CentreWindowTest::centredOnTheScreenUnlessLargerThanTheWorkArea()
{
    kelvaro::test::StartedWindow window(QDir::tempPath());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect outer = window.runtime.window().frameGeometry();
    QVERIFY(outer.width() > 800 && outer.height() > 257);
    const bool wider = outer.width() > work.width();
    const bool higher = outer.height() > work.height();
    // The half is rounded, not cut off: 1024 pixels of screen less 813 of window leave 211, and
    // 105.5 becomes 106 where integer division gives 105. Width and height are decided separately.
    QCOMPARE(outer.left(), wider ? work.left() : qRound((screen.width() - outer.width()) / 2.0));
    QCOMPARE(outer.top(), higher ? work.top() : qRound((screen.height() - outer.height()) / 2.0));
    QVERIFY(work.contains(outer.topLeft()));
}

void CentreWindowTest::outerSizeIncludesTheFrame()
{
    kelvaro::test::StartedWindow window(QDir::tempPath());
    const QRect outer = window.runtime.window().frameGeometry();
    const kelvaro::TwipSize windowSize = window.runtime.window().windowSize();
    QCOMPARE(windowSize.width, float(outer.width() * kelvaro::twipsPerPixel));
    QCOMPARE(windowSize.height, float(outer.height() * kelvaro::twipsPerPixel));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const kelvaro::TwipSize screenSize = window.runtime.window().screenSize();
    QCOMPARE(screenSize.width, float(screen.width() * kelvaro::twipsPerPixel));
    QCOMPARE(screenSize.height, float(screen.height() * kelvaro::twipsPerPixel));
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const kelvaro::TwipRect workArea = window.runtime.window().workArea();
    QCOMPARE(QRectF(workArea.left, workArea.top, workArea.width, workArea.height),
        QRectF(work.left() * kelvaro::twipsPerPixel, work.top() * kelvaro::twipsPerPixel,
            work.width() * kelvaro::twipsPerPixel, work.height() * kelvaro::twipsPerPixel));
}

void CentreWindowTest::movesPlaceTheOuterEdge()
{
    kelvaro::test::StartedWindow window(QDir::tempPath());
    const QSize outerSize = window.runtime.window().frameGeometry().size();
    // Twips go in and pixels come out: at 15 twips to the pixel, -150 and 300 become -10 and 20. A
    // left edge beyond the screen is kept, not pulled back.
    window.runtime.window().moveWindow(-150, 300);
    QTRY_COMPARE(window.runtime.window().frameGeometry(), QRect(QPoint(-10, 20), outerSize));
}

QTEST_MAIN(CentreWindowTest)
#include "CentreWindowTest.moc"
