#pragma once

#include "core/form/FormsRuntime.h"

#include <QString>

#include <memory>

class QLineEdit;

namespace kelvaro {

class MainForm;
class MainWindow;

// The forms runtime on Qt Widgets: MainForm's services on the real window.
class QtRuntime final : public FormsRuntime {
public:
    explicit QtRuntime(QString programDirectory);
    ~QtRuntime() override;

    // Wires the window's events to form, centres the window, then shows it
    // with the focus in the origin field.
    void start(MainForm& form);

    MainWindow& window() const
    {
        return *window_;
    }

    Text fieldText(Control field) override;
    void setFieldText(Control field, const Text& text) override;
    void setLabelCaption(Control label, const Text& text) override;
    void clearList(Control list) override;
    void appendListItem(Control list, ListEntry entry) override;
    std::int32_t listCount(Control list) override;
    std::optional<std::int32_t> selectedListItem(Control list) override;
    ListEntry listItem(Control list, std::int32_t index) override;
    void describeList(Control list, const Text& description) override;
    void clearClipboard() override;
    void setClipboardText(const Text& text) override;
    float screenWidth() override;
    float screenHeight() override;
    float windowWidth() override;
    float windowHeight() override;
    void setWindowLeft(float left) override;
    void setWindowTop(float top) override;
    Text programDirectory() override;
    void pumpEvents() override;
    void endProgram() override;
    Text upperCase(const Text& text) override;
    void showProblem(const Problem& problem) override;
    void clearProblem() override;

private:
    void wire(MainForm& form);
    void requireList(Control list) const;
    QLineEdit* field(Control field) const;
    void showHint(const QString& text, std::uint32_t colour);

    QString programDirectory_;
    std::unique_ptr<MainWindow> window_;
};

} // namespace kelvaro
