/*
 * Reads the window the way assistive software does, through QAccessible interfaces, and compares
 * the answers with the state of the widgets. Each test gets a freshly started window from init,
 * and cleanup destroys it before the next. The tests set field text or announce directly and query
 * straight afterwards, without running the event loop, so the interfaces must answer from the
 * current state.
 */
#include "QtTestSupport.h"

#include "qt/CodeField.h"
#include "qt/MainWindow.h"
#include "qt/ScreenReaderEvents.h"

#include <QAccessible>
#include <QDir>
#include <QTest>

using kelvaro::Control;

// What a screen reader reads of the window through its accessible
// interfaces: the window's own where Qt's would mislead.
class ScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void codeFieldTextIsOneAttributeRun();
    void codeFieldTellsItsSelection();
    void announcementIsANotificationInAStatusBar();

private:
    kelvaro::CodeField* originField() const;
    static QAccessibleInterface* interfaceOf(QObject* object);

    std::unique_ptr<kelvaro::test::StartedWindow> window_;
};

void ScreenReaderTest::init()
{
    // No test here starts a search, so the folder needs no route file.
    window_ = std::make_unique<kelvaro::test::StartedWindow>(QDir::tempPath());
}

void ScreenReaderTest::cleanup()
{
    window_.reset();
}

kelvaro::CodeField* ScreenReaderTest::originField() const
{
    return window_->runtime.window().field(Control::OriginField);
}

// Fails through qFatal because the QTest macros return without a value, which a function returning
// a pointer cannot do. Qt owns the interface, so callers must not delete it.
QAccessibleInterface* ScreenReaderTest::interfaceOf(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (accessible == nullptr) {
        qFatal("no accessible interface");
    }
    return accessible;
}

// A reader that joins the runs into the line loses nothing.
void ScreenReaderTest::codeFieldTextIsOneAttributeRun()
{
    originField()->setText(QStringLiteral("EDDF"));
    QAccessibleInterface* field = interfaceOf(originField());
    QCOMPARE(field->role(), QAccessible::EditableText);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("ICAO from"));
    QVERIFY(field->state().editable);
    QAccessibleTextInterface* text = field->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("EDDF"));
    for (int offset = 0; offset < 4; ++offset) {
        // Starting from -1, a call that leaves the two offsets unset fails the comparison below.
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        // Offsets 0 to 3 must each report the same run, 0 to 4, with the end exclusive.
        QCOMPARE(std::pair(start, end), std::pair(0, 4));
    }
    int start = -1;
    int end = -1;
    // Asked from the middle, at offset 2, the line must still come back whole.
    QCOMPARE(text->textAtOffset(2, QAccessible::LineBoundary, &start, &end),
        QStringLiteral("EDDF"));
}

void ScreenReaderTest::codeFieldTellsItsSelection()
{
    originField()->setText(QStringLiteral("EDDF"));
    QAccessibleTextInterface* text = interfaceOf(originField())->textInterface();
    QCOMPARE(text->selectionCount(), 0);
    // QLineEdit style takes a start and a length, the accessible interface a start and an end: (1,
    // 2) selects the middle "DD" and is read back as 1 to 3, with the cursor at its end.
    originField()->setSelection(1, 2);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(1, 3));
    QCOMPARE(text->cursorPosition(), 3);
    // The other direction: a selection made through the interface must show in the field itself.
    text->setSelection(0, 0, 4);
    QCOMPARE(originField()->selectedText(), QStringLiteral("EDDF"));
}

void ScreenReaderTest::announcementIsANotificationInAStatusBar()
{
    kelvaro::Announcer& announcer = window_->runtime.window().announcer();
    announcer.announce(QStringLiteral("4 routes"));
    QAccessibleInterface* bar = interfaceOf(&announcer);
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    QCOMPARE(bar->childCount(), 1);
    QAccessibleInterface* notification = bar->child(0);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->text(QAccessible::Name), QStringLiteral("4 routes"));
    QVERIFY(!notification->state().invisible);
    // The announcer takes no room in the window, yet its notification must not be reported as
    // invisible, as checked above.
    QCOMPARE(announcer.size(), QSize(0, 0));
}

QTEST_MAIN(ScreenReaderTest)
#include "ScreenReaderTest.moc"
