/*
 * Drives a running window with simulated keys and mouse and checks the list, the clipboard, the
 * header and the hint. init writes a route file and starts a window on it; query types two codes
 * and clicks the button. The search runs inside that click but lets other events through, so a
 * test can step in halfway with kelvaro::test::whenever and end, replace or change the search. The
 * runtime's own list can be counted as soon as the click returns, while the rows of the view are
 * awaited with the QTRY macros.
 */
#include "QtTestSupport.h"

#include "qt/MainWindow.h"
#include "qt/QtRouteList.h"
#include "qt/QtText.h"
#include "qt/RouteListModel.h"
#include "qt/RouteListView.h"
#include "support/AllocationLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

using kelvaro::Control;
using kelvaro::test::routeLine;

Q_DECLARE_METATYPE(kelvaro::Control)

namespace {

// Large enough that a search is far from its end when a test steps in at three or five entries.
constexpr int manyRoutes = 400;

// What the user does once a route has been selected. CopyKeyNoneSelected differs from the others
// in its preparation too: the list then has a current row but no selection.
enum class ListAction { Click, DoubleClick, ClickThird, CopyKey, CopyKeyNoneSelected };

QStringList fixtureLines()
{
    QStringList lines;
    // The route to LOWW sits among three from EDDF to EDDM, so a search that looked at the origin
    // alone would list four entries, and the expected order is that of the file.
    lines << routeLine("EDDF", "EDDM", "TEC", "001", "ROUTE ONE DCT")
          << routeLine("EDDF", "LOWW", "ABC", "002", "TO VIENNA")
          << routeLine("EDDF", "EDDM", "ABC", "003", "ROUTE TWO")
          << routeLine("EDDF", "EDDM", "XYZ", "004", "ROUTE THREE");
    for (int i = 0; i < manyRoutes; ++i) {
        // The number is padded to three digits, so 7 becomes "007".
        lines << routeLine("KJFK", "KBOS", "NRT", QString::number(i).rightJustified(3, u'0'),
            QStringLiteral("LONG RUN %1").arg(i));
    }
    // The only route to KLAX comes after the long run, so a search for it has to read past all 400
    // others.
    lines << routeLine("KJFK", "KLAX", "ONE", "999", "WEST");
    return lines;
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

const QWidget* shownToolTip()
{
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        // Qt gives its tooltip no public accessor, but the label is a top-level widget with this
        // object name. It can stay around while hidden, hence the test for visibility. Null means
        // that no tooltip is shown.
        if (widget->objectName() == QStringLiteral("qtooltip_label") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace

// Needed for the action column. It follows the namespace because the enum must be defined first
// and the macro must stand at global scope.
Q_DECLARE_METATYPE(ListAction)

class QtRuntimeEventsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void queryByClickingTheButtonWithTypedCodes();
    void upperCaseKeepsEachCharactersPlace();
    void mouseClickInTheListCopiesTheRoute();
    void theSelectedRouteIsCopiedAgain_data();
    void theSelectedRouteIsCopiedAgain();
    void longEntryIsShownCutAndCopiedWhole();
    void tooltipFitsTheScreen_data();
    void tooltipFitsTheScreen();
    void listScrollsSidewaysToTheLongestRoute();
    void keyboardSelectionCopiesTheRoute_data();
    void keyboardSelectionCopiesTheRoute();
    void clearingAndFillingTheListCopyNothing();
    void doubleClickEmptiesOnlyThatField_data();
    void doubleClickEmptiesOnlyThatField();
    void enterOrEscapeInAFieldPressesNoButton_data();
    void enterOrEscapeInAFieldPressesNoButton();
    void enterOnAFocusedButtonPressesIt_data();
    void enterOnAFocusedButtonPressesIt();
    void endingDuringASearchExitsWithZero_data();
    void endingDuringASearchExitsWithZero();
    void secondQueryDuringASearchWins();
    void typingDuringASearchChangesWhatIsMatched();
    void missingRouteFileIsShownUntilTheNextQuery();
    void longPathIsShortenedInTheHintAndWholeInItsTooltip();
    void listWithoutMemoryForAnEntryKeepsTheEntriesItHolds();

private:
    // Types into the fields without emptying them first, so it suits fields that are still empty.
    // A test that searches again clicks the button or clears a field itself.
    void query(const QString& origin, const QString& destination);
    QWidget* control(Control control) const
    {
        return window_->control(control);
    }
    QListView* list() const
    {
        return window_->runtime.window().list();
    }
    // Counts the runtime's list and not the rows of the view, so the conditions that watch a
    // search in progress can rely on it.
    int entryCount() const
    {
        return window_->runtime.routeList().routeCount();
    }

    // The order matters: members are destroyed in reverse, so the window goes before the directory
    // it was started on.
    std::unique_ptr<kelvaro::test::RouteDirectory> routes_;
    std::unique_ptr<kelvaro::test::StartedWindow> window_;
};

void QtRuntimeEventsTest::init()
{
    // The file has to exist before the window is started on its directory. The clipboard belongs
    // to the whole application, so it is emptied to keep one row's copy from passing for the next
    // one's.
    routes_ = std::make_unique<kelvaro::test::RouteDirectory>(fixtureLines());
    window_ = std::make_unique<kelvaro::test::StartedWindow>(routes_->path());
    QGuiApplication::clipboard()->clear();
}

void QtRuntimeEventsTest::cleanup()
{
    window_.reset();
    routes_.reset();
}

void QtRuntimeEventsTest::query(const QString& origin, const QString& destination)
{
    QTest::keyClicks(control(Control::OriginField), origin);
    QTest::keyClicks(control(Control::DestinationField), destination);
    QTest::mouseClick(control(Control::GetRouteButton), Qt::LeftButton);
}

void QtRuntimeEventsTest::queryByClickingTheButtonWithTypedCodes()
{
    query("eddf", "eddm");
    // Entries come in the order of the file. The three letters and the number precede the slash,
    // and the route follows it.
    QTRY_COMPARE(window_->shownEntries(),
        (QStringList {
            "TEC,001 / ROUTE ONE DCT", "ABC,003 / ROUTE TWO", "XYZ,004 / ROUTE THREE" }));
    // Codes typed in small letters are found, and the fields themselves are rewritten in capitals
    // by the click.
    QCOMPARE(control(Control::OriginField)->property("text").toString(), "EDDF");
    QCOMPARE(control(Control::DestinationField)->property("text").toString(), "EDDM");
    QCOMPARE(control(Control::RouteHeader)->property("text").toString(), "EDDF - EDDM");
}

// As on Windows: a letter whose capital is longer (sharp s, a ligature) stays.
void QtRuntimeEventsTest::upperCaseKeepsEachCharactersPlace()
{
    // Typed as a keyboard layout with these letters would type them.
    control(Control::OriginField)->setProperty("text", QString::fromUtf16(u"stra\u00dfe"));
    // Full Unicode capitals would turn the ligature into "FI" and these 4 characters into 5, and
    // "straße" with its 6 into 7. The accented letter has a capital of equal length and does
    // change.
    control(Control::DestinationField)->setProperty("text", QString::fromUtf16(u"\ufb01x \u00e9"));
    QTest::mouseClick(control(Control::GetRouteButton), Qt::LeftButton);
    QCOMPARE(control(Control::OriginField)->property("text").toString(),
        QString::fromUtf16(u"STRA\u00dfE"));
    QCOMPARE(control(Control::DestinationField)->property("text").toString(),
        QString::fromUtf16(u"\ufb01X \u00c9"));
}

void QtRuntimeEventsTest::mouseClickInTheListCopiesTheRoute()
{
    query("EDDF", "EDDM");
    QTRY_COMPARE(list()->model()->rowCount(), 3);
    // visualRect is in the viewport's coordinates, so the mouse events go to the viewport and not
    // to the list around it.
    const QRect second = list()->visualRect(list()->model()->index(1, 0));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, second.center());
    // Only the part after the slash reaches the clipboard, although the selected entry still holds
    // the whole text.
    QCOMPARE(clipboardText(), "ROUTE TWO");
    QCOMPARE(window_->runtime.routeList().selectedRoute()->text,
        window_->runtime.window().routeList().entry(1).text);
}

void QtRuntimeEventsTest::theSelectedRouteIsCopiedAgain_data()
{
    QTest::addColumn<ListAction>("action");
    QTest::addColumn<QString>("copied");
    // Counts how often the clipboard changes, which its text alone cannot show: a second copy of
    // the same route leaves the same text.
    QTest::addColumn<int>("copies");
    QTest::newRow("click on the selected route") << ListAction::Click << "ROUTE TWO" << 1;
    // Each of the two presses copies, so a double click copies twice.
    QTest::newRow("double click on the selected route")
        << ListAction::DoubleClick << "ROUTE TWO" << 2;
    // This click both changes the selection and is a click on a selected route, yet it must copy
    // once and not twice.
    QTest::newRow("click on another route") << ListAction::ClickThird << "ROUTE THREE" << 1;
    QTest::newRow("copy key on the selected route") << ListAction::CopyKey << "ROUTE TWO" << 1;
    // Qt's own copy key would take the current row, which nobody selected.
    QTest::newRow("copy key with none selected")
        << ListAction::CopyKeyNoneSelected << "elsewhere" << 0;
}

// The second route selected, then something else copied elsewhere.
void QtRuntimeEventsTest::theSelectedRouteIsCopiedAgain()
{
    QFETCH(ListAction, action);
    QFETCH(QString, copied);
    QFETCH(int, copies);
    query("EDDF", "EDDM");
    QTRY_COMPARE(list()->model()->rowCount(), 3);
    const QModelIndex second = list()->model()->index(1, 0);
    const QPoint at = list()->visualRect(second).center();
    if (action == ListAction::CopyKeyNoneSelected) {
        list()->setFocus();
        // NoUpdate moves the current row without selecting it, a state in which Qt's view and a
        // plain list box differ.
        list()->selectionModel()->setCurrentIndex(second, QItemSelectionModel::NoUpdate);
    } else {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(clipboardText(), "ROUTE TWO");
    }
    QTRY_VERIFY(list()->hasFocus());
    QGuiApplication::clipboard()->setText("elsewhere");
    // The spy is created after the text is set, so that this change is not counted. The text
    // "elsewhere" then shows whether anything was copied over it.
    QSignalSpy changes(QGuiApplication::clipboard(), &QClipboard::dataChanged);

    switch (action) {
    case ListAction::Click:
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        break;
    case ListAction::DoubleClick:
        // What a window system sends: the second press comes as the double click.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, at);
        break;
    case ListAction::ClickThird:
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
            list()->visualRect(list()->model()->index(2, 0)).center());
        break;
    case ListAction::CopyKey:
    case ListAction::CopyKeyNoneSelected:
        QTest::keySequence(list(), QKeySequence::Copy);
        break;
    }
    QCOMPARE(clipboardText(), copied);
    QCOMPARE(changes.count(), copies);
}

// Laying out a row of millions of characters would freeze the window.
void QtRuntimeEventsTest::longEntryIsShownCutAndCopiedWhole()
{
    // With the 10 characters of "ABC,001 / " in front, the entry has 20010.
    const QString route(20000, u'r');
    window_->runtime.routeList().appendRoute(
        { kelvaro::toText(QStringLiteral("ABC,001 / ") + route), 10 });
    QTRY_COMPARE(list()->model()->rowCount(), 1);
    const QString shown = list()->model()->index(0, 0).data().toString();
    // The first 10000 characters and one ellipsis. The cut concerns what is shown: the clipboard
    // below still gets all 20000 characters of the route.
    QCOMPARE(shown.size(), 10001);
    QCOMPARE(shown.back(), QChar(0x2026));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
        list()->visualRect(list()->model()->index(0, 0)).center());
    QCOMPARE(clipboardText(), route);
}

