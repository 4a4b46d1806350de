/*
 * Checks the main window as it stands after the start against the expected layout, colours, texts
 * and focus order, and then judges the pixels it paints. The functions ending in _data supply rows
 * to their namesakes, and Qt Test calls init and cleanup around each row, so window_ is new every
 * time. The helpers at the top reduce a grabbed image to a background, a text colour and the
 * contrast between two colours, which the last two tests compare. The application's palette
 * outlives a row, so the test that changes it puts it back.
 */
#include "QtTestSupport.h"

#include "core/form/WindowDefinition.h"
#include "qt/HintLabel.h"
#include "qt/MainWindow.h"
#include "qt/QtRouteList.h"
#include "qt/QtText.h"
#include "qt/RouteListModel.h"
#include "qt/RouteListView.h"
#include "support/ExpectedLayout.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>

using kelvaro::Control;

// Lets a Control travel through the QVariant behind addColumn and QFETCH. The macro has to stand
// at global scope, outside the namespace below.
Q_DECLARE_METATYPE(kelvaro::Control)

namespace {

// The colour the application gives this kind of widget, before any change the widget makes to its
// own palette. Passing the widget matters because Qt can hold a separate palette for each widget
// class.
QColor standardColour(QWidget* widget, QPalette::ColorRole role)
{
    return QApplication::palette(widget).color(role);
}

// The contrast ratio of two colours as the web's accessibility guidelines
// define it, from 1 to 21.
double contrast(QColor one, QColor other)
{
    // Each channel is made linear before it is weighted, and the weights add up to 1, so luminance
    // runs from 0 for black to 1 for white. A channel of 0x80 is 0.502 as stored but only about
    // 0.216 once linear.
    const auto luminance = [](QColor colour) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
            + 0.0722 * linear(colour.blueF());
    };
    const double lighter = std::max(luminance(one), luminance(other));
    const double darker = std::min(luminance(one), luminance(other));
    // With the lighter colour on top the order of the arguments does not matter. Black and white
    // give 1.05 / 0.05 = 21, two equal colours give 1, and the 0.05 keeps black from dividing by
    // zero.
    return (lighter + 0.05) / (darker + 0.05);
}

// Takes the background to be the colour with the most pixels, which holds as long as text covers
// less than the area around it. The image needs at least one pixel, since the result is read from
// the largest entry of the map.
QColor mostCommonColour(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    return QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
        return a.second < b.second;
    })->first);
}

// The colour in the image that stands out most from its background: the
// text's own where any text is fully covered.
QColor mostContrastingColour(const QImage& image, QColor background)
{
    // Starting from the background, whose contrast with itself is 1, means that an image without
    // text returns the background. Smoothed edges of letters are mixtures of both colours and
    // stand out less than a fully covered pixel, so they lose to it.
    QColor found = background;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel(image.pixel(x, y));
            if (contrast(pixel, background) > contrast(found, background)) {
                found = pixel;
            }
        }
    }
    return found;
}

// The dark colour scheme that qt6ct calls "darker", role by role.
QPalette darkerPalette()
{
    // The position in this array is the number of the colour role, so the order must follow
    // QPalette::ColorRole. NoRole has a number in the middle of the range but names no colour; its
    // entry only keeps the later ones in place, and the loop skips it.
    const char* colours[] = { "#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947",
        "#ffffff", "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
        "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff", "#80ffffff" };
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role != QPalette::NoRole) {
            // Without a colour group, setColor sets the active, inactive and disabled colours
            // alike, so the result does not depend on whether the window is active.
            palette.setColor(static_cast<QPalette::ColorRole>(role), QColor(colours[role]));
        }
    }
    return palette;
}

