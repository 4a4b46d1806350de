#pragma once

#include "core/form/MainForm.h"
#include "win32/Win32Runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kelvaro {

// A shown Kelvaro window whose program directory is a fresh folder with a
// non-ASCII name holding a small routes.txt.
class MainWindowFixture : public ::testing::Test {
protected:
    static constexpr const char* sampleRoutes
        = "\"EDDF,EDDM\",\"340\",\"IFR\",0,ANEKI Y163 NATOR T161 ERNAS\r\n"
          "\"EDDF,LOWW\",\"360\",\"IFR\",0,SULUS UZ650 ERNAS\r\n"
          "\"EDDF,EDDM\",\"360\",\"IFR\",0,TOBAK Z74 RUDUS\r\n"
          "\"LFPG,EDDM\",\"300\",\"IFR\",0,ROTTO UN857 BADOR\r\n"
          "\"EDDF,EDDM\",\"280\",\"VFR\",0,DIRECT J\xC3\xBCRGEN\r\n";

    void SetUp() override;
    void TearDown() override;

    void writeRoutes(const std::string& content);
    std::filesystem::path routesPath() const
    {
        return directory_ / L"routes.txt";
    }

    HWND handleOf(Control control) const
    {
        return window().controlHandle(control);
    }
    Text textOf(HWND window) const;
    Text textOf(Control control) const
    {
        return textOf(handleOf(control));
    }
    // The text colour the window gives a label when the label draws itself.
    COLORREF labelTextColour(Control label) const;
    void typeInto(Control field, const Text& text);
    // Handles queued messages as the main loop does until condition holds or
    // the time is up; true when it held.
    bool processUntil(const std::function<bool()>& condition,
        std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void processPending();
    // The rows the list box shows.
    int listCount() const;
    // The whole entry the window keeps for a row.
    Text listEntry(int index) const;
    // Runs a query for origin and destination and waits until it filled the list.
    void query(const Text& origin, const Text& destination, int expectedEntries);
    void click(Control button);

    MainWindow& window() const
    {
        return runtime_->window();
    }

    std::filesystem::path directory_;
    std::unique_ptr<Win32Runtime> runtime_;
    std::unique_ptr<MainForm> form_;
    // The program asked to end: a quit message went through the queue.
    bool quitPosted_ = false;
};

// A key pressed and let go, as the keyboard sends it to a window.
void pressKey(HWND window, WPARAM key);
// What a reader of the clipboard's Unicode text finds there; empty when none.
Text clipboardText();
void putOnClipboard(const Text& text);

} // namespace kelvaro