void QtRuntimeEventsTest::tooltipFitsTheScreen_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("cut");
    QString words;
    // The phrase has 23 characters, so 1677 rounds give 38571, and left() then trims them to the
    // exact length.
    while (words.size() < 38563) {
        words += QStringLiteral("ANEKI Y163 NATOR UL608 ");
    }
    QTest::newRow("short") << "ROUTE ONE DCT" << false;
    // The tooltip's text is read back as HTML, so tags in a route have to be escaped to come out
    // as they were typed.
    QTest::newRow("markup shown as typed") << "<b>ANEKI</b> & <i>NATOR</i>" << false;
    QTest::newRow("38,563 characters in words") << words.left(38563) << true;
    // Without a blank there is no natural place to break the line, so wrapping at words alone
    // would leave it wider than the screen.
    QTest::newRow("one word of 20,000 characters") << QString(20000, u'W') << true;
}

void QtRuntimeEventsTest::tooltipFitsTheScreen()
{
    QFETCH(QString, route);
    QFETCH(bool, cut);
    const QString entry = QStringLiteral("ABC,001 / ") + route;
    window_->runtime.routeList().appendRoute({ kelvaro::toText(entry), 10 });
    QTRY_COMPARE(list()->model()->rowCount(), 1);
    // The middle of a very long row lies far outside the viewport, so only the height is taken
    // from the row, and x stays near the left edge.
    const QPoint at(20, list()->visualRect(list()->model()->index(0, 0)).center().y());
    // Sending the event directly avoids waiting for the delay before a tooltip appears.
    QHelpEvent hover(QEvent::ToolTip, at, list()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list()->viewport(), &hover);

    QTRY_VERIFY(shownToolTip() != nullptr);
    const QRect screen = list()->screen()->availableGeometry();
    // Without the frame that the offscreen platform gives every window.
    const QRect tip = shownToolTip()->geometry();
    QVERIFY(screen.contains(tip));
    // The limit is half the screen each way, with 10 pixels to spare for the tooltip's margins:
    // 410 by 310 on a screen of 800 by 600.
    QVERIFY(tip.width() <= screen.width() / 2 + 10 && tip.height() <= screen.height() / 2 + 10);
    QTextDocument shown;
    // Going through a document turns the markup back into the characters a reader sees, with a
    // line feed for each break.
    shown.setHtml(QToolTip::text());
    QString text = shown.toPlainText();
    if (!cut) {
        QCOMPARE(text, entry);
        return;
    }
    // More than two breaks mean at least four lines, so the text was wrapped and not just cut
    // after the first.
    QVERIFY(text.count(u'\n') > 2);
    QVERIFY(text.endsWith(QChar(0x2026)));
    // Only blanks at the ends of the lines are left out before the cut.
    text.chop(1);
    // Wrapping drops blanks at line ends, so both sides are compared without blanks: "ANEKI Y163"
    // broken in two and left whole both become "ANEKIY163". The entry is copied first because
    // remove() changes the string it is called on.
    QVERIFY(QString(entry).remove(u' ').startsWith(text.remove(u'\n').remove(u' ')));
}