// The window's own child that holds the point, whichever part of it is hit.
QWidget* controlAt(QWidget* window, QPoint point)
{
    // childAt returns the innermost widget, which for a list is its viewport and not the list.
    // Climbing until the parent is the window gives the control itself, or null where the point
    // hits no child.
    QWidget* hit = window->childAt(point);
    while (hit != nullptr && hit->parentWidget() != window) {
        hit = hit->parentWidget();
    }
    return hit;
}

} // namespace

// The tests read window_ and never start the shared window themselves; a test that needs another
// palette from the start builds a second window of its own.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clientAreaAndCaption();
    void controlRectangles_data();
    void controlRectangles();
    void everyControlUsesTheFont();
    void colours_data();
    void colours();
    void startTexts_data();
    void startTexts();
    void labelsAreOpaqueAndWrap();
    void focusStartsInTheOriginField();
    void tabRunsThroughTheControlsInTabOrder();
    void frontToBackWhereControlsOverlap_data();
    void frontToBackWhereControlsOverlap();
    void listTakesOneSelectionInAppendOrder();
    void focusIsPlainlyVisible_data();
    void focusIsPlainlyVisible();
    void fixedTextColoursKeepTheirBackground_data();
    void fixedTextColoursKeepTheirBackground();

private:
    std::unique_ptr<kelvaro::test::StartedWindow> window_;
};

void MainWindowTest::init()
{
    // The temporary directory only serves as a place to start from: routes are appended directly
    // in these tests, and no search is run.
    window_ = std::make_unique<kelvaro::test::StartedWindow>(QDir::tempPath());
}

void MainWindowTest::cleanup()
{
    window_.reset();
}

void MainWindowTest::clientAreaAndCaption()
{
    const QWidget& window = window_->runtime.window();
    // size() leaves out the title bar and the frame, so this is the client area alone.
    QCOMPARE(window.size(),
        QSize(kelvaro::testing::expectedLayout.clientWidth,
            kelvaro::testing::expectedLayout.clientHeight));
    const QString caption = window.windowTitle();
    // The name has 12 characters and 16 blanks follow, so index 28 is the first place after them.
    // The size is checked first because at() must not be called beyond the end.
    QVERIFY(caption.startsWith(QStringLiteral("Kelvaro V1.0") + QString(16, u' ')));
    QVERIFY(caption.size() > 28 && caption.at(28) != u' ');
    // The size is fixed: minimise and close, but no maximise.
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

void MainWindowTest::controlRectangles_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<QRect>("rectangle");
    for (const kelvaro::testing::PixelRectangle& row : kelvaro::testing::expectedLayout.controls) {
        // The role is given by pointer and length. The copy in a QByteArray adds the closing zero
        // that newRow relies on.
        const QByteArray role(row.role.data(), static_cast<qsizetype>(row.role.size()));
        QTest::newRow(role.constData())
            << row.control << QRect(row.left, row.top, row.width, row.height);
    }
}

void MainWindowTest::controlRectangles()
{
    QFETCH(Control, control);
    QFETCH(QRect, rectangle);
    QWidget* widget = window_->control(control);
    // geometry() is relative to the parent, so the expected rectangles count from the top left of
    // the client area.
    QCOMPARE(widget->geometry(), rectangle);
    QVERIFY(widget->isVisible());
    QVERIFY(widget->isEnabled());
}

void MainWindowTest::everyControlUsesTheFont()
{
    for (QObject* child : window_->runtime.window().children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // children() also returns objects that are not widgets and have no font.
        if (widget == nullptr) {
            continue;
        }
        const QFont font = widget->font();
        QCOMPARE(font.family(), QStringLiteral("Arial"));
        // At 96 dots per inch this is 9.75 * 96 / 72 = 13 pixels. A rounded point size would
        // change how the labels wrap.
        QCOMPARE(font.pointSizeF(), 9.75);
        QCOMPARE(font.weight(), QFont::Bold);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        // font() tells what was asked for; QFontInfo tells what the system found, so this fails if
        // no bold face could be matched.
        QVERIFY(QFontInfo(font).bold());
    }
}

