/*
 * Ends the program in the middle of a long search, once for each row of endRows, and checks that
 * the message loop returns 0 and the route file can be deleted. The main thread runs the loop
 * while a second thread polls the list and posts the ending message. That thread is joined before
 * the results are read.
 */
#include "MainWindowFixture.h"

#include <atomic>
#include <thread>

namespace kelvaro {
namespace {

constexpr int matchingLines = 300000;

// Another thread plays the user: once the running search has listed some
// routes, it ends the program the way the row says.
struct EndRow {
    const char* name;
    void (*end)(HWND window, HWND endButton);
};

const EndRow endRows[] = {
    { "EndProgram", [](HWND, HWND endButton) { PostMessageW(endButton, BM_CLICK, 0, 0); } },
    { "TitleBarClose",
        [](HWND window, HWND) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); } },
};

void PrintTo(const EndRow& row, std::ostream* out)
{
    *out << row.name;
}

class MainWindowEndTest : public MainWindowFixture,
                          public ::testing::WithParamInterface<EndRow> { };

TEST_P(MainWindowEndTest, EndsTheRunningSearchAndTheLoopWithExitCodeZero)
{
    std::string routes;
    for (int line = 0; line < matchingLines; ++line) {
        routes += "\"EDDF,EDDM\",\"340\",\"IFR\",0,ROUTE " + std::to_string(line) + "\r\n";
    }
    writeRoutes(routes);
    typeInto(Control::OriginField, u"EDDF");
    typeInto(Control::DestinationField, u"EDDM");
    click(Control::GetRouteButton);

    // The handles are fetched here so that the other thread works with plain window handles alone.
    HWND windowHandle = window().handle();
    HWND list = handleOf(Control::RouteList);
    HWND endButton = handleOf(Control::EndProgramButton);
    std::atomic<bool> ended = false;
    // Sent messages reach the window's thread at its pumps during the search.
    std::thread user([&, end = GetParam().end] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            DWORD_PTR count = 0;
            // The 1000 ms limit keeps a window thread that is slow to answer from holding up this
            // poll.
            SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 1000, &count);
            if (count >= 1000) {
                end(windowHandle, endButton);
                ended = true;
                return;
            }
            Sleep(5);
        }
    });
    const int exitCode = window().run();
    user.join();

    ASSERT_TRUE(ended);
    EXPECT_EQ(exitCode, 0);
    // Fewer rows than the file has matching lines show that the search was cut short.
    EXPECT_LT(listCount(), matchingLines);
    // With an error_code, a refused removal gives false instead of throwing.
    std::error_code error;
    EXPECT_TRUE(std::filesystem::remove(routesPath(), error)) << "the route file is closed";
}

INSTANTIATE_TEST_SUITE_P(Ends, MainWindowEndTest, ::testing::ValuesIn(endRows),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace kelvaro