void QtRuntimeEventsTest::listScrollsSidewaysToTheLongestRoute()
{
    window_->runtime.routeList().appendRoute({ u"ABC,001 / SHORT", 10 });
    // The longest entry stands between two short ones, so a width taken from the first or the last
    // row would not be enough.
    window_->runtime.routeList().appendRoute({ u"ABC,002 / " + kelvaro::Text(300, u'W'), 10 });
    window_->runtime.routeList().appendRoute({ u"ABC,003 / SHORT AGAIN", 10 });
    QTRY_COMPARE(list()->model()->rowCount(), 3);
    // The maximum is the width of the contents less that of the viewport, so this asks for
    // contents more than twice as wide as what is shown.
    QTRY_VERIFY(list()->horizontalScrollBar()->maximum() > list()->viewport()->width());
    const QModelIndex longest = list()->model()->index(1, 0);
    QCOMPARE(longest.data(Qt::ToolTipRole).toString(), longest.data().toString());
    // The end of the text is still there: the row is reached by scrolling and is not shortened to
    // fit.
    QCOMPARE(longest.data().toString().right(3), "WWW");
}

void QtRuntimeEventsTest::keyboardSelectionCopiesTheRoute_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("route");
    // The first key while nothing is selected, as in a list box.
    QTest::newRow("Down first") << QList<int> { Qt::Key_Down } << "ROUTE ONE DCT";
    QTest::newRow("Up first") << QList<int> { Qt::Key_Up } << "ROUTE ONE DCT";
    QTest::newRow("Home first") << QList<int> { Qt::Key_Home } << "ROUTE ONE DCT";
    QTest::newRow("End") << QList<int> { Qt::Key_End } << "ROUTE THREE";
    QTest::newRow("Home after End") << QList<int> { Qt::Key_End, Qt::Key_Home } << "ROUTE ONE DCT";
    // The three routes are ONE DCT, TWO and THREE, so one step up from the last and one step down
    // from the first both end on the second.
    QTest::newRow("Up after End") << QList<int> { Qt::Key_End, Qt::Key_Up } << "ROUTE TWO";
    QTest::newRow("Down after Home") << QList<int> { Qt::Key_Home, Qt::Key_Down } << "ROUTE TWO";
}

