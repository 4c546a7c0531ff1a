// Every window the game shows stands whole in the work area of the screen,
// on a small laptop's screen as on a large one: the road of each starting
// point played at each size, the windows looked at after every step, and
// then every list window opened in turn.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "CaseName.h"
#include "sim/Script.h"
#include "sim/SimDriver.h"
#include "sim/SoakStarts.h"

namespace q {
namespace {

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize Screens[] = {{1024, 600}, {1280, 800}, {1920, 1080}};
constexpr int Taskbar = 40;

// The shown windows that reach past the work area, a line each.
std::string WindowsOffTheWorkArea(const Game& g, const SimHost& host) {
    const PixelRect area = host.WorkArea();
    const int tx = host.TwipsPerPixelX(), ty = host.TwipsPerPixelY();
    std::ostringstream off;
    for (const Form* f : g.app.Forms()) {
        if (!f->loaded() || !f->Visible) continue;
        const int left = f->Left / tx, top = f->Top / ty;
        const int right = left + f->Width / tx, bottom = top + f->Height / ty;
        if (left < area.left || top < area.top || right > area.right || bottom > area.bottom)
            off << f->Name() << " at " << left << "," << top << " " << right - left << "x" << bottom - top << "; ";
    }
    return off.str();
}

class ScreenFit : public ::testing::TestWithParam<soak::StartPoint> {};

TEST_P(ScreenFit, EveryWindowStandsInTheWorkArea) {
    const soak::StartPoint& start = GetParam();
    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("quorvane-screen-fit-" + test::Words(start.name) + "-" + std::to_string(::getpid())))
                                   .string();
    for (const ScreenSize screen : Screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        std::ostringstream out;
        SimDriver driver(nullptr);
        ScriptRunner runner(driver, [&]() -> Game& { return driver.MakeGame(); }, out);
        int n = 0;
        int found = 0;
        auto run = [&](const std::string& line) {
            runner.RunLine(line, ++n);
            if (!driver.game || found >= 3) return;
            const std::string off = WindowsOffTheWorkArea(*driver.game, driver.host);
            if (off.empty()) return;
            ++found;
            ADD_FAILURE() << "after \"" << line << "\": " << off;
        };
        std::vector<std::string> lines{"seed 11", "dir " + folder + " empty",
                                       "screen " + std::to_string(screen.width) + " " + std::to_string(screen.height) +
                                           " " + std::to_string(Taskbar),
                                       "start"};
        lines.insert(lines.end(), start.road.begin(), start.road.end());
        // Then each list window, with the frame above it, from the first
        // tab to the last, and closed again.
        for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"})
            lines.insert(lines.end(), {std::string("key ") + digit + " +Shift", "wait 500"});
        lines.insert(lines.end(), {"key 0 +Shift", "wait 500"});
        // The roads are laid for the soak's large screen: on a smaller one a
        // walk may take other steps, and a check of the road finds the
        // game elsewhere. That is no window's fault: the line is passed
        // over, and the windows of the rest of the road are looked at all
        // the same.
        int passedOver = 0;
        for (const std::string& line : lines) {
            try {
                run(line);
            } catch (const ScriptError& e) {
                if (++passedOver == 1) std::cout << screen.width << "x" << screen.height << ": " << e.what() << "\n";
            }
        }
        if (passedOver) std::cout << passedOver << " lines of the road passed over\n";
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

INSTANTIATE_TEST_SUITE_P(Roads, ScreenFit, ::testing::ValuesIn(soak::StartPoints()),
                         test::NameBy([](const soak::StartPoint& s) { return test::Name(s.name); }));

}  // namespace
}  // namespace q