void MainWindowTest::colours_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<QColor>("colour");
    // Numbers are written as red, green, blue: 0x0000C0 is a blue of 192. QColor ignores the alpha
    // byte of such a number and makes the colour opaque.
    QTest::newRow("route list text") << Control::RouteList << QPalette::Text << QColor(0x0000C0);
    QTest::newRow("route list background")
        << Control::RouteList << QPalette::Base << QColor(0xFFFFC0);
    QTest::newRow("hint text") << Control::HintLabel << QPalette::WindowText << QColor(0x008080);
    QTest::newRow("route header text")
        << Control::RouteHeader << QPalette::WindowText << QColor(0xFF0000);
    QTest::newRow("destination caption text")
        << Control::DestinationCaption << QPalette::WindowText << QColor(0x804000);
    QTest::newRow("origin caption text")
        << Control::OriginCaption << QPalette::WindowText << QColor(0x008000);
    QTest::newRow("title text") << Control::TitleLabel << QPalette::WindowText << QColor(0x800080);
    QTest::newRow("title background") << Control::TitleLabel << QPalette::Window << QColor();
    QTest::newRow("Get the route text")
        << Control::GetRouteButton << QPalette::ButtonText << QColor();
    QTest::newRow("End Program face") << Control::EndProgramButton << QPalette::Button << QColor();
    QTest::newRow("origin field text") << Control::OriginField << QPalette::Text << QColor();
    QTest::newRow("destination field background")
        << Control::DestinationField << QPalette::Base << QColor();
}

// An invalid colour stands for the platform's standard one.
void MainWindowTest::colours()
{
    QFETCH(Control, control);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QColor, colour);
    QWidget* widget = window_->control(control);
    // The choice is made here and not in the rows, because the standard colour depends on the
    // widget and on the platform's style.
    const QColor expected = colour.isValid() ? colour : standardColour(widget, role);
    QCOMPARE(widget->palette().color(role), expected);
}

void MainWindowTest::startTexts_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("End Program button") << Control::EndProgramButton << "End Program";
    QTest::newRow("Get the route button") << Control::GetRouteButton << "Get the route";
    QTest::newRow("destination field") << Control::DestinationField << "";
    QTest::newRow("origin field") << Control::OriginField << "";
    QTest::newRow("hint")
        << Control::HintLabel
        << "Simply select one route from the listbox above, and all data is in your clipboard.";
    QTest::newRow("route header") << Control::RouteHeader << "";
    QTest::newRow("destination caption") << Control::DestinationCaption << "ICAO to";
    QTest::newRow("origin caption") << Control::OriginCaption << "ICAO from";
    QTest::newRow("title") << Control::TitleLabel << "ROUTEN";
}

void MainWindowTest::startTexts()
{
    QFETCH(Control, control);
    QFETCH(QString, text);
    QObject* widget = window_->control(control);
    // Labels, fields and buttons each have a text property, so one lookup by name serves all of
    // them without a cast.
    QCOMPARE(widget->property("text").toString(), text);
    QCOMPARE(window_->runtime.window().routeList().rowCount(), 0);
}