void QtRuntimeEventsTest::keyboardSelectionCopiesTheRoute()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, route);
    query("EDDF", "EDDM");
    QTRY_COMPARE(list()->model()->rowCount(), 3);
    list()->setFocus();
    QTRY_VERIFY(list()->hasFocus());
    for (int key : keys) {
        // Each key that moves the selection copies a route, so after several keys the clipboard
        // holds that of the last.
        QTest::keyClick(list(), static_cast<Qt::Key>(key));
    }
    QCOMPARE(clipboardText(), route);
}

void QtRuntimeEventsTest::clearingAndFillingTheListCopyNothing()
{
    query("EDDF", "EDDM");
    QTRY_COMPARE(list()->model()->rowCount(), 3);
    list()->setFocus();
    QTRY_VERIFY(list()->hasFocus());
    QTest::keyClick(list(), Qt::Key_End);
    QCOMPARE(clipboardText(), "ROUTE THREE");
    // A marker that any copy made by the new query would overwrite.
    QGuiApplication::clipboard()->setText("kept");

    // A new query clears the list and fills it again; it shows from its top
    // with nothing selected.
    QTest::mouseClick(control(Control::GetRouteButton), Qt::LeftButton);
    QTRY_COMPARE(list()->model()->rowCount(), 3);
    QCOMPARE(clipboardText(), "kept");
    // Both are checked, because a view can keep a current row with nothing selected, and the next
    // arrow key would then start from there.
    QVERIFY(!list()->selectionModel()->hasSelection());
    QVERIFY(!list()->currentIndex().isValid());
    // A point just inside the top left corner has to hit the first row, so the list is not left
    // scrolled to where End had taken it.
    QCOMPARE(list()->indexAt(QPoint(2, 2)).row(), 0);
}

