// The settings window: what each box and option shows and sets, the change
// that waits for an event to end, the clocks it touches and its key list.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "ShopFixture.h"
#include "core/StoryInput.h"
#include "shop/frmOthers.h"

namespace q::test {
namespace {

// A scene form with the two clocks the settings address by name.
class ClockStage : public GameForm {
public:
    // The member initialisers run before this body, so both timers already exist when they are
    // added to the form.
    ClockStage(Game& g, std::string name) : GameForm(g, std::move(name)) {
        add(Timer1);
        add(Timer2);
    }
    Timer Timer1{*this, "Timer1"};
    Timer Timer2{*this, "Timer2"};
};

class SettingsWindowTest : public ListWindowTest {
protected:
    // The settings window the game holds; each test reaches it through here after OpenTab has
    // shown it.
    frmOthers& Others() { return g().frmOthers.get(); }
    // The forms know one another until the game ends, so each stage stays.
    ClockStage& Stage(const std::string& scene) {
        // Each stage is held by unique_ptr, so the object never moves when the vector grows, and
        // the reference returned here and g().StageForm stay valid for the whole test.
        ClockStage& stage = *stages.emplace_back(std::make_unique<ClockStage>(g(), scene));
        stage.Show();
        // Making this the stage form and scene name is what lets the settings code find this
        // form's Timer1 and Timer2 as the current scene's clocks.
        g().StageForm = &stage;
        g().SceneFormName = scene;
        return stage;
    }
    // Every stage made by Stage, oldest first; an earlier stage stays alive after a later one
    // replaces it as the current scene.
    std::vector<std::unique_ptr<ClockStage>> stages;
};

// Checks the key list's two headers and each of its 21 rows, in order, then that a rebuild does
// not append the rows a second time.
TEST_F(SettingsWindowTest, TheKeyListRowByRow) {
    OpenTab(9);
    const ListView& list = Others().lstList;
    // Widths are in the list's own units and are checked exactly, so changing a header's size
    // fails here.
    ASSERT_EQ(list.ColumnHeaders().size(), 2u);
    EXPECT_EQ(list.ColumnHeaders()[0].Text, "機能");
    EXPECT_EQ(list.ColumnHeaders()[0].Width, 1970);
    EXPECT_EQ(list.ColumnHeaders()[1].Text, "操作");
    EXPECT_EQ(list.ColumnHeaders()[1].Width, 1350);
    // Kept in the order the list shows them: row r of the list must match rows[r - 1].
    const std::pair<const char*, const char*> rows[] = {
        {"強制終了", "[ ESC ]、"},
        {"メッセージを送る", "[ G ]、[ Enter ]"},
        {"「はい｣「買う」等", "[ Y ]"},
        {"「いいえ｣「買わない」等", "[ N ]"},
        {"速度切り替え", "[ S ]"},
        {"一時停止切り替え", "[ C ]"},
        {"常に前面切り替え", "[ F ]"},
        {"自動切り替え", "[ A ]"},
        {"足踏み切り替え", "[ M ]"},
        {"進行方向切り替え", "[ T ]"},
        {"状態１を開く", "[ Shift ] + [ 1 ]"},
        {"状態２を開く", "[ Shift ] + [ 2 ]"},
        {"事典を開く", "[ Shift ] + [ 3 ]"},
        {"貴重品を開く", "[ Shift ] + [ 4 ]"},
        {"依頼／株を開く", "[ Shift ] + [ 5 ]"},
        {"売り物を開く", "[ Shift ] + [ 6 ]"},
        {"倉庫を開く", "[ Shift ] + [ 7 ]"},
        {"武具鞄を開く", "[ Shift ] + [ 8 ]"},
        {"道具袋開く", "[ Shift ] + [ 9 ]"},
        {"その他を開く", "[ Shift ] + [ 0 ]"},
        {"ヘルプを開く", "[ Shift ] + [ H ]"},
    };
    ASSERT_EQ(list.Count(), int(std::size(rows)));
    // The list's items are numbered from 1; SubItem(1) is the second column, which holds the keys.
    for (int r = 1; r <= list.Count(); ++r) {
        EXPECT_EQ(list.Item(r).Text, rows[r - 1].first) << "row " << r;
        EXPECT_EQ(list.Item(r).SubItem(1), rows[r - 1].second) << "row " << r;
    }
    // A rebuild lists them once, not twice.
    RefreshListWindow(g());
    // The count is checked again on its own, since a list built twice would still have a correct
    // first 21 rows.
    EXPECT_EQ(list.Count(), int(std::size(rows)));
}

// Each box and speed option has its caption and a tooltip; the speed label shares the fast
// option's tip.
TEST_F(SettingsWindowTest, EachControlsCaptionAndToolTip) {
    OpenTab(9);
    frmOthers& w = Others();
    // The control is held by reference for its tooltip, while its caption is copied into shown
    // when the table is built.
    const struct {
        const Control& control;
        std::string shown;  // its caption as the window has it
        const char* caption;
        const char* tip;
    } rows[] = {
        {w.ChkLeftRight, w.ChkLeftRight.Caption, "：進行方向(左へ)", "フィールドで歩く方向を右にします"},
        {w.ChkAuto2, w.ChkAuto2.Caption, "：足踏みモード", "フィールドで、その場で足踏みします"},
        {w.ChkAuto, w.ChkAuto.Caption, "：自動モード", "店やフィールドで、自動で動きます"},
        {w.ChkStop, w.ChkStop.Caption, "：一時停止", "フィールドで主人公が歩かなくなります"},
        {w.ChkConfirm, w.ChkConfirm.Caption, "：確認モード", "物を捨てたり、使う時の確認メッセージを表示します"},
        {w.OPTSpeed[0], w.OPTSpeed[0].Caption, "：速", "ゲームの進行スピードを速くします"},
        {w.OPTSpeed[1], w.OPTSpeed[1].Caption, "：普", "ゲームの進行スピードを普通にします"},
        {w.OPTSpeed[2], w.OPTSpeed[2].Caption, "：遅", "ゲームの進行スピードを遅くします"},
        {w.ChkShow, w.ChkShow.Caption, "：常に前面", "ゲームを常に前面に表示します"},
        {w.LBLStatus, w.LBLStatus.Caption, "速度", "ゲームの進行スピードを速くします"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.shown, r.caption);
        // The window stores each tip wrapped in double quotes, so the expected text is quoted here
        // before it is compared.
        EXPECT_EQ(r.control.ToolTipText.get(), std::string("\"") + r.tip + "\"") << r.caption;
    }
}

// The auto and direction settings with their pending changes, and the values the two boxes must
// then show (1 ticked, 0 not).
struct ShownCase {
    const char* what;
    bool autoNext;
    Long autoChange;
    bool leftMode;
    Long leftChange;
    int autoBox, leftBox;
};

class ShownSettings : public SettingsWindowTest, public ::testing::WithParamInterface<ShownCase> {};

// A pending change shows as if it were already in force; opening the window
// changes no setting (the boxes' Click events are raised as they are set).
TEST_P(ShownSettings, TheBoxesShowTheStateThatWillHold) {
    // Every other setting is fixed so the remaining boxes have a known expected value in every
    // case.
    const ShownCase& c = GetParam();
    g().AutoNext = c.autoNext;
    g().AutoNextChange = c.autoChange;
    g().LeftMode = c.leftMode;
    g().LeftModeChange = c.leftChange;
    g().FrontFLG = true;
    g().DBUFLG = false;
    g().OnceStop = true;
    g().Stepping = false;
    // Speed 2 must leave the third option selected and the first one clear.
    ApplySpeed(g(), 2);
    OpenTab(9);
    // The auto box follows the pending change when there is one: "auto to off" has AutoNext true
    // and change 1, so its box shows 0.
    EXPECT_EQ(Others().ChkAuto.Value.get(), c.autoBox) << c.what;
    EXPECT_EQ(Others().ChkLeftRight.Value.get(), c.leftBox) << c.what;
    // Each of these boxes mirrors one flag: ChkShow is FrontFLG, ChkConfirm DBUFLG, ChkStop
    // OnceStop and ChkAuto2 Stepping.
    EXPECT_EQ(Others().ChkShow.Value.get(), 1);
    EXPECT_EQ(Others().ChkConfirm.Value.get(), 0);
    EXPECT_EQ(Others().ChkStop.Value.get(), 1);
    EXPECT_EQ(Others().ChkAuto2.Value.get(), 0);
    EXPECT_TRUE(Others().OPTSpeed[2].Value.get());
    EXPECT_FALSE(Others().OPTSpeed[0].Value.get());
    // Nothing moved.
    EXPECT_EQ(g().AutoNext, c.autoNext) << c.what;
    // If setting the boxes raised their Click handlers, these values would have flipped or gained
    // a pending change.
    EXPECT_EQ(g().AutoNextChange, c.autoChange) << c.what;
    EXPECT_EQ(g().LeftMode, c.leftMode) << c.what;
    EXPECT_EQ(g().LeftModeChange, c.leftChange) << c.what;
    EXPECT_TRUE(g().FrontFLG);
    EXPECT_FALSE(g().DBUFLG);
    EXPECT_TRUE(g().OnceStop);
    EXPECT_EQ(g().SpeedFlg, 2);
}

// Auto mode's pending change: 1 to off, 2 to on; the direction's the other
// way round: 1 to the left, 2 to the right.
INSTANTIATE_TEST_SUITE_P(
    Settings, ShownSettings,
    ::testing::Values(ShownCase{"nothing pending, both off", false, 0, false, 0, 0, 0},
                      ShownCase{"nothing pending, both on", true, 0, true, 0, 1, 1},
                      ShownCase{"auto to off, direction to the left", true, 1, false, 1, 0, 1},
                      ShownCase{"auto to on, direction to the right", false, 2, true, 2, 1, 0}),
    q::test::NameBy(&ShownCase::what));

// Only the direction, pause and stepping boxes depend on the scene; the other three stay enabled
// in every scene listed.
TEST_F(SettingsWindowTest, TheFieldsBoxesWorkOnlyInTheField) {
    const std::pair<const char*, bool> scenes[] = {
        {"frmField", true}, {"frmShop", false}, {"frmEvent", false}};
    // OpenTab runs once per scene, so the enabled state is set again each time the window is
    // opened.
    for (const auto& [scene, enabled] : scenes) {
        g().SceneFormName = scene;
        OpenTab(9);
        EXPECT_EQ(bool(Others().ChkLeftRight.Enabled), enabled) << scene;
        EXPECT_EQ(bool(Others().ChkStop.Enabled), enabled) << scene;
        EXPECT_EQ(bool(Others().ChkAuto2.Enabled), enabled) << scene;
        EXPECT_TRUE(Others().ChkAuto.Enabled) << scene;
        EXPECT_TRUE(Others().ChkConfirm.Enabled) << scene;
        EXPECT_TRUE(Others().ChkShow.Enabled) << scene;
    }
    // Outside the field the keys still toggle what the disabled boxes show.
    g().SceneFormName = "frmShop";
    // All three start off, so each key press has to turn its flag on.
    g().Stepping = false;
    g().OnceStop = false;
    g().LeftMode = false;
    // M, C and T are sent to the game as key input; here they toggle Stepping, OnceStop and
    // LeftMode in the shop.
    for (int key : {'M', 'C', 'T'}) MessageInput(g(), key, 0, InputKey);
    EXPECT_TRUE(g().Stepping);
    EXPECT_TRUE(g().OnceStop);
    EXPECT_TRUE(g().LeftMode);
    // The window is still open from the loop above, and its boxes follow the keys even though they
    // are disabled in this scene.
    EXPECT_EQ(Others().ChkAuto2.Value.get(), 1);  // the open window shows them
    EXPECT_EQ(Others().ChkLeftRight.Value.get(), 1);
}

// The scene and event state before ChkAuto is clicked, then the AutoNext and AutoNextChange values
// expected after it.
struct AutoCase {
    const char* what;
    const char* scene;
    bool eventBusy;
    bool autoNext;
    Long change;
    bool autoAfter;
    Long changeAfter;
};

class AutoMode : public SettingsWindowTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(AutoMode, TurnsOrWaitsForTheEventToEnd) {
    const AutoCase& c = GetParam();
    g().SceneFormName = c.scene;
    g().EventBusy = c.eventBusy;
    g().AutoNext = c.autoNext;
    g().AutoNextChange = c.change;
    OpenTab(9);
    // The click handler is called directly, with the state set above already in place.
    Others().ChkAuto_Click();
    EXPECT_EQ(g().AutoNext, c.autoAfter) << c.what;
    EXPECT_EQ(g().AutoNextChange, c.changeAfter) << c.what;
    RefreshListWindow(g());
    // Example: "on while a customer talks" ends with AutoNext false and change 2, so the box shows
    // 1 for the pending turn on.
    EXPECT_EQ(Others().ChkAuto.Value.get(), c.changeAfter == 2 || (c.changeAfter == 0 && c.autoAfter) ? 1 : 0)
        << c.what;
}

// A busy event in the shop or the field defers the switch (2 turns it on, 1 turns it off); in
// frmEvent it switches at once; a second click while a change is pending moves it to the other
// pending value; with no event running the pending change is cleared and AutoNext keeps its value.
INSTANTIATE_TEST_SUITE_P(
    Settings, AutoMode,
    ::testing::Values(AutoCase{"on in the quiet shop", "frmShop", false, false, 0, true, 0},
                      AutoCase{"off in the quiet shop", "frmShop", false, true, 0, false, 0},
                      AutoCase{"on while a customer talks", "frmShop", true, false, 0, false, 2},
                      AutoCase{"off while a customer talks", "frmShop", true, true, 0, true, 1},
                      AutoCase{"on during a find on the road", "frmField", true, false, 0, false, 2},
                      AutoCase{"on during a talk on the board", "frmEvent", true, false, 0, true, 0},
                      AutoCase{"again while the turn on waits", "frmShop", true, false, 2, false, 1},
                      AutoCase{"again while the turn off waits", "frmField", true, true, 1, true, 2},
                      AutoCase{"a waiting turn off, the event over", "frmShop", false, true, 1, true, 0}),
    q::test::NameBy(&AutoCase::what));

// Switching auto mode redraws the scene, the heroine turned to the front in
// the shop and to the right on the town board; on the road she keeps her way.
TEST_F(SettingsWindowTest, AutoModeRedrawsTheHeroineByTheScene) {
    // Each row gives a scene, the FieldLevel and the sprite expected after the click. In the shop
    // the sprite is 92 plus 7 per look, and on the board it is 96 plus 7 per look.
    const struct {
        const char* scene;
        Long look;
        Long sprite;
    } cases[] = {
        {"frmShop", 0, 92}, {"frmShop", 1, 99}, {"frmShop", 2, 106},
        {"frmEvent", 0, 96}, {"frmEvent", 1, 103}, {"frmEvent", 2, 110},
        {"frmField", 1, 7},
    };
    // Each case gets a new stage, which then becomes the current scene.
    for (const auto& c : cases) {
        Stage(c.scene);
        // The event scene is tagged "Board" and the others "Shop", so each scene is paired with
        // the field the redraw is meant to handle.
        g().EventField = c.scene == std::string("frmEvent") ? "Board" : "Shop";
        g().FieldLevel = c.look;
        // The sprite is reset before every click, so the field case only passes if the click
        // leaves it at 7.
        g().HeroSprite = 7;
        OpenTab(9);
        Others().ChkAuto_Click();
        EXPECT_EQ(g().HeroSprite, c.sprite) << c.scene << " look " << c.look;
    }
}

// One click on the direction box: the scene, event and FieldLevel it happens in, the direction
// state before it, and what it must leave behind.
struct DirectionCase {
    const char* what;
    const char* scene;
    bool eventBusy;
    Long look;  // FieldLevel
    bool leftMode;
    Long change;
    bool leftAfter;
    Long changeAfter;
    Long sprite;  // the heroine's picture after; 1 stands for "as it was"
};

class Direction : public SettingsWindowTest, public ::testing::WithParamInterface<DirectionCase> {};

// HeroSprite starts at 1, so a case that expects 1 is checking that the heroine was not redrawn.
TEST_P(Direction, TurnsOrWaitsForTheEventToEnd) {
    const DirectionCase& c = GetParam();
    g().SceneFormName = c.scene;
    g().EventBusy = c.eventBusy;
    g().FieldLevel = c.look;
    g().LeftMode = c.leftMode;
    g().LeftModeChange = c.change;
    g().HeroSprite = 1;
    OpenTab(9);
    Others().ChkLeftRight_Click();
    EXPECT_EQ(g().LeftMode, c.leftAfter) << c.what;
    EXPECT_EQ(g().LeftModeChange, c.changeAfter) << c.what;
    EXPECT_EQ(g().HeroSprite, c.sprite) << c.what;
}

// On a quiet road the direction flips and the sprite is redrawn: facing left gives 93/100/107 and
// facing right 96/103/110 for the three looks. During an event on the road the change is only
// queued (1, then 2 on a second click), while in the shop it flips at once and the sprite is left
// alone.
INSTANTIATE_TEST_SUITE_P(
    Settings, Direction,
    ::testing::Values(DirectionCase{"left on the road, first look", "frmField", false, 0, false, 0, true, 0, 93},
                      DirectionCase{"left on the road, second look", "frmField", false, 1, false, 0, true, 0, 100},
                      DirectionCase{"left on the road, third look", "frmField", false, 2, false, 0, true, 0, 107},
                      DirectionCase{"right on the road, first look", "frmField", false, 0, true, 0, false, 0, 96},
                      DirectionCase{"right on the road, second look", "frmField", false, 1, true, 0, false, 0, 103},
                      DirectionCase{"right on the road, third look", "frmField", false, 2, true, 0, false, 0, 110},
                      DirectionCase{"left during an event on the road", "frmField", true, 0, false, 0, false, 1, 1},
                      DirectionCase{"twice during an event on the road", "frmField", true, 0, false, 1, false, 2, 1},
                      DirectionCase{"left in the shop", "frmShop", false, 0, false, 0, true, 0, 1},
                      DirectionCase{"left during a talk in the shop", "frmShop", true, 0, false, 0, true, 0, 1}),
    q::test::NameBy(&DirectionCase::what));

// Each option index maps to its own clock interval and AutoWait, e.g. option 1 gives 500 and 2000.
// The field clock picks up the new interval at once.
TEST_F(SettingsWindowTest, SpeedOptionsSetTheClockAndTheWait) {
    // Clicked, an option takes its own index.
    const Long speeds[][3] = {{0, 200, 1000}, {1, 500, 2000}, {2, 1000, 3000}};
    // The clock starts at 777 so the first comparison shows that the click really changed it.
    ClockStage& field = Stage("frmField");
    field.Timer1.Interval = 777;
    field.Timer1.Enabled = true;
    OpenTab(9);
    for (const auto& [index, interval, wait] : speeds) {
        Others().OPTSpeed_Click(int(index));
        EXPECT_EQ(g().SpeedFlg, index);
        EXPECT_EQ(g().SpeedInterval, interval);
        EXPECT_EQ(g().AutoWait, wait);
        EXPECT_EQ(field.Timer1.Interval.get(), interval) << "the field's clock at once";
    }

    // The shop's clock takes it while the shop is open, not while it is closed.
    ClockStage& shop = Stage("frmShop");
    // The shop becomes the current stage here, while the field stage from above stays alive.
    shop.Timer1.Interval = 500;
    shop.Timer1.Enabled = true;
    g().ShopOpen = false;
    // With the shop closed, a click leaves the shop clock at 500 even though option 0 would give
    // 200.
    Others().OPTSpeed_Click(0);
    EXPECT_EQ(shop.Timer1.Interval.get(), 500);
    g().ShopOpen = true;
    Others().OPTSpeed_Click(2);
    EXPECT_EQ(shop.Timer1.Interval.get(), 1000);
}

// Speed 0 gives the 200 interval that the unpaused field clock must take up.
TEST_F(SettingsWindowTest, PauseRestartsTheFieldsClock) {
    ClockStage& field = Stage("frmField");
    ApplySpeed(g(), 0);
    g().OnceStop = true;
    field.Timer1.Enabled = false;
    field.Timer1.Interval = 0;
    OpenTab(9);
    // Unpausing turns the field clock back on and gives it the current speed's interval.
    Others().ChkStop_Click();
    EXPECT_FALSE(g().OnceStop);
    EXPECT_TRUE(field.Timer1.Enabled);
    EXPECT_EQ(field.Timer1.Interval.get(), 200);
    // Pausing leaves the clock to stop itself at its next tick.
    Others().ChkStop_Click();
    // The clock is left enabled when pausing; stopping it is left to its own tick.
    EXPECT_TRUE(g().OnceStop);
    EXPECT_TRUE(field.Timer1.Enabled);
}

// The front, confirm and stepping boxes each toggle one flag per click; the front box also drives
// the shop's Timer2 and the host's top layer.
TEST_F(SettingsWindowTest, TheOtherBoxesToggleTheirSetting) {
    ClockStage& shop = Stage("frmShop");
    g().FrontFLG = false;
    g().DBUFLG = true;
    g().Stepping = false;
    OpenTab(9);
    Others().ChkShow_Click();
    EXPECT_TRUE(g().FrontFLG);
    // Keeping the window in front sets the shop's Timer2 to 1000; turning it off sets that
    // interval to 0.
    EXPECT_EQ(shop.Timer2.Interval.get(), 1000);
    host.SetTopmost(Others(), true);  // as the last second's keeping on top left it
    host.SetTopmost(g().frmFrame.get(), true);
    Others().ChkShow_Click();
    EXPECT_FALSE(g().FrontFLG);
    EXPECT_EQ(shop.Timer2.Interval.get(), 0);
    // Both windows were marked as on top above, so a count of 0 shows that turning the option off
    // cleared them both straight away.
    EXPECT_EQ(host.TopmostCount(), 0) << "the windows leave the top layer at once";

    // DBUFLG starts true, so the first click clears it and the second one sets it again.
    Others().ChkConfirm_Click();
    EXPECT_FALSE(g().DBUFLG);
    Others().ChkConfirm_Click();
    EXPECT_TRUE(g().DBUFLG);
    Others().ChkAuto2_Click();
    EXPECT_TRUE(g().Stepping);
    Others().ChkAuto2_Click();
    EXPECT_FALSE(g().Stepping);
}

}  // namespace
}  // namespace q::test