void MainWindowTest::labelsAreOpaqueAndWrap()
{
    const struct {
        Control label;
        Qt::Alignment alignment;
    } labels[] = {
        { Control::HintLabel, Qt::AlignLeft },
        { Control::RouteHeader, Qt::AlignLeft },
        { Control::DestinationCaption, Qt::AlignHCenter },
        { Control::OriginCaption, Qt::AlignHCenter },
        { Control::TitleLabel, Qt::AlignHCenter },
    };
    for (const auto& [control, alignment] : labels) {
        const QLabel* label = window_->runtime.window().label(control);
        QVERIFY(label->autoFillBackground());
        QVERIFY(label->wordWrap());
        // The mask drops the vertical part of the alignment, which would otherwise make the
        // comparison fail.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, alignment);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QCOMPARE(label->frameShape(), QFrame::NoFrame);
    }
    for (Control control : { Control::OriginField, Control::DestinationField }) {
        const auto* field = qobject_cast<QLineEdit*>(window_->control(control));
        QCOMPARE(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(field->echoMode(), QLineEdit::Normal);
        QVERIFY(!field->isReadOnly());
    }
}

void MainWindowTest::focusStartsInTheOriginField()
{
    QCOMPARE(QApplication::focusWidget(), window_->control(Control::OriginField));
}

void MainWindowTest::tabRunsThroughTheControlsInTabOrder()
{
    // The first Tab leaves the origin field, where focus starts. Five controls take part, and the
    // sixth step comes back to the destination field, which shows that the order is a closed ring.
    const Control order[]
        = { Control::DestinationField, Control::GetRouteButton, Control::EndProgramButton,
              Control::RouteList, Control::OriginField, Control::DestinationField };
    for (Control next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), window_->control(next));
    }
}

void MainWindowTest::frontToBackWhereControlsOverlap_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Control>("front");
    // The points are pixels of the client area where the two named controls overlap. Only the one
    // in front may be hit, which depends on the stacking order and not on the rectangles.
    QTest::newRow("route header over title") << QPoint(20, 10) << Control::RouteHeader;
    QTest::newRow("route list over title") << QPoint(400, 28) << Control::RouteList;
    QTest::newRow("origin field over origin caption") << QPoint(40, 224) << Control::OriginField;
    QTest::newRow("destination field over destination caption")
        << QPoint(120, 224) << Control::DestinationField;
}

void MainWindowTest::frontToBackWhereControlsOverlap()
{
    QFETCH(QPoint, point);
    QFETCH(Control, front);
    QCOMPARE(controlAt(&window_->runtime.window(), point), window_->control(front));
}

void MainWindowTest::listTakesOneSelectionInAppendOrder()
{
    const QListView* list = window_->runtime.window().list();
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->modelColumn(), 0);
    // The entry that sorts last goes in first, so a list that sorted its entries would show them
    // the other way round.
    for (const char16_t* entry : { u"ZZZ,001 / B", u"AAA,002 / A" }) {
        window_->runtime.routeList().appendRoute({ entry, 10 });
    }
    QTRY_COMPARE(window_->shownEntries(), (QStringList { "ZZZ,001 / B", "AAA,002 / A" }));
}

void MainWindowTest::focusIsPlainlyVisible_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<int>("routes");
    QTest::newRow("Get the route") << Control::GetRouteButton << 0;
    QTest::newRow("End Program") << Control::EndProgramButton << 0;
    QTest::newRow("empty list") << Control::RouteList << 0;
    QTest::newRow("list with none selected") << Control::RouteList << 3;
}

// At least a frame of two pixels' width changes with the focus, each of its
// pixels by 3:1 or more.
void MainWindowTest::focusIsPlainlyVisible()
{
    QFETCH(Control, control);
    QFETCH(int, routes);
    for (int i = 0; i < routes; ++i) {
        window_->runtime.routeList().appendRoute({ u"ABC,001 / ROUTE", 10 });
    }
    // With no routes this holds at once; with three it waits, so that the rows are already in the
    // first picture and do not count as a change made by the focus.
    QTRY_COMPARE(window_->shownEntries().size(), routes);
    QWidget* widget = window_->control(control);
    // The first picture is worthless if the control already has the focus, so this is checked
    // before it is taken.
    QVERIFY(!widget->hasFocus());
    const QImage without = widget->grab().toImage();
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
    const QImage with = widget->grab().toImage();

    int changed = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            changed += contrast(with.pixel(x, y), without.pixel(x, y)) >= 3 ? 1 : 0;
        }
    }
    // A button of 100 by 25 pixels needs 250 changed pixels. A closed outline one pixel wide has
    // 246 and falls just short.
    QVERIFY2(changed >= 2 * (widget->width() + widget->height()),
        qPrintable(QStringLiteral("%1 pixels changed").arg(changed)));
}