void QtRuntimeEventsTest::doubleClickEmptiesOnlyThatField_data()
{
    QTest::addColumn<Control>("clicked");
    QTest::addColumn<Control>("other");
    QTest::newRow("origin field") << Control::OriginField << Control::DestinationField;
    QTest::newRow("destination field") << Control::DestinationField << Control::OriginField;
}

void QtRuntimeEventsTest::doubleClickEmptiesOnlyThatField()
{
    QFETCH(Control, clicked);
    QFETCH(Control, other);
    query("EDDF", "EDDM");
    QTRY_COMPARE(list()->model()->rowCount(), 3);
    QWidget* field = control(clicked);
    field->setFocus();

    // A line edit would normally select the word under a double click. The field has to end up
    // empty instead, not merely selected.
    QTest::mouseDClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, field->height() / 2));
    QCOMPARE(field->property("text").toString(), "");
    // The second time the field is already empty and has to stay so without any other effect.
    QTest::mouseDClick(field, Qt::LeftButton);
    QCOMPARE(field->property("text").toString(), "");

    // The header and the list still show the last search: emptying a field does not start a new
    // one.
    QVERIFY(!control(other)->property("text").toString().isEmpty());
    QCOMPARE(control(Control::RouteHeader)->property("text").toString(), "EDDF - EDDM");
    QCOMPARE(list()->model()->rowCount(), 3);
    QCOMPARE(QApplication::focusWidget(), field);
}

