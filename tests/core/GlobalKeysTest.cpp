// The keys that work whatever story runs: the settings, and Shift with a
// digit for the list windows' tabs.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "CaseName.h"
#include "Fixture.h"
#include "core/InitGame.h"
#include "core/StoryInput.h"
#include "shop/frmOthers.h"
#include "shop/frmStatus.h"

namespace q {
namespace {

class GlobalKeysTest : public test::GameTest {
protected:
    GlobalKeysTest() {
        PlaceMessageBars(g());
        ApplySpeed(g(), 1);
    }
};

// The six settings a key switches, in one row so that a key that reaches
// the wrong one shows.
struct Settings {
    bool leftMode, autoNext;
    Long speed;
    bool pause, onTop, stepping;
    bool operator==(const Settings&) const = default;
};

struct SettingKeyCase {
    char key;
    const char* setting;
    Settings after;  // from walking right, hand play, normal speed, no pause, on top, walking
};
void PrintTo(const SettingKeyCase& c, std::ostream* os) { *os << c.key << " " << c.setting; }

class SettingKeys : public GlobalKeysTest, public ::testing::WithParamInterface<SettingKeyCase> {
protected:
    Settings Now() {
        return {g().LeftMode, g().AutoNext, g().SpeedFlg, g().OnceStop, g().FrontFLG, g().Stepping};
    }
};

TEST_P(SettingKeys, EachKeySwitchesItsOwnSetting) {
    const SettingKeyCase& c = GetParam();
    g().LeftMode = false;
    g().AutoNext = false;
    g().OnceStop = false;
    g().FrontFLG = true;
    g().Stepping = false;
    for (int shift : {0, 1}) {  // Shift makes no difference to them
        MessageInput(g(), c.key, shift, InputKey);
        const Settings after = Now();
        EXPECT_EQ(after, c.after) << c.setting << " with Shift " << shift;
        g().LeftMode = false;
        g().AutoNext = false;
        ApplySpeed(g(), 1);
        g().OnceStop = false;
        g().FrontFLG = true;
        g().Stepping = false;
    }
    EXPECT_FALSE(g().frmOthers.loaded()) << "loaded for the key and unloaded again";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingKeys,
    ::testing::Values(SettingKeyCase{'T', "walking direction", {true, false, 1, false, true, false}},
                      SettingKeyCase{'A', "auto mode", {false, true, 1, false, true, false}},
                      SettingKeyCase{'S', "speed: normal to fast", {false, false, 0, false, true, false}},
                      SettingKeyCase{'C', "pause", {false, false, 1, true, true, false}},
                      SettingKeyCase{'F', "always on top", {false, false, 1, false, false, false}},
                      SettingKeyCase{'M', "stepping in place", {false, false, 1, false, true, true}}),
    q::test::NameBy(&SettingKeyCase::setting));

// Shift with a digit opens the list window of a tab, or closes the list
// windows when that tab's window is the open one.
struct TabKeyCase {
    char digit;
    int tab;
    const char* window;
};
void PrintTo(const TabKeyCase& c, std::ostream* os) { *os << "Shift+" << c.digit; }

class TabKeys : public GlobalKeysTest, public ::testing::WithParamInterface<TabKeyCase> {
protected:
    TabKeys() {
        g().SetHandler("frmFrame.cmdFrame_Click", [this](Long tab) { Record("tab " + std::to_string(tab)); });
    }
};

TEST_P(TabKeys, OpenTheirTabOrCloseTheirOwnWindow) {
    const TabKeyCase& c = GetParam();
    // No list window open: the status page opens and the tab is shown over it.
    MessageInput(g(), c.digit, 1, InputKey);
    EXPECT_EQ(calls, std::vector<std::string>{"tab " + std::to_string(c.tab)});
    EXPECT_TRUE(g().frmStatus.loaded());
    // Another window open: its tab is shown.
    calls.clear();
    g().ListName = c.tab == 0 ? "frmStatus2" : "frmStatus";
    MessageInput(g(), c.digit, 1, InputKey);
    EXPECT_EQ(calls, std::vector<std::string>{"tab " + std::to_string(c.tab)});
    // The tab's own window open: the list windows close.
    calls.clear();
    g().ListName = c.window;
    MessageInput(g(), c.digit, 1, InputKey);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(g().ListName, "");
    // Without Shift the digit is no global key.
    MessageInput(g(), c.digit, 0, InputKey);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(g().ListName, "");
}

INSTANTIATE_TEST_SUITE_P(Keys, TabKeys,
                         ::testing::Values(TabKeyCase{'1', 0, "frmStatus"}, TabKeyCase{'2', 1, "frmStatus2"},
                                           TabKeyCase{'3', 2, "frmList"}, TabKeyCase{'4', 3, "frmKeyItem"},
                                           TabKeyCase{'5', 8, "frmRequest"}, TabKeyCase{'6', 4, "frmShopArms"},
                                           TabKeyCase{'7', 5, "frmStockArms"}, TabKeyCase{'8', 6, "frmBag"},
                                           TabKeyCase{'9', 7, "frmSack"}, TabKeyCase{'0', 9, "frmOthers"}),
                         q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Shift", c.digit, c.window); }));

}  // namespace
}  // namespace q

namespace q {
namespace {

// Auto mode in the shop and the field takes only right clicks and the Apps
// key; elsewhere, while an event runs, it drops the left clicks and the
// answer keys. Blocked auto mode takes everything.
struct FilterRow {
    const char* what;
    const char* scene;
    bool autoNext, blocked, busy;
    int input, kind;
    const char* result;  // "step" counted, "menu" opened, or "none"
    bool taken;          // ClickTaken: the label's own handler does nothing
};
void PrintTo(const FilterRow& c, std::ostream* os) { *os << c.what; }

class AutoModeFilter : public GlobalKeysTest, public ::testing::WithParamInterface<FilterRow> {};

TEST_P(AutoModeFilter, PassesWhatTheSceneTakes) {
    const FilterRow& c = GetParam();
    g().SceneFormName = c.scene;
    g().EventField = c.scene == std::string("frmShop") ? "Shop" : "Hotel";
    g().ShopOpen = true;
    g().AutoNext = c.autoNext;
    g().AutoBlocked = c.blocked;
    g().EventBusy = c.busy;
    g().StoryName = "Nobody";
    g().StoryNo = 1;
    MessageInput(g(), c.input, 0, c.kind);
    const std::string result = g().StoryNo == 2 ? "step" : transcript.str().find("menu: ") != std::string::npos ? "menu" : "none";
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(g().ClickTaken, c.taken) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Input, AutoModeFilter,
    ::testing::Values(
        FilterRow{"shop left click", "frmShop", true, false, false, vbLeftButton, InputFormClick, "none", true},
        FilterRow{"shop right click", "frmShop", true, false, false, vbRightButton, InputFormClick, "menu", false},
        FilterRow{"shop left click on a label", "frmShop", true, false, false, vbLeftButton, InputLabelClick, "none", true},
        FilterRow{"shop right click on a label", "frmShop", true, false, false, vbRightButton, InputLabelClick, "none", false},
        FilterRow{"shop Enter", "frmShop", true, false, false, vbKeyReturn, InputKey, "none", true},
        FilterRow{"field G", "frmField", true, false, false, vbKeyG, InputKey, "none", true},
        FilterRow{"field Apps", "frmField", true, false, false, vbKeyApps, InputKey, "menu", false},
        FilterRow{"field blocked left click", "frmField", true, true, true, vbLeftButton, InputFormClick, "step", false},
        FilterRow{"shop hand play left click", "frmShop", false, false, true, vbLeftButton, InputFormClick, "step", false},
        FilterRow{"facility idle left click", "frmEvent", true, false, false, vbLeftButton, InputFormClick, "step", false},
        FilterRow{"facility idle G", "frmEvent", true, false, false, vbKeyG, InputKey, "step", false},
        FilterRow{"facility busy left click", "frmEvent", true, false, true, vbLeftButton, InputFormClick, "none", false},
        FilterRow{"facility busy left click on a label", "frmEvent", true, false, true, vbLeftButton, InputLabelClick, "none",
                  true},
        FilterRow{"facility busy Enter", "frmEvent", true, false, true, vbKeyReturn, InputKey, "none", false},
        FilterRow{"facility busy right click", "frmEvent", true, false, true, vbRightButton, InputFormClick, "menu", false},
        FilterRow{"facility busy Apps", "frmEvent", true, false, true, vbKeyApps, InputKey, "menu", false},
        FilterRow{"facility busy blocked G", "frmEvent", true, true, true, vbKeyG, InputKey, "step", false}),
    q::test::NameBy(&FilterRow::what));

}  // namespace
}  // namespace q

namespace q {
namespace {

// The modifiers each global key asks for: help and the tabs want Shift
// alone, the setting keys and F5 take any.
struct ModifierCase {
    const char* what;
    int key, shift;
    const char* effect;  // "help", "state box", "tab", "direction" or "none"
};
void PrintTo(const ModifierCase& c, std::ostream* os) { *os << c.what; }

class KeyModifiers : public GlobalKeysTest, public ::testing::WithParamInterface<ModifierCase> {};

TEST_P(KeyModifiers, TakeTheirKeyOnlyWithTheModifiersAsked) {
    const ModifierCase& c = GetParam();
    g().SetHandler("frmFrame.cmdFrame_Click", [this](Long) { Record("tab"); });
    g().LeftMode = false;
    MessageInput(g(), c.key, c.shift, InputKey);
    std::string effect = "none";
    if (!host.Documents().empty()) effect = "help";
    else if (transcript.str().find("inputbox") != std::string::npos) effect = "state box";
    else if (!calls.empty()) effect = "tab";
    else if (g().LeftMode) effect = "direction";
    EXPECT_EQ(effect, c.effect) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyModifiers,
    ::testing::Values(ModifierCase{"H", 'H', 0, "none"}, ModifierCase{"Shift H", 'H', 1, "help"},
                      ModifierCase{"Ctrl Shift H", 'H', 3, "none"}, ModifierCase{"Shift 1", '1', 1, "tab"},
                      ModifierCase{"Ctrl Shift 1", '1', 3, "none"}, ModifierCase{"Alt 1", '1', 4, "none"},
                      ModifierCase{"F5", vbKeyF5, 0, "state box"}, ModifierCase{"Shift F5", vbKeyF5, 1, "state box"},
                      ModifierCase{"Ctrl T", 'T', 2, "direction"}, ModifierCase{"Shift T", 'T', 1, "direction"}),
    q::test::NameBy(&ModifierCase::what));

}  // namespace
}  // namespace q