void MainWindowTest::fixedTextColoursKeepTheirBackground_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<Control>("control");
    QTest::addColumn<QString>("shown");
    // An empty text leaves the control as it starts. The route header and the list start empty, so
    // they are given a text here; without one there would be no text pixels to measure. The hint
    // appears twice because a problem is shown in another colour.
    const struct {
        const char* name;
        Control control;
        const char* shown;
    } controls[] = {
        { "title", Control::TitleLabel, "" },
        { "ICAO from", Control::OriginCaption, "" },
        { "ICAO to", Control::DestinationCaption, "" },
        { "hint", Control::HintLabel, "" },
        { "problem", Control::HintLabel, "Cannot read routes.txt" },
        { "header", Control::RouteHeader, "EDDF - EDDM" },
        { "route list", Control::RouteList, "ABC,001 / ROUTE ONE" },
    };
    for (const bool dark : { false, true }) {
        for (const auto& [name, control, shown] : controls) {
            QTest::addRow("%s, %s palette", name, dark ? "dark" : "default")
                << dark << control << QString::fromUtf8(shown);
        }
    }
}

// From the pixels: the background, and the text colour that stands out most.
void MainWindowTest::fixedTextColoursKeepTheirBackground()
{
    QFETCH(bool, dark);
    QFETCH(Control, control);
    QFETCH(QString, shown);
    const QPalette systemPalette = QApplication::palette();
    // The palette is changed before the window is built, so the window takes its colours from the
    // dark palette from the start, as it would on a dark desktop.
    if (dark) {
        QApplication::setPalette(darkerPalette());
    }
    auto window = std::make_unique<kelvaro::test::StartedWindow>(QDir::tempPath());
    kelvaro::QtRuntime& runtime = window->runtime;
    if (control == Control::RouteList) {
        runtime.routeList().appendRoute({ kelvaro::toText(shown), 10 });
        QTRY_COMPARE(window->shownEntries().size(), 1);
    } else if (control == Control::RouteHeader) {
        runtime.window().setRouteHeader(kelvaro::toText(shown));
    } else if (!shown.isEmpty()) {
        runtime.hint().showProblem({ {}, kelvaro::toText(shown) });
    }
    QWidget* widget = window->control(control);
    // contentsRect leaves out the widget's frame, whose pixels could stand out more than the text.
    const QImage pixels = widget->grab(widget->contentsRect()).toImage();
    // The image holds its own pixels, so the window can go before they are judged. The palette is
    // put back ahead of the comparisons because a failing QCOMPARE returns from the function at
    // once, and the rows that follow would inherit the dark palette.
    window.reset();
    QApplication::setPalette(systemPalette);

    const kelvaro::ControlDefinition& definition = definitionOf(control);
    // A control without a background of its own is expected to show the style's standard window
    // colour, even under the dark palette, since its fixed text colour has to stay readable.
    const QColor expectedBackground = definition.background
        ? QColor::fromRgb(*definition.background)
        : QApplication::style()->standardPalette().color(QPalette::Window);
    // Only the problem text starts with "Cannot". The other rows need a text colour in the
    // control's definition, as it is read without a check.
    const QColor expectedText = QColor::fromRgb(
        shown.startsWith("Cannot") ? kelvaro::problemColour : *definition.textColour);
    const QColor background = mostCommonColour(pixels);
    const QColor text = mostContrastingColour(pixels, background);
    qInfo("%s on %s: %.2f:1", qPrintable(text.name()), qPrintable(background.name()),
        contrast(text, background));
    QCOMPARE(background, expectedBackground);
    QCOMPARE(text, expectedText);
}

// The class with Q_OBJECT is declared in a source file, so the .moc file has to be included after
// it for the program to link.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