void QtRuntimeEventsTest::enterOrEscapeInAFieldPressesNoButton_data()
{
    QTest::addColumn<Control>("field");
    QTest::addColumn<int>("key");
    QTest::newRow("Enter in the origin field") << Control::OriginField << int(Qt::Key_Return);
    QTest::newRow("keypad Enter in the destination field")
        << Control::DestinationField << int(Qt::Key_Enter);
    QTest::newRow("Escape in the origin field") << Control::OriginField << int(Qt::Key_Escape);
    QTest::newRow("Escape in the destination field")
        << Control::DestinationField << int(Qt::Key_Escape);
}

void QtRuntimeEventsTest::enterOrEscapeInAFieldPressesNoButton()
{
    QFETCH(Control, field);
    QFETCH(int, key);
    // Counting clicks catches a press even if it had no visible result. Both buttons are watched,
    // as Enter could reach one and Escape the other.
    QSignalSpy queries(
        qobject_cast<QPushButton*>(control(Control::GetRouteButton)), &QPushButton::clicked);
    QSignalSpy ends(
        qobject_cast<QPushButton*>(control(Control::EndProgramButton)), &QPushButton::clicked);
    QTest::keyClicks(control(field), "eddf");

    QTest::keyClick(control(field), static_cast<Qt::Key>(key));
    // Gives a click that was posted and not sent at once the chance to arrive before the spies are
    // counted.
    QCoreApplication::processEvents();

    QCOMPARE(queries.count(), 0);
    QCOMPARE(ends.count(), 0);
    // The small letters are evidence as well: a query would have rewritten them in capitals.
    QCOMPARE(control(field)->property("text").toString(), "eddf");
    QCOMPARE(control(Control::RouteHeader)->property("text").toString(), "");
    QVERIFY(window_->runtime.window().isVisible());
}

void QtRuntimeEventsTest::enterOnAFocusedButtonPressesIt_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void QtRuntimeEventsTest::enterOnAFocusedButtonPressesIt()
{
    QFETCH(int, key);
    QTest::keyClicks(control(Control::OriginField), "eddf");
    QTest::keyClicks(control(Control::DestinationField), "eddm");
    // The focus is set directly, so the test does not depend on the tab order. Each row has a new
    // window, so three entries can only come from this key.
    control(Control::GetRouteButton)->setFocus();
    QTest::keyClick(control(Control::GetRouteButton), static_cast<Qt::Key>(key));
    QTRY_COMPARE(window_->shownEntries().size(), 3);
}

void QtRuntimeEventsTest::endingDuringASearchExitsWithZero_data()
{
    QTest::addColumn<bool>("fromTitleBar");
    QTest::newRow("End Program") << false;
    QTest::newRow("title bar") << true;
}

void QtRuntimeEventsTest::endingDuringASearchExitsWithZero()
{
    QFETCH(bool, fromTitleBar);
    QTest::keyClicks(control(Control::OriginField), "KJFK");
    QTest::keyClicks(control(Control::DestinationField), "KBOS");
    // The end is asked for from within the search, when 5 of the 400 routes have been listed.
    kelvaro::test::whenever([this] { return entryCount() == 5; },
        [this, fromTitleBar] {
            if (fromTitleBar) {
                window_->runtime.window().close();
            } else {
                QTest::mouseClick(control(Control::EndProgramButton), Qt::LeftButton);
            }
        });
    // The click is put off until the main loop runs. Made directly, it would run the whole search
    // before runMainLoop is entered, and there would be no loop to leave and no exit code to test.
    QTimer::singleShot(
        0, [this] { QTest::mouseClick(control(Control::GetRouteButton), Qt::LeftButton); });

    QCOMPARE(kelvaro::test::runMainLoop(), 0);
    // Still 5: the search stops where it was and adds nothing after the end was asked for.
    QCOMPARE(entryCount(), 5);
    QVERIFY(!window_->runtime.window().isVisible());
}

