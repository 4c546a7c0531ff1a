/*
 * Tests the sack window, the list of carried items and jewels opened as tab 7. The fixture fills
 * MySack through SetSack, selects rows through Pick, and replaces the item effect, the battle's
 * item turn and the field's AssistSelect with handlers that only record their calls. A use or dump
 * first goes through cmdUse_Click or cmdDump_Click. When DBUFLG is set, a SackUse or SackDump
 * question is asked and answered through MessageInput, and only Y acts. Otherwise the action runs
 * at once. Whether Use and Dump are enabled depends on the item's use place, the scene, pause,
 * battle phase, auto mode and the open shop. The tests also check that the question and the
 * remembered rows survive a rebuild.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "CaseName.h"
#include "ShopFixture.h"
#include "core/Inventory.h"
#include "core/StoryInput.h"
#include "field/ItemEffects.h"
#include "shop/frmSack.h"

namespace q::test {
namespace {

// Bar texts the tests compare against exactly: the two questions, the dump result, and the idle
// line the constructor stores as LastMessage and a cancelled question brings back.
constexpr const char* AskUse = "本当に使いますか？ [使う(Y)] [やめる(N/G)]";
constexpr const char* AskDump = "本当に捨てますか？ [捨てる(Y)] [やめる(N/G)]";
constexpr const char* Dumped = "選択された道具を捨てました";
constexpr const char* Idle = "イザベラ：さて、何をしようかしら";

// Items of the table by the use place they carry.
constexpr Long Seed = 0;        // 0 anywhere
constexpr Long Antidote = 3;    // 6 an ailment in the field
constexpr Long Panacea = 7;     // 6
constexpr Long WellWater = 9;   // 1 not in battle
constexpr Long DriedMeat = 12;  // 1
constexpr Long FireBottle = 23; // 2 only in battle
constexpr Long Wood = 26;       // 30 never
constexpr Long Horn = 29;       // 4 on a road
constexpr Long Charm = 31;      // 5 on the way
constexpr Long Wing = 39;       // 3 in a dungeon
// An index into the jewel table (AllGyoku), not the item table, so it may share a number with an
// item without meaning the same thing.
constexpr Long Umack = 25;      // a jewel: "ウマックの玉"

// One sack slot as the tests write and read it. The defaulted equality and the stream operator let
// gtest compare vectors of entries and print a readable difference.
struct Entry {
    Long no, num;
    bool jewel = false;
    friend bool operator==(const Entry&, const Entry&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Entry& e) {
        return o << (e.jewel ? "jewel " : "item ") << e.no << " x" << e.num;
    }
};

class SackTest : public ListWindowTest {
protected:
    // Item and jewel tables are initialised here so that row texts and use places come from the
    // real tables.
    SackTest() {
        InitItemTable(g());
        InitJewelTable(g());
        g().LastMessage = Idle;
        // The item effects and the battle's and the cart's turns are the
        // field's: here they only record that they were
        // called, and the effect leaves the line the sack starts it with.
        g().SetHandler("ApplyItemEffect", [this](Long item) { effectItems.push_back(item); });
        // Both handlers push their own name into called, which Calls then counts.
        for (const char* name : {"BattleItemTurn", "frmField.AssistSelect"})
            g().SetHandler(name, [this, name](Long) { called.push_back(name); });
    }
    frmSack& Sack() { return g().frmSack.get(); }
    // Clears every slot and writes the entries in order, counting them into HaveSack. List row 1
    // is the first entry.
    void SetSack(std::initializer_list<Entry> entries) {
        g().MySack.fill(SackEntry{});
        g().HaveSack = 0;
        for (const Entry& e : entries) g().MySack[size_t(g().HaveSack++)] = {e.no, e.num, e.jewel};
    }
    // Reads only the first HaveSack slots, so cleared slots beyond them never show.
    std::vector<Entry> Contents() const {
        std::vector<Entry> out;
        for (Long i = 0; i < game->HaveSack; ++i)
            out.push_back({game->MySack[size_t(i)].HHaveSackNo, game->MySack[size_t(i)].HHaveSackNum,
                           game->MySack[size_t(i)].HHaveGyoku});
        return out;
    }
    // Rows are 1-based. ItemClick fires only when a row is given, so an empty vector just clears
    // the selection without running the click handler.
    void Pick(const std::vector<int>& rows) {
        Sack().lstList.UnselectAll();
        for (int r : rows) Sack().lstList.SetSelected(r, true);
        if (!rows.empty()) Sack().lstList_ItemClick();
    }
    int Calls(const std::string& name) const { return int(std::count(called.begin(), called.end(), name)); }
    // An item effect that answers as given, and remembers what it was asked.
    void FakeEffect(Long result, std::string line) {
        g().SetHandler("ApplyItemEffect", [this, result, line](Long item) {
            effectItems.push_back(item);
            g().EffectResult = result;
            g().EffectMessage = line;
        });
    }
    std::vector<Long> effectItems;
    std::vector<std::string> called;
};

// Four columns with fixed widths. Multi-select is on and the selection stays visible. Row 1 is
// selected and scrolled to on opening, and the number box starts at "1". The Tag holds the item or
// jewel number as text, so the jewel row carries "25".
TEST_F(SackTest, RowsShowItemsAndJewelsWithWhereTheyAreUsed) {
    SetSack({{Seed, 3}, {Umack, 1, true}, {Wood, 2}, {Wing, 1}});
    OpenTab(7);
    EXPECT_EQ(g().ListName, "frmSack");
    ListView& list = Sack().lstList;
    ASSERT_EQ(list.ColumnHeaders().size(), 4u);
    const std::pair<const char*, int> columns[] = {{"名前", 1800}, {"個数", 600}, {"説明", 4200}, {"使用場所", 2000}};
    for (size_t c = 0; c < 4; ++c) {
        EXPECT_EQ(list.ColumnHeaders()[c].Text, columns[c].first);
        EXPECT_EQ(list.ColumnHeaders()[c].Width, columns[c].second);
    }
    EXPECT_TRUE(list.MultiSelect);
    EXPECT_FALSE(list.HideSelection);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Item(1).Text, "体力の種");
    EXPECT_EQ(list.Item(1).SubItem(1), "3");
    EXPECT_EQ(list.Item(1).SubItem(2), "体力回復小。体力+300前後");
    EXPECT_EQ(list.Item(1).SubItem(3), "いつでも");
    EXPECT_EQ(list.Item(1).Tag, "0");
    EXPECT_EQ(list.Item(2).Text, "ウマックの玉");
    EXPECT_EQ(list.Item(2).SubItem(2), g().AllGyoku[Umack].Note);
    EXPECT_EQ(list.Item(2).SubItem(3), "自動・その他");
    EXPECT_EQ(list.Item(2).Tag, "25");
    EXPECT_EQ(list.Item(3).SubItem(3), "自動・その他");
    EXPECT_EQ(list.Item(4).SubItem(3), "洞窟・塔戦闘以外");
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(list.VisibleRow(), 1);
    EXPECT_EQ(Sack().cmdUse.Caption.get(), "使う");
    EXPECT_EQ(Sack().cmdDump.ToolTipText.get(), "\"選択した道具を捨てます\"");
    EXPECT_EQ(Sack().lblNumber.Caption.get(), "個数：");
    EXPECT_EQ(Sack().txtNumber.Text.get(), "1");
}

TEST_F(SackTest, EveryUsePlaceHasItsText) {
    // An item given a use place with no text shows an empty place column.
    g().AllItem[40].UseScene = 7;  // no such place: no text
    // The rows take the use places 0 to 6, then 30, then 7, so places[r - 1] gives the text
    // expected in row r.
    SetSack({{Seed, 1}, {WellWater, 1}, {FireBottle, 1}, {Wing, 1}, {Horn, 1}, {Charm, 1}, {Antidote, 1}, {Wood, 1}, {40, 1}});
    OpenTab(7);
    const char* places[] = {"いつでも",         "戦闘以外",   "戦闘中のみ",
                            "洞窟・塔戦闘以外", "道戦闘以外", "道・洞窟・塔戦闘以外",
                            "道・洞窟・塔(状態異常時)", "自動・その他", ""};
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(Sack().lstList.Item(r).SubItem(3), places[r - 1]) << r;
}

TEST_F(SackTest, AUseSpendsOnePieceAndTheSameRowStaysSelected) {
    // DBUFLG false skips the question, so the click uses the item at once.
    g().DBUFLG = false;
    g().StoryName = "";
    SetSack({{WellWater, 1}, {Seed, 3}});
    OpenTab(7);
    Pick({2});
    Sack().txtNumber.Text = "5";
    Sack().cmdUse_Click();
    EXPECT_EQ(effectItems, std::vector<Long>{Seed});
    EXPECT_EQ(Contents(), (std::vector<Entry>{{WellWater, 1}, {Seed, 2}}));
    EXPECT_EQ(Sack().txtNumber.Text.get(), "1");  // one piece per use, whatever was typed
    EXPECT_EQ(Bar(), "体力の種を使いました。");
    // SackSel remembers row 2 as the row used last, and the same row stays selected with its count
    // shown as "2".
    EXPECT_EQ(g().SackSel, 2);
    EXPECT_EQ(Sack().lstList.SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(Sack().lstList.Item(2).SubItem(1), "2");
    EXPECT_TRUE(Sack().cmdUse.Enabled);
    // After a use the focus goes to the Use button, the click gate is open, no question is pending
    // and auto mode is not blocked.
    EXPECT_EQ(host.Focused(), &Sack().cmdUse);
    EXPECT_EQ(g().NoClick, 0);
    EXPECT_FALSE(g().ListConfirm);
    EXPECT_FALSE(g().AutoBlocked);

    FakeEffect(EffectUsed, "体力の種を使いました。体力を300回復しました");
    // Three seeds after the first use leave two. These two uses spend them, so the seed row
    // disappears and the selection falls back to row 1.
    Sack().cmdUse_Click();
    Sack().cmdUse_Click();
    EXPECT_EQ(effectItems, (std::vector<Long>{Seed, Seed, Seed}));
    EXPECT_EQ(Contents(), (std::vector<Entry>{{WellWater, 1}}));  // the last piece takes the row
    EXPECT_EQ(Sack().lstList.SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(Bar(), "体力の種を使いました。体力を300回復しました");

    // Using the last water empties the sack, and both buttons turn off.
    Sack().cmdUse_Click();
    EXPECT_EQ(g().HaveSack, 0);
    EXPECT_FALSE(Sack().cmdUse.Enabled);
    EXPECT_FALSE(Sack().cmdDump.Enabled);
    Sack().cmdUse_Click();  // an empty sack: nothing
    // The click on the empty sack calls no effect, so four effect calls remain: one seed, two more
    // seeds and the water.
    EXPECT_EQ(effectItems.size(), 4u);
}

// The sack reaches the item's own effect: a charm on the road keeps the
// enemies away for a roll of 10 to 20 turns, and its line follows the use.
TEST_F(SackTest, ACharmUsedOnTheRoadGivesItsOwnEffectAndSpendsThePiece) {
    // Installs the real item effects over the fixture's stub, so the charm's own effect runs.
    RegisterItemEffects(g());
    g().DBUFLG = false;
    // A cart result and an old line are left in place to show that the new use overwrites both:
    // the result becomes EffectUsed and AssistSelect is not called.
    g().EffectResult = EffectCart;  // what an earlier use left
    g().EffectMessage = "an earlier line";
    g().Condition[size_t(CondNoEncounter)] = 3;
    SetSack({{Charm, 2}});
    g().SceneFormName = "frmField";
    g().EventField = "";
    g().OnceStop = true;
    OpenTab(7);
    g().rng.Queue(0.5);  // the turns: 10 + Int(0.5 * 11) = 15
    // In strict mode no draw beyond the queue is allowed, and Queued() returning 0 shows the charm
    // took exactly one value.
    g().rng.SetStrict(true);
    Sack().cmdUse_Click();
    EXPECT_EQ(g().rng.Queued(), 0u);
    // The 15 turns are added to the 3 already running, giving 18.
    EXPECT_EQ(g().Condition[size_t(CondNoEncounter)], 3 + 15);
    EXPECT_EQ(Contents(), (std::vector<Entry>{{Charm, 1}}));
    EXPECT_EQ(Bar(), "魔除けの護符を使いました。しばらくの間、敵が出ません");
    EXPECT_EQ(g().EffectResult, EffectUsed);
    EXPECT_EQ(Calls("frmField.AssistSelect"), 0);
}

// Each answer key gets a fresh sack of three seeds. While the question waits, the window holds
// ListConfirm, the SackUse story at StoryWaitNo, WaitingAnswer, AutoBlocked and the NoClickRight
// gate, and all four controls are disabled.
TEST_F(SackTest, TheUseQuestionAndOnlyYesUses) {
    const std::pair<int, const char*> answers[] = {{vbKeyN, "N"}, {vbKeyReturn, "Enter"}, {vbKeyG, "G"}, {vbKeyY, "Y"}};
    for (const auto& [key, name] : answers) {
        SetSack({{Seed, 3}});
        OpenTab(7);
        Sack().cmdUse_Click();
        EXPECT_EQ(Bar(), AskUse) << name;
        EXPECT_TRUE(g().ListConfirm);
        EXPECT_EQ(g().StoryName, "SackUse");
        EXPECT_EQ(g().StoryNo, StoryWaitNo);
        EXPECT_TRUE(g().WaitingAnswer);
        EXPECT_TRUE(g().AutoBlocked);
        EXPECT_EQ(g().NoClick, NoClickRight);
        for (Control* c : {static_cast<Control*>(&Sack().cmdUse), static_cast<Control*>(&Sack().cmdDump),
                           static_cast<Control*>(&Sack().txtNumber), static_cast<Control*>(&Sack().lstList)})
            EXPECT_FALSE(c->Enabled) << c->path();
        // The frame refuses to switch or close meanwhile.
        MessageInput(g(), '1', 1, InputKey);
        Sack().Form_DblClick();
        EXPECT_EQ(g().ListName, "frmSack");

        // Any answer clears all of that and re-enables the controls. Only Y spends a seed. N,
        // Enter and G leave three seeds and restore the idle line.
        MessageInput(g(), key, 0, InputKey);
        EXPECT_FALSE(g().ListConfirm) << name;
        EXPECT_EQ(g().StoryName, "") << name;
        EXPECT_EQ(g().StoryNo, 0) << name;
        EXPECT_EQ(g().NoClick, 0) << name;
        EXPECT_FALSE(g().AutoBlocked) << name;
        EXPECT_FALSE(g().WaitingAnswer) << name;
        EXPECT_TRUE(Sack().cmdUse.Enabled) << name;
        EXPECT_TRUE(Sack().cmdDump.Enabled) << name;
        EXPECT_TRUE(Sack().lstList.Enabled) << name;
        EXPECT_TRUE(Sack().txtNumber.Enabled) << name;
        if (key == vbKeyY) {
            EXPECT_EQ(Contents(), (std::vector<Entry>{{Seed, 2}}));
            EXPECT_EQ(Bar(), "体力の種を使いました。");
        } else {
            EXPECT_EQ(Contents(), (std::vector<Entry>{{Seed, 3}})) << name;
            EXPECT_EQ(Bar(), Idle) << name;
        }
        CloseListWindows(g());
    }
}

// The question is asked for the seed in row 2. The water row then vanishes and the window is
// rebuilt twice: once by RefreshListWindow and once by the 'S' key.
TEST_F(SackTest, TheUseQuestionSurvivesARebuildAndUsesWhatWasAsked) {
    SetSack({{WellWater, 2}, {Seed, 2}});
    OpenTab(7);
    Pick({2});
    Sack().cmdUse_Click();
    // The water goes meanwhile, and a setting key rebuilds the window.
    ASSERT_TRUE(SackChange(g(), WellWater, 0, true, 2, false));
    RefreshListWindow(g());
    MessageInput(g(), 'S', 0, InputKey);
    EXPECT_TRUE(g().ListConfirm);
    EXPECT_EQ(Bar(), AskUse);
    // The selection follows the item, not the row number, and the rebuilt controls stay disabled
    // while the question waits.
    EXPECT_EQ(Sack().lstList.SelectedRows(), std::vector<int>{1});  // the seed, now row 1
    EXPECT_FALSE(Sack().lstList.Enabled);
    EXPECT_FALSE(Sack().cmdUse.Enabled);
    // Yes spends the seed that was asked about, leaving one.
    MessageInput(g(), vbKeyY, 0, InputKey);
    EXPECT_EQ(Contents(), (std::vector<Entry>{{Seed, 1}}));
    EXPECT_FALSE(g().ListConfirm);
}

// The heroine's turn in a field battle: the event is busy, the phase is BattleHero, and the
// HeroTurn story is running with its own line. The sack holds two fire bottles.
class HeroTurn : public SackTest {
protected:
    HeroTurn() {
        g().SceneFormName = "frmField";
        g().EventField = "";
        g().EventBusy = true;
        g().OnceStop = false;
        g().BattlePhase = BattleHero;
        g().StoryName = "HeroTurn";
        g().HeroTurnText = "イザベラ：どうしよう…";
        SetSack({{FireBottle, 2}});
        OpenTab(7);
    }
};

TEST_F(HeroTurn, CancellingAsksTheTurnsQuestionAgain) {
    // In battle the Use button is on and the Dump button is off.
    ASSERT_TRUE(Sack().cmdUse.Enabled);
    EXPECT_FALSE(Sack().cmdDump.Enabled);
    Sack().cmdUse_Click();
    EXPECT_EQ(g().StoryName, "SackUse");
    // Cancelling returns to the HeroTurn story at step 0 and waits for an answer again. The bar
    // shows the turn's line with its answer prompt, and no bottle or item turn is spent.
    MessageInput(g(), vbKeyN, 0, InputKey);
    EXPECT_EQ(g().StoryName, "HeroTurn");
    EXPECT_EQ(g().StoryNo, 0);
    EXPECT_TRUE(g().WaitingAnswer);
    EXPECT_EQ(Bar(), "イザベラ：どうしよう… [戦う(Y/G)] [逃げる(N)]");
    EXPECT_EQ(Contents(), (std::vector<Entry>{{FireBottle, 2}}));
    EXPECT_TRUE(Sack().cmdUse.Enabled);
    EXPECT_EQ(Calls("BattleItemTurn"), 0);
}

TEST_F(HeroTurn, AUseHandsOverToTheBattlesItemTurn) {
    FakeEffect(EffectUsed, "火炎瓶を使いました。スライムに50のダメージを与えた");
    Sack().cmdUse_Click();
    // Yes spends one bottle and hands over to the battle's item turn, leaving StoryNo at 10. Use
    // is then turned off so no second item can be used in the same turn.
    MessageInput(g(), vbKeyY, 0, InputKey);
    EXPECT_EQ(effectItems, std::vector<Long>{FireBottle});
    EXPECT_EQ(Contents(), (std::vector<Entry>{{FireBottle, 1}}));
    EXPECT_EQ(g().StoryNo, 10);
    EXPECT_EQ(Calls("BattleItemTurn"), 1);
    EXPECT_FALSE(Sack().cmdUse.Enabled);
    EXPECT_EQ(Bar(), "火炎瓶を使いました。スライムに50のダメージを与えた");
}

TEST_F(HeroTurn, AfterTheConfirmedUseAutoModeDrivesTheFightAgain) {
    FakeEffect(EffectUsed, "火炎瓶を使いました。スライムに50のダメージを与えた");
    bool blockedAtTheTurn = true;
    // The handler records whether auto mode was still blocked when the battle's item turn began.
    // It must have been lifted by then.
    g().SetHandler("BattleItemTurn", [this, &blockedAtTheTurn](Long) { blockedAtTheTurn = g().AutoBlocked; });
    Sack().cmdUse_Click();
    EXPECT_TRUE(g().AutoBlocked);  // auto mode never answers the question itself
    MessageInput(g(), vbKeyY, 0, InputKey);
    EXPECT_FALSE(blockedAtTheTurn);
}

TEST_F(HeroTurn, ARefusedItemStaysAndTheTurnIsHandedBack) {
    // A refused effect with no question still hands the turn to the battle (StoryNo 10) but keeps
    // both bottles.
    FakeEffect(EffectNotUsed, "火炎瓶は、これ以上使えません");
    g().DBUFLG = false;
    Sack().cmdUse_Click();
    EXPECT_EQ(Contents(), (std::vector<Entry>{{FireBottle, 2}}));
    EXPECT_EQ(Calls("BattleItemTurn"), 1);
    EXPECT_EQ(g().StoryNo, 10);
    EXPECT_EQ(Bar(), "火炎瓶は、これ以上使えません");
}

TEST_F(SackTest, ARefusedItemStaysAndTheWindowIsAsBefore) {
    // Outside battle a refused item keeps its piece, shows the refusal line, and returns every
    // control and the click gate to their idle state.
    FakeEffect(EffectNotUsed, "体力の種は、これ以上使えません");
    SetSack({{Seed, 1}});
    OpenTab(7);
    Sack().cmdUse_Click();
    MessageInput(g(), vbKeyY, 0, InputKey);
    EXPECT_EQ(Contents(), (std::vector<Entry>{{Seed, 1}}));
    EXPECT_EQ(Bar(), "体力の種は、これ以上使えません");
    EXPECT_FALSE(g().ListConfirm);
    EXPECT_TRUE(Sack().cmdUse.Enabled);
    EXPECT_TRUE(Sack().cmdDump.Enabled);
    EXPECT_TRUE(Sack().txtNumber.Enabled);
    EXPECT_TRUE(Sack().lstList.Enabled);
    EXPECT_EQ(g().NoClick, 0);
}

TEST_F(SackTest, TheHornCallsTheCart) {
    g().SceneFormName = "frmField";
    g().EventField = "";
    g().OnceStop = true;
    g().DBUFLG = false;
    // A cart result makes the sack call the field's AssistSelect once and leave auto mode blocked.
    // The only horn is still spent.
    FakeEffect(EffectCart, "馬車の角笛を使いました。馬車を呼びました");
    SetSack({{Horn, 1}});
    OpenTab(7);
    ASSERT_TRUE(Sack().cmdUse.Enabled);
    Sack().cmdUse_Click();
    EXPECT_EQ(Calls("frmField.AssistSelect"), 1);
    EXPECT_TRUE(g().AutoBlocked);
    EXPECT_EQ(g().HaveSack, 0);
}

TEST_F(SackTest, TheBookGivesAWholeLevel) {
    g().DBUFLG = false;
    g().MyLevel = 5;
    g().MyMaxEx = 200;
    g().MyNowEx = 10;
    // With a level-up result the sack raises MyLevel from 5 to 6 itself, leaves no level-up
    // pending, and resets EffectResult to 0.
    FakeEffect(EffectLevelUp, "開眼の書を使いました。＋＋＋　レベルアップ！　＋＋＋");
    SetSack({{22, 1}});
    OpenTab(7);
    Sack().cmdUse_Click();
    EXPECT_EQ(g().MyLevel, 6);
    EXPECT_FALSE(g().LevelUpPending);
    EXPECT_EQ(g().EffectResult, 0);
}

// Paused under a find's talk in a dungeon: the wing ends the find.
TEST_F(SackTest, TheWingGoesBackToTheBoard) {
    std::vector<std::string> outs;
    // Records StoryName at the moment the menu's exit runs. The expected single empty name shows
    // the find's talk was already cleared.
    g().SetHandler("frmMenu.mOut_Click", [&](Long) { outs.push_back(g().StoryName); });
    g().SceneFormName = "frmField";
    g().EventField = "In";
    g().OnceStop = true;
    g().DBUFLG = false;
    g().VisitorSprite = 67;
    g().EventName = "PickUp";
    g().StoryName = "ItemGet";
    g().StoryNo = 9;
    g().EventBusy = true;
    // A return-to-entrance result ends the find: the visitor sprite and EventName are cleared, the
    // event stops being busy, and the click gate opens. One wing is spent.
    FakeEffect(EffectToEntrance, "帰還の翼を使いました。入口に戻りました");
    SetSack({{Wing, 2}});
    OpenTab(7);
    ASSERT_TRUE(Sack().cmdUse.Enabled);
    Sack().cmdUse_Click();
    EXPECT_EQ(outs, std::vector<std::string>{""});
    EXPECT_EQ(g().VisitorSprite, NoSprite);
    EXPECT_EQ(g().EventName, "");
    EXPECT_FALSE(g().EventBusy);
    EXPECT_EQ(g().NoClick, 0);
    EXPECT_EQ(Contents(), (std::vector<Entry>{{Wing, 1}}));
    EXPECT_EQ(Bar(), "帰還の翼を使いました。入口に戻りました");
}

TEST_F(SackTest, ACancelledUseRepeatsNoEarlierEffect) {
    // A cart result left over from earlier must not trigger AssistSelect when this question is
    // cancelled.
    g().EffectResult = EffectCart;  // left by an earlier use
    SetSack({{Seed, 1}});
    OpenTab(7);
    Sack().cmdUse_Click();
    MessageInput(g(), vbKeyN, 0, InputKey);
    EXPECT_EQ(Calls("frmField.AssistSelect"), 0);
}

// One enabling case: the game state to set and the expected Enabled state of Use and Dump. Unset
// fields keep the defaults: not paused, not busy, no battle, no ailment, the board reached.
struct UseCase {
    const char* what;
    const char* scene;
    const char* eventField;
    Long item;
    bool jewel = false;
    bool paused = false;
    bool busy = false;
    Long phase = BattleNone;
    const char* story = "";
    int ailment = -1;
    bool useOn = false;
    bool dumpOn = false;
    bool autoNext = false;
    const char* saved = "";
    bool shopOpen = false;
    bool ending = false;
    bool atBoard = true;
};

class Usability : public SackTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(Usability, FollowsTheItemsUsePlace) {
    const UseCase& c = GetParam();
    g().SceneFormName = c.scene;
    g().EventField = c.eventField;
    g().OnceStop = c.paused;
    g().EventBusy = c.busy;
    g().BattlePhase = c.phase;
    g().StoryName = c.story;
    g().AutoNext = c.autoNext;
    g().SavedStoryName = c.saved;
    g().ShopOpen = c.shopOpen;
    g().GameEnding = c.ending;
    g().AtBoard = c.atBoard;
    // Only a case that names an ailment sets its counter, to 3.
    if (c.ailment >= 0) g().Condition[size_t(c.ailment)] = 3;
    SetSack({{c.item, 2, c.jewel}});
    OpenTab(7);
    EXPECT_EQ(bool(Sack().cmdUse.Enabled), c.useOn) << c.what;
    EXPECT_EQ(bool(Sack().cmdDump.Enabled), c.dumpOn) << c.what;
}

// Builds the base case. Paused, Busy, Turn and Ailing each return a changed copy, so they can be
// nested in any order.
UseCase Case(const char* what, const char* scene, const char* field, Long item, bool useOn, bool dumpOn) {
    UseCase c;
    c.what = what;
    c.scene = scene;
    c.eventField = field;
    c.item = item;
    c.useOn = useOn;
    c.dumpOn = dumpOn;
    return c;
}
UseCase Paused(UseCase c) {
    c.paused = true;
    return c;
}
UseCase Busy(UseCase c) {
    c.busy = true;
    return c;
}
// A turn always makes the event busy as well. By default it is the heroine's phase with the
// HeroTurn story.
UseCase Turn(UseCase c, Long phase = BattleHero, const char* story = "HeroTurn") {
    c.busy = true;
    c.phase = phase;
    c.story = story;
    return c;
}
UseCase Ailing(UseCase c, int ailment) {
    c.ailment = ailment;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Sack, Usability,
    ::testing::Values(
        Case("closed shop: a seed", "frmShop", "Shop", Seed, true, true),
        [] { auto c = Case("open shop", "frmShop", "Shop", Seed, false, false); c.shopOpen = true; return c; }(),
        [] { auto c = Case("quit question", "frmShop", "Shop", Seed, false, false); c.ending = true; return c; }(),
        Case("the lake talk", "frmEvent", "Umi", Seed, false, false),
        Case("town board", "frmEvent", "Board", Seed, true, true),
        [] { auto c = Case("a facility window", "frmEvent", "Item", Seed, false, false); c.atBoard = false; return c; }(),
        Case("walking", "frmField", "", Seed, false, false),
        Paused(Case("paused", "frmField", "", Seed, true, true)),
        Busy(Paused(Case("paused, a find talked", "frmField", "", Seed, false, false))),
        Turn(Case("the heroine's turn", "frmField", "", Seed, true, false)),
        Turn(Case("the enemy's half", "frmField", "", Seed, false, false), BattleEnemy, "MonsterTurn"),
        Turn(Case("her turn's line still showing", "frmField", "", Seed, false, false), BattleHero, "Fighting"),
        Turn(Case("water is not for battle", "frmField", "", WellWater, false, false)),
        Case("food in the shop", "frmShop", "Shop", DriedMeat, true, true),
        Case("fire bottle in the shop", "frmShop", "Shop", FireBottle, false, true),
        Turn(Case("fire bottle on her turn", "frmField", "", FireBottle, true, false)),
        Paused(Case("wing in a dungeon", "frmField", "In", Wing, true, true)),
        Paused(Case("wing on a road", "frmField", "", Wing, false, true)),
        Busy(Paused(Case("wing while a dungeon's event is talked", "frmField", "In", Wing, true, false))),
        Paused(Case("horn on a road", "frmField", "", Horn, true, true)),
        Paused(Case("horn in a dungeon", "frmField", "In", Horn, false, true)),
        Busy(Paused(Case("horn while an event is talked", "frmField", "", Horn, false, false))),
        Paused(Case("charm on the way", "frmField", "In", Charm, true, true)),
        Case("charm in the shop", "frmShop", "Shop", Charm, false, true),
        Paused(Case("antidote, not poisoned", "frmField", "", Antidote, false, true)),
        Ailing(Paused(Case("antidote, poisoned", "frmField", "", Antidote, true, true)), CondPoison),
        Ailing(Paused(Case("antidote, only cursed", "frmField", "", Antidote, false, true)), CondCurse),
        Ailing(Case("antidote in the shop, poisoned", "frmShop", "Shop", Antidote, false, true), CondPoison),
        Ailing(Turn(Case("antidote on her turn, poisoned", "frmField", "", Antidote, true, false)), CondPoison),
        Ailing(Paused(Case("panacea, cursed", "frmField", "", Panacea, true, true)), CondCurse),
        Ailing(Paused(Case("panacea, only walking fast", "frmField", "", Panacea, false, true)), CondFastWalk),
        Case("wood", "frmShop", "Shop", Wood, false, true),
        [] {
            // In auto mode the heroine's turn keeps Use off, unless SavedStoryName is BossTurn.
            auto c = Turn(Case("auto mode, her turn", "frmField", "", Seed, false, false));
            c.autoNext = true;
            return c;
        }(),
        [] {
            auto c = Turn(Case("auto mode, her turn against a boss", "frmField", "", Seed, true, false));
            c.autoNext = true;
            c.saved = "BossTurn";
            return c;
        }(),
        [] {
            auto c = Paused(Case("auto mode, paused", "frmField", "", Seed, true, true));
            c.autoNext = true;
            return c;
        }()),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.what); }));

// Each of herbs 3 to 7 is usable only while an ailment it cures is active. Dump stays on in every
// case, and with no ailment Use is off for all five.
TEST_F(SackTest, EachHerbOnlyForTheAilmentItCures) {
    // Rows: the herbs 3 to 7; columns: poison, paralysis, blindness, curse.
    const bool cures[5][4] = {
        {true, false, false, false},
        {false, true, false, false},
        {false, false, true, false},
        {false, false, false, true},
        {true, true, true, true},
    };
    g().SceneFormName = "frmField";
    g().EventField = "";
    g().OnceStop = true;
    for (Long herb = 3; herb <= 7; ++herb) {
        for (int ailment = 0; ailment < 4; ++ailment) {
            g().Condition.fill(0);
            g().Condition[size_t(ailment)] = 1;  // a counter of 1 is active already
            SetSack({{herb, 1}});
            OpenTab(7);
            EXPECT_EQ(bool(Sack().cmdUse.Enabled), cures[herb - 3][ailment]) << "item " << herb << ", ailment " << ailment;
            EXPECT_TRUE(Sack().cmdDump.Enabled) << "item " << herb << ", ailment " << ailment;
        }
        g().Condition.fill(0);
        SetSack({{herb, 1}});
        OpenTab(7);
        EXPECT_FALSE(Sack().cmdUse.Enabled) << "item " << herb << " with no ailment";
    }
}

TEST_F(SackTest, AJewelIsNeverUsed) {
    // A jewel row selected on opening disables Use but not Dump. Picking the seed row enables Use.
    SetSack({{Umack, 2, true}, {Seed, 1}});
    OpenTab(7);
    EXPECT_FALSE(Sack().cmdUse.Enabled);
    EXPECT_TRUE(Sack().cmdDump.Enabled);
    Pick({2});
    EXPECT_TRUE(Sack().cmdUse.Enabled);
}

TEST_F(SackTest, SeveralRowsCanBeThrownAwayNeverUsed) {
    SetSack({{Seed, 2}, {WellWater, 1}, {DriedMeat, 1}});
    OpenTab(7);
    // With two rows selected only Dump is enabled and ListCount holds 2. A Use click is then
    // ignored: nothing is spent and no story starts.
    Pick({1, 3});
    EXPECT_FALSE(Sack().cmdUse.Enabled);
    EXPECT_TRUE(Sack().cmdDump.Enabled);
    EXPECT_EQ(g().ListCount, 2);
    Sack().cmdUse_Click();
    EXPECT_EQ(Contents().size(), 3u);
    EXPECT_EQ(g().StoryName, "");
    // With no row selected neither works.
    Sack().lstList.UnselectAll();
    // With nothing selected, SackUseCheck fails and both buttons are off.
    EXPECT_FALSE(Sack().SackUseCheck());
    EXPECT_FALSE(Sack().cmdUse.Enabled);
    EXPECT_FALSE(Sack().cmdDump.Enabled);
}

// Two rows selected change nothing of where the sack may be touched: a
// facility's talk, the board's own talks and a field event keep both buttons
// off, so no question of the sack is asked over theirs.
struct ManyRowsCase {
    // A place where the sack may be seen but not touched: the scene, whether the board is reached,
    // whether the event is busy, and whether the field is paused.
    const char* what;
    const char* scene;
    bool atBoard;
    bool busy;
    bool paused;
};

class ManyRows : public SackTest, public ::testing::WithParamInterface<ManyRowsCase> {};

TEST_P(ManyRows, DumpStaysOffWhereOneRowIsOff) {
    const ManyRowsCase& c = GetParam();
    g().SceneFormName = c.scene;
    // Outside the field an event field is needed, and "Item" is used for it.
    g().EventField = c.scene == std::string("frmField") ? "" : "Item";
    g().AtBoard = c.atBoard;
    g().EventBusy = c.busy;
    g().OnceStop = c.paused;
    SetSack({{Seed, 2}, {WellWater, 1}, {DriedMeat, 1}});
    OpenTab(7);
    // The same check with one row and with two, because the multi-row path enables Dump separately
    // from Use.
    for (const std::vector<int>& rows : {std::vector<int>{1}, std::vector<int>{1, 3}}) {
        Pick(rows);
        EXPECT_FALSE(Sack().cmdDump.Enabled) << rows.size() << " rows";
        EXPECT_FALSE(Sack().cmdUse.Enabled) << rows.size() << " rows";
    }
}

INSTANTIATE_TEST_SUITE_P(Sack, ManyRows,
                         ::testing::Values(ManyRowsCase{"a facility window is open", "frmEvent", false, false, false},
                                           ManyRowsCase{"the board talks", "frmEvent", false, true, false},
                                           ManyRowsCase{"a find is told while paused", "frmField", true, true, true}),
                         q::test::NameBy(&ManyRowsCase::what));

TEST_F(SackTest, TheOpenShopDisablesTheBoxToo) {
    g().ShopOpen = true;
    SetSack({{Seed, 2}});
    OpenTab(7);
    // The open shop disables the number box as well as the buttons. Refreshing after the shop
    // closes enables both again.
    EXPECT_FALSE(Sack().txtNumber.Enabled);
    g().ShopOpen = false;
    RefreshListWindow(g());
    EXPECT_TRUE(Sack().txtNumber.Enabled);
    EXPECT_TRUE(Sack().cmdUse.Enabled);
}

TEST_F(SackTest, AClickOnARowForgetsTheRowUsedLast) {
    g().DBUFLG = false;
    SetSack({{Seed, 3}, {WellWater, 2}});
    OpenTab(7);
    // Using from row 2 sets SackSel to 2, and a refresh selects that row again. Clicking row 1
    // resets SackSel to 0, so the next refresh falls back to the first row.
    Pick({2});
    Sack().cmdUse_Click();
    EXPECT_EQ(g().SackSel, 2);
    g().MyNowHp = 1;
    RefreshListWindow(g());  // the row used last is selected again
    EXPECT_EQ(Sack().lstList.SelectedRows(), std::vector<int>{2});
    Pick({1});
    EXPECT_EQ(g().SackSel, 0);
    RefreshListWindow(g());
    EXPECT_EQ(Sack().lstList.SelectedRows(), std::vector<int>{1});
}

TEST_F(SackTest, ARememberedRowThatIsGoneSelectsNothing) {
    SetSack({{Seed, 3}});
    // A remembered row past the last row selects nothing on refresh, so both buttons are off.
    g().SackSel = 4;
    OpenTab(7);
    g().SackSel = 4;  // the frame forgot it; a later use remembers one
    RefreshListWindow(g());
    EXPECT_TRUE(Sack().lstList.SelectedRows().empty());
    EXPECT_FALSE(Sack().cmdUse.Enabled);
    EXPECT_FALSE(Sack().cmdDump.Enabled);
}

TEST_F(SackTest, ADumpTakesTheQuantityFromEverySelectedEntry) {
    g().DBUFLG = false;
    SetSack({{Seed, 3}, {Umack, 1, true}, {WellWater, 7}, {DriedMeat, 5}, {27, 4, true}});
    OpenTab(7);
    // Dumping 3 from rows 1, 2, 3 and 5 works out as follows. The three seeds go. The single jewel
    // goes (a dump takes no more than a row holds). The water drops from 7 to 4 and jewel 27 from
    // 4 to 1. The dried meat in row 4 is untouched.
    Pick({1, 2, 3, 5});
    Sack().txtNumber.Text = "3";
    Sack().cmdDump_Click();
    EXPECT_EQ(Contents(), (std::vector<Entry>{{WellWater, 4}, {DriedMeat, 5}, {27, 1, true}}));
    EXPECT_EQ(Bar(), Dumped);
    // Of the selected entries, two remain, now at rows 1 and 3. KeepSel stores those rows and they
    // stay selected. DumpedRows counts the two rows that disappeared.
    EXPECT_EQ(g().KeepSelCount, 2);
    EXPECT_EQ(g().KeepSel, (std::vector<Long>{1, 3}));
    EXPECT_EQ(g().DumpedRows, 2);
    EXPECT_EQ(Sack().lstList.SelectedRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Sack().lstList.Item(3).Text, g().AllGyoku[27].Name);
    EXPECT_EQ(g().NoClick, 0);
    EXPECT_FALSE(g().AutoBlocked);

    // An empty box, and a box holding 0, throw one piece away.
    for (const char* box : {"", "0"}) {
        Pick({1});
        // Each empty or 0 box throws one water away, 4 to 3 to 2, and the box is reset to "1".
        Sack().txtNumber.Text = box;
        Sack().cmdDump_Click();
        EXPECT_EQ(Sack().txtNumber.Text.get(), "1") << box;
    }
    EXPECT_EQ(Contents().front(), (Entry{WellWater, 2}));
}

TEST_F(SackTest, OutsideTheDumpStateTheFirstRowIsSelectedInstead) {
    g().DBUFLG = false;
    SetSack({{Seed, 3}, {WellWater, 7}});
    OpenTab(7);
    Pick({2});
    Sack().txtNumber.Text = "2";
    // After dumping two waters the kept selection stays on row 2. When the shop opens, the refresh
    // drops KeepSelCount to 0 and selects row 1 instead.
    Sack().cmdDump_Click();
    EXPECT_EQ(Sack().lstList.SelectedRows(), std::vector<int>{2});
    g().ShopOpen = true;
    RefreshListWindow(g());
    EXPECT_EQ(g().KeepSelCount, 0);
    EXPECT_EQ(Sack().lstList.SelectedRows(), std::vector<int>{1});
}

TEST_F(SackTest, TheDumpQuestionSurvivesARebuildAndOnlyYesThrowsAway) {
    SetSack({{Seed, 3}, {WellWater, 2}, {DriedMeat, 1}});
    OpenTab(7);
    Pick({2, 3});
    Sack().txtNumber.Text = "1";
    // N, Enter and G each cancel the dump: all three rows remain, the idle line returns, and rows
    // 2 and 3 stay selected.
    for (int key : {vbKeyN, vbKeyReturn, vbKeyG}) {
        Sack().cmdDump_Click();
        EXPECT_EQ(Bar(), AskDump);
        EXPECT_EQ(g().StoryName, "SackDump");
        MessageInput(g(), key, 0, InputKey);
        EXPECT_EQ(Contents().size(), 3u) << key;
        EXPECT_EQ(Bar(), Idle);
        EXPECT_FALSE(g().ListConfirm);
        EXPECT_TRUE(Sack().cmdDump.Enabled);
        EXPECT_EQ(Sack().lstList.SelectedRows(), (std::vector<int>{2, 3}));
    }
    Sack().cmdDump_Click();
    // A seed is used up meanwhile, and the window is rebuilt under the question.
    ASSERT_TRUE(SackChange(g(), Seed, 0, true, 3, false));
    // The horn is appended as a new last row while the question waits.
    ASSERT_TRUE(SackChange(g(), Horn, 0, false, 1, false));
    RefreshListWindow(g());
    EXPECT_TRUE(g().ListConfirm);
    EXPECT_FALSE(Sack().lstList.Enabled);
    EXPECT_FALSE(Sack().cmdDump.Enabled);
    // The kept selection follows the entries: with the seed row gone, the water and the meat are
    // now rows 1 and 2.
    EXPECT_EQ(Sack().lstList.SelectedRows(), (std::vector<int>{1, 2}));
    // Yes dumps one of each. The water drops from 2 to 1, the meat row goes, and the horn moves up
    // to row 2 without being selected.
    KeyToClick(g(), vbKeyY);
    EXPECT_EQ(Contents(), (std::vector<Entry>{{WellWater, 1}, {Horn, 1}}));
    EXPECT_EQ(Bar(), Dumped);
    EXPECT_EQ(Sack().lstList.SelectedRows(), std::vector<int>{1});
    EXPECT_FALSE(g().ListConfirm);
}

// A use or a dump, asked or not, answered either way, gives back the click
// gate it found, not an open one.
TEST_F(SackTest, TheClickGateComesBackAsItWas) {
    // Every combination of question or none, starting click gate, and answer. The gate found
    // before a use and before a dump must be the one left after it.
    for (bool confirm : {false, true}) {
        for (Long gate : {NoClickNone, NoClickLeft, NoClickAuto}) {
            for (int key : {vbKeyY, vbKeyN}) {
                g().DBUFLG = confirm;
                SetSack({{Seed, 3}, {WellWater, 2}});
                OpenTab(7);
                g().NoClick = gate;
                Pick({1});
                Sack().cmdUse_Click();
                if (confirm) MessageInput(g(), key, 0, InputKey);
                EXPECT_EQ(g().NoClick, gate) << "use, confirm " << confirm << " key " << key;
                // The gate is set again before the dump, so the dump's check does not depend on
                // what the use left.
                g().NoClick = gate;
                Pick({2});
                Sack().cmdDump_Click();
                if (confirm) MessageInput(g(), key, 0, InputKey);
                EXPECT_EQ(g().NoClick, gate) << "dump, confirm " << confirm << " key " << key;
                CloseListWindows(g());
            }
        }
    }
}

TEST_F(SackTest, OnTheBoardAutoModeStaysBlocked) {
    g().SceneFormName = "frmEvent";
    g().EventField = "Board";
    g().AtBoard = true;
    // With the board's event saved, neither a direct dump nor a direct use releases the auto-mode
    // block.
    g().SavedStoryName = "BoardEvent";
    g().DBUFLG = false;
    SetSack({{Seed, 3}, {WellWater, 2}});
    OpenTab(7);
    Sack().cmdDump_Click();
    EXPECT_TRUE(g().AutoBlocked);
    Sack().cmdUse_Click();
    EXPECT_TRUE(g().AutoBlocked);
}

// On the board its own talk runs under the window: the question asked over
// it gives it back once answered, either way, so the lake's guardian still
// fights as himself afterwards rather than a monster of the road.
TEST_F(SackTest, TheQuestionGivesTheBoardsTalkBack) {
    // On the board with a question asked, answering either way must put back the BoardEvent story
    // that ran under the window.
    for (const bool dump : {false, true})
        for (int key : {vbKeyY, vbKeyN}) {
            g().SceneFormName = "frmEvent";
            g().EventField = "Board";
            g().AtBoard = true;
            g().StoryName = "BoardEvent";
            g().DBUFLG = true;
            SetSack({{Seed, 3}, {WellWater, 2}});
            OpenTab(7);
            Pick({1});
            if (dump) Sack().cmdDump_Click();
            else Sack().cmdUse_Click();
            ASSERT_TRUE(g().ListConfirm);
            MessageInput(g(), key, 0, InputKey);
            EXPECT_FALSE(g().ListConfirm);
            EXPECT_EQ(g().StoryName, "BoardEvent") << (dump ? "dump" : "use") << " key " << key;
            CloseListWindows(g());
        }
}

TEST_F(SackTest, AnEmptySackAsksNothing) {
    SetSack({});
    OpenTab(7);
    // With an empty sack neither click asks or shows anything, and the auto-mode block set here is
    // cleared.
    g().AutoBlocked = true;
    Sack().cmdDump_Click();
    Sack().cmdUse_Click();
    EXPECT_FALSE(g().ListConfirm);
    EXPECT_EQ(g().StoryName, "");
    EXPECT_EQ(Bar(), "");
    EXPECT_FALSE(g().AutoBlocked);
    EXPECT_EQ(Calls("ApplyItemEffect"), 0);
}

TEST_F(SackTest, WhileTheQuitQuestionWaitsNothingHappens) {
    SetSack({{Seed, 3}});
    OpenTab(7);
    // While the quit question waits, both clicks leave the sack and the story unchanged.
    g().GameEnding = true;
    Sack().cmdUse_Click();
    Sack().cmdDump_Click();
    EXPECT_EQ(Contents(), (std::vector<Entry>{{Seed, 3}}));
    EXPECT_EQ(g().StoryName, "");
}

TEST_F(SackTest, TheBoxTakesOneDigitAndEnterGoesToAButton) {
    SetSack({{Wood, 3}});
    OpenTab(7);
    TextBox& box = Sack().txtNumber;
    box.SetFocus();  // selects "1"
    // Only one digit is accepted. 'a' and '-' are refused, '4' replaces the selected "1", and '5'
    // is refused because the box is full.
    for (char ch : std::string("a45-")) box.Type(ch);
    EXPECT_EQ(box.Text.get(), "4");
    // Backspace (8) empties the box so that '7' can be typed.
    box.Type(8);
    box.Type('7');
    EXPECT_EQ(box.Text.get(), "7");
    box.Type(13);  // wood cannot be used: the focus goes to 捨てる
    EXPECT_EQ(host.Focused(), &Sack().cmdDump);
    SetSack({{Seed, 3}});
    RefreshListWindow(g());
    box.SetFocus();
    // For a usable seed, Enter moves the focus to the Use button instead of Dump.
    box.Type(13);
    EXPECT_EQ(host.Focused(), &Sack().cmdUse);
    // The box and the buttons hand keys straight to the game: Shift+O stays.
    box.SetFocus();
    box.KeyDown(vbKeyO, vbShiftMask);
    EXPECT_EQ(host.Focused(), &box);
    // The list, unlike the box, takes Shift+O. From tab 7 the next tab in reading order is 9.
    Sack().lstList.KeyDown(vbKeyO, vbShiftMask);
    EXPECT_EQ(host.Focused(), &g().frmFrame->cmdFrame[9]);
}

TEST_F(SackTest, ThePausedFieldStartsTheListAtItsFirstRow) {
    SetSack({{Seed, 3}, {WellWater, 2}, {DriedMeat, 1}});
    OpenTab(7);
    Pick({2, 3});
    // Pick left rows 2 and 3 selected. The call leaves only row 1 selected.
    g().Call("SelectFirstListRow");
    EXPECT_EQ(Sack().lstList.SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(Calls("SelectFirstListRow"), 0);
}

}  // namespace
}  // namespace q::test
