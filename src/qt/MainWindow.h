#pragma once

#include "core/form/Control.h"
#include "core/form/FormsRuntime.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace kelvaro {

class Announcer;
class CodeField;
class RouteListModel;
class RouteListView;

// The window built from mainWindowDefinition: every control at its place, with
// the table's texts, font and colours, in its front-to-back and tab order. It
// serves the code fields and its own place on the screen.
class MainWindow : public QWidget, public CodeFields, public WindowPlacement {
    Q_OBJECT

public:
    MainWindow();

    Text codeText(Airport airport) override;
    void setCodeText(Airport airport, const Text& text) override;
    void setRouteHeader(const Text& text) override;

    QWidget* control(Control control) const;
    CodeField* field(Control field) const;
    QLabel* label(Control label) const;
    QPushButton* button(Control button) const;
    RouteListView* list() const;
    RouteListModel& routeList() const
    {
        return *routeList_;
    }
    Announcer& announcer() const
    {
        return *announcer_;
    }

    TwipSize screenSize() override;
    TwipRect workArea() override;
    TwipSize windowSize() override;
    void moveWindow(float left, float top) override;

signals:
    // The window is being closed from its title bar or by the program.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setTabOrder();
    void nameForScreenReaders();

    std::array<QWidget*, controlCount> controls_ {};
    RouteListModel* routeList_;
    Announcer* announcer_ = nullptr;
};

} // namespace kelvaro