void QtRuntimeEventsTest::secondQueryDuringASearchWins()
{
    query("KJFK", "KBOS");
    // The first search is complete and the list holds 400 entries. The count of 3 is therefore
    // first met after the next click has emptied the list and begun to fill it again.
    QTRY_COMPARE(list()->model()->rowCount(), manyRoutes);

    kelvaro::test::whenever([this] { return entryCount() == 3; },
        [this] {
            auto* destination = qobject_cast<QLineEdit*>(control(Control::DestinationField));
            destination->clear();
            QTest::keyClicks(destination, "klax");
            // This click comes while the outer one is still searching. The older search has to
            // give way, or its KBOS routes would be mixed with the one found here.
            QTest::mouseClick(control(Control::GetRouteButton), Qt::LeftButton);
        });
    QTest::mouseClick(control(Control::GetRouteButton), Qt::LeftButton);

    // One entry in all: the three that the older search had listed are gone too.
    QTRY_COMPARE(window_->shownEntries(), QStringList { "ONE,999 / WEST" });
    QCOMPARE(control(Control::RouteHeader)->property("text").toString(), "KJFK - KLAX");
}

void QtRuntimeEventsTest::typingDuringASearchChangesWhatIsMatched()
{
    QTest::keyClicks(control(Control::OriginField), "KJFK");
    QTest::keyClicks(control(Control::DestinationField), "KBOS");
    // The search compares with what the field holds at that moment. From the fourth route on it
    // looks for "KBOSx", which matches no line, so the count stays at 3 and not 400.
    kelvaro::test::whenever([this] { return entryCount() == 3; },
        [this] { QTest::keyClicks(control(Control::DestinationField), "x"); });
    QTest::mouseClick(control(Control::GetRouteButton), Qt::LeftButton);

    // The x stays small because the codes are put in capitals by the click, which came before it.
    QCOMPARE(control(Control::DestinationField)->property("text").toString(), "KBOSx");
    QTRY_COMPARE(list()->model()->rowCount(), 3);
}

void QtRuntimeEventsTest::missingRouteFileIsShownUntilTheNextQuery()
{
    kelvaro::test::StartedWindow elsewhere(routes_->path() + "/missing");
    auto* hint = elsewhere.runtime.window().label(Control::HintLabel);
    // Kept so that the hint can be compared with its own start text and colour once the problem is
    // over.
    const QString hintText = hint->text();
    const QColor hintColour = hint->palette().color(QPalette::WindowText);

    QTest::mouseClick(elsewhere.control(Control::GetRouteButton), Qt::LeftButton);
    const QString path = routes_->path() + "/missing/routes.txt";
    QVERIFY2(hint->text().startsWith("Cannot read " + path + ": "), qPrintable(hint->text()));
    // "Cannot read " has 12 characters and ": " has 2, so anything beyond path + 14 is the reason,
    // whose wording is left to the system.
    QVERIFY(hint->text().size() > path.size() + 14);
    const QColor problemColour = hint->palette().color(QPalette::WindowText);
    // Asks for a colour that is clearly red without tying the test to one shade.
    QVERIFY(problemColour.red() > 2 * std::max(problemColour.green(), problemColour.blue()));
    QCOMPARE(elsewhere.runtime.routeList().routeCount(), 0);

    // The file appears while the window stays open, so the next query must try to read it again
    // and not remember the failure.
    QDir().mkpath(routes_->path() + "/missing");
    QFile::copy(routes_->path() + "/routes.txt", path);
    QTest::keyClicks(elsewhere.control(Control::OriginField), "EDDF");
    QTest::keyClicks(elsewhere.control(Control::DestinationField), "EDDM");
    QTest::mouseClick(elsewhere.control(Control::GetRouteButton), Qt::LeftButton);
    QCOMPARE(hint->text(), hintText);
    QCOMPARE(hint->palette().color(QPalette::WindowText), hintColour);
    // No waiting is needed here: the search has finished when the click returns.
    QCOMPARE(elsewhere.runtime.routeList().routeCount(), 3);
}

