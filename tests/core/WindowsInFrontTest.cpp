// Which of the game's windows are kept in front of other programs' windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CaseName.h"
#include "Fixture.h"
#include "core/InitGame.h"
#include "core/KeepOnTop.h"
#include "core/frmUnderMes.h"
#include "core/frmUnderMes2.h"

namespace q {
namespace {

struct WindowCase {
    const char* name;
    bool lifted;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class WindowsInFront : public test::GameTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    WindowsInFront() {
        PlaceMessageBars(g());
        g().FrontFLG = true;
        host.SetForegroundTitle("端末");  // another program is in front
    }
    GameForm& Window(const std::string& name) {
        windows.push_back(std::make_unique<GameForm>(g(), name));
        windows.back()->Show();
        return *windows.back();
    }
    std::vector<std::unique_ptr<GameForm>> windows;
};

TEST_P(WindowsInFront, TheGamesOwnWindowsAreLiftedAndReleased) {
    const WindowCase& c = GetParam();
    g().FacilityFormName = "frmItemShop";  // the facility window belongs to the scene
    GameForm& w = Window(c.name);
    KeepOnTop(g(), false);
    EXPECT_EQ(host.IsTopmost(w), c.lifted) << c.name;
    KeepOnTop(g(), true);
    EXPECT_FALSE(host.IsTopmost(w)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    KeepOnTop, WindowsInFront,
    ::testing::Values(WindowCase{"frmStockArms", true}, WindowCase{"frmStatus2", true}, WindowCase{"frmStatus", true},
                      WindowCase{"frmShopArms", true}, WindowCase{"frmSack", true}, WindowCase{"frmRequest", true},
                      WindowCase{"frmOthers", true}, WindowCase{"frmList", true}, WindowCase{"frmKeyItem", true},
                      WindowCase{"frmItemShop", true}, WindowCase{"frmGyoku", true}, WindowCase{"frmBag", true},
                      WindowCase{"frmFrame", true}, WindowCase{"frmField", true}, WindowCase{"frmEvent", true},
                      WindowCase{"frmShop", true},
                      // The title, the menus' forms and the picture container never are.
                      WindowCase{"frmOpen", false}, WindowCase{"frmMenu", false}, WindowCase{"frmBoard", false},
                      WindowCase{"frmPicture", false}),
    q::test::NameBy(&WindowCase::name));

// The bars: the main one always, the second only while in use, the number
// game's only while that game runs.
TEST_F(WindowsInFront, TheBarsOnlyWhileInUse) {
    GameForm& third = Window("frmUnderMes3");
    Form& second = g().frmUnderMes2.get();
    KeepOnTop(g(), false);
    EXPECT_TRUE(host.IsTopmost(*g().frmUnderMes.peek()));
    EXPECT_FALSE(host.IsTopmost(second));
    EXPECT_FALSE(host.IsTopmost(third));
    g().UseSecondBar = true;
    g().EventName = "GameStart";
    KeepOnTop(g(), false);
    EXPECT_TRUE(host.IsTopmost(second));
    EXPECT_TRUE(host.IsTopmost(third));
    KeepOnTop(g(), true);
    EXPECT_FALSE(host.IsTopmost(second));
    EXPECT_FALSE(host.IsTopmost(third));
    EXPECT_FALSE(host.IsTopmost(*g().frmUnderMes.peek()));
}

// A facility window that no facility visit owns is closed by the pass.
TEST_F(WindowsInFront, AStrayFacilityWindowIsClosed) {
    for (bool release : {false, true}) {
        GameForm& w = Window("frmItemShop");
        g().FacilityFormName = "";
        KeepOnTop(g(), release);
        EXPECT_FALSE(w.loaded()) << (release ? "release" : "lift");
    }
}

}  // namespace
}  // namespace q