// The list finds no memory for its next entries long before the file ends.
void QtRuntimeEventsTest::listWithoutMemoryForAnEntryKeepsTheEntriesItHolds()
{
    constexpr int lines = 40000;
    QStringList routes;
    // Every line matches the query and carries its own number, so the number in an entry equals
    // its place in the list.
    for (int line = 0; line < lines; ++line) {
        routes << routeLine("EDDF", "EDDM", "ABC", "001", QStringLiteral("ROUTE %1").arg(line));
    }
    const kelvaro::test::RouteDirectory directory(routes);
    kelvaro::test::StartedWindow many(directory.path());
    QTest::keyClicks(many.control(Control::OriginField), "EDDF");
    QTest::keyClicks(many.control(Control::DestinationField), "EDDM");
    {
        // The limit lasts for this block only. The window and the file are made before it, and the
        // checks after it need memory of their own.
        const kelvaro::testing::AllocationLimit limit(1 << 20);
        QTest::mouseClick(many.control(Control::GetRouteButton), Qt::LeftButton);
    }
    const int listed = many.runtime.routeList().routeCount();
    // Some entries must have been added and some must be missing; otherwise the limit did not
    // strike during the filling of the list.
    QVERIFY(listed > 0 && listed < lines);
    QCOMPARE(many.runtime.window().label(Control::HintLabel)->text(),
        QStringLiteral("Not enough memory to list every route: %1 listed").arg(listed));
    // With 500 listed, the last has to be "ROUTE 499". This shows that the entry before the
    // failure is whole and that none was skipped.
    QCOMPARE(many.runtime.window().routeList().entry(listed - 1).text,
        kelvaro::Text(u"ABC,001 / ROUTE ") + kelvaro::toText(QString::number(listed - 1)));
}

void QtRuntimeEventsTest::longPathIsShortenedInTheHintAndWholeInItsTooltip()
{
    QString folder = routes_->path();
    // Each name is short enough for a folder, and together they make a path too long for the hint.
    for (const char* name : { "Flight Simulator Tools", "Route finder for my weekend flights",
             "another folder with a long name", "and yet another one, longer still",
             "one more for a path of three hundred characters",
             "and the last one of all, to make the path as long as a deep one gets", "kelvaro" }) {
        folder += QStringLiteral("/") + QString::fromUtf8(name);
    }
    // The folders are created but no route file is put in them, so the reading fails on the file
    // alone.
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(folder.size() > 250);
    kelvaro::test::StartedWindow elsewhere(folder);
    auto* hint = elsewhere.runtime.window().label(Control::HintLabel);

    QTest::mouseClick(elsewhere.control(Control::GetRouteButton), Qt::LeftButton);

    const QString whole = "Cannot read " + folder + "/routes.txt: No such file or directory";
    // The tooltip keeps what the hint leaves out, so the full path can still be read.
    QCOMPARE(hint->toolTip(), whole);
    QVERIFY2(hint->text().contains(QChar(0x2026)), qPrintable(hint->text()));
    // The cut falls before the last folder: the file's name and the reason are what the user needs
    // most, and they stay whole.
    QVERIFY(hint->text().endsWith("/kelvaro/routes.txt: No such file or directory"));
    // Lays the text out again with the label's own font and width. The 1000 is only a generous
    // height, so the result tells how tall the wrapped text is, and the label must hold it.
    const QRect needed = hint->fontMetrics().boundingRect(
        QRect(0, 0, hint->contentsRect().width(), 1000), Qt::TextWordWrap, hint->text());
    QVERIFY(needed.height() <= hint->contentsRect().height());
}

QTEST_MAIN(QtRuntimeEventsTest)
#include "QtRuntimeEventsTest.moc"
