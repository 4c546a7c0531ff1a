/*
 * Checks how clicks and keys move a story: AdvanceStory's gates and its dispatch from StoryName
 * and context to one handler, MessageInput's filtering of keys and clicks by scene and mode, auto
 * mode's waits on the wall clock, the quit question on the second bar, and KeepOnTop's colouring
 * of the message bars. Cases register recording handlers with SetHandler and check what reached
 * calls, the transcript's menu and input-box notes, and the simulated host's clock and documents.
 * TestStage gives the scene the two timers auto mode drives: Timer3 ends a resume wait and then
 * runs Timer1's handler, which consumes the pending auto advance. In StoryNo, 300000 is a parked
 * question that an answer moves two steps on, and 1000000 follows a finished story's 999999.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "CaseName.h"
#include "Fixture.h"
#include "core/InitGame.h"
#include "core/KeepOnTop.h"
#include "core/MessageBar.h"
#include "core/Message.h"
#include "core/StoryInput.h"
#include "core/frmUnderMes.h"
#include "core/frmUnderMes2.h"
#include "shop/frmFrame.h"
#include "shop/frmOthers.h"
#include "shop/frmStatus.h"

namespace q {
namespace {

// A scene form with the clocks the story protocol addresses by name.
class TestStage : public GameForm {
public:
    // Timer3 hands over to Timer1's handler only when EndResumeWait returns true, so the end of a
    // resume wait and the auto advance happen in the same tick.
    TestStage(Game& g, std::string name) : GameForm(g, std::move(name)) {
        add(Timer1);
        add(Timer3);
        Timer1.OnTimer = [this] { ConsumeAutoAdvance(game); };
        Timer3.OnTimer = [this] {
            if (EndResumeWait(game)) Timer1.OnTimer();
        };
    }
    Timer Timer1{*this, "Timer1"};
    Timer Timer3{*this, "Timer3"};
};

class StoryInputTest : public test::GameTest {
protected:
    StoryInputTest() {
        // The bars are placed before every case, so ShowMessage and the bar checks always find
        // them.
        PlaceMessageBars(g());
    }

    // Puts a test stage up as the scene, as the scenes do when they load.
    TestStage& Stage(const std::string& scene) {
        // Each call replaces the earlier stage, so a loop can start every round on a fresh form;
        // StageForm and SceneFormName are both set because the filter cases show the scene name
        // deciding which input reaches the story.
        stage = std::make_unique<TestStage>(g(), scene);
        stage->Show();
        g().StageForm = stage.get();
        g().SceneFormName = scene;
        return *stage;
    }
    // Counts the records of one handler name, for cases where other records come between.
    int Calls(const std::string& name) const {
        return int(std::count(calls.begin(), calls.end(), name));
    }
    // The popup menus opened so far, as the transcript notes them. The menu
    // itself has its own tests; here it only matters that it opens.
    int MenusOpened() const {
        const std::string t = transcript.str();
        int n = 0;
        // Each search starts one past the last hit, so every opening noted in the transcript is
        // counted.
        for (size_t at = t.find("menu: "); at != std::string::npos; at = t.find("menu: ", at + 1)) ++n;
        return n;
    }
    // A story that records its steps and shows one line per step; at step 2 it asks.
    void TwoStepStory() {
        // Each step is recorded before it acts, so steps lists StoryNo as each run began; step 2
        // parks the story at StoryWaitNo with AnswerKey cleared, and every step ends by asking
        // auto mode to wait.
        g().SetHandler("frmShop.BuyANDSell", [this](Long) {
            steps.push_back(g().StoryNo);
            if (g().StoryNo == 2) {
                ShowMessage(g(), "客：これを買います。いいですか？", "売る", "売らない", true);
                g().WaitingAnswer = true;
                g().AnswerKey = 0;
                g().StoryNo = StoryWaitNo;
            } else {
                ShowMessage(g(), "客：step " + std::to_string(g().StoryNo));
            }
            AutoAdvanceWait(g());
        });
        g().StoryName = "ShopBuySell";
        g().StoryNo = 0;
    }

    std::unique_ptr<TestStage> stage;
    std::vector<Long> steps;
};

// Each row sets the click gate NoClick, the button, the step, any answer and the question and auto
// flags, then gives the StoryNo expected after one AdvanceStory and whether the popup menu opened.
struct GateCase {
    const char* what;
    Long noClick;
    int button;
    Long storyNo;
    Long answerKey;
    bool waiting;
    bool autoNext;
    Long expectStoryNo;  // after the click
    bool popup;          // the popup menu opened
};

class Gates : public StoryInputTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Gates, InTheirOrder) {
    const GateCase& c = GetParam();
    g().NoClick = c.noClick;
    g().StoryNo = c.storyNo;
    g().AnswerKey = c.answerKey;
    g().WaitingAnswer = c.waiting;
    g().AutoNext = c.autoNext;
    AdvanceStory(g(), c.button);
    EXPECT_EQ(g().StoryNo, c.expectStoryNo) << c.what;
    EXPECT_EQ(MenusOpened(), c.popup ? 1 : 0) << c.what;
}

// NoClick 3 ignores every click, 2 only right clicks, 1 left clicks unless they answer a question,
// and 4 every click unless auto mode is on. A parked step needs an answer before a left click
// moves it, and an open question refuses it. Buttons 1, 2 and 4 are left, right and middle; past
// the end, 99999999 is first brought back to 999999 and then counted to 1000000.
INSTANTIATE_TEST_SUITE_P(
    Story, Gates,
    ::testing::Values(
        GateCase{"free left click counts", 0, 1, 5, 0, false, false, 6, false},
        GateCase{"free right click opens the menu", 0, 2, 5, 0, false, false, 5, true},
        GateCase{"NoClick 3 ignores all", 3, 1, 5, 0, false, false, 5, false},
        GateCase{"NoClick 2 ignores right", 2, 2, 5, 0, false, false, 5, false},
        GateCase{"NoClick 2 lets left through", 2, 1, 5, 0, false, false, 6, false},
        GateCase{"NoClick 1 ignores left", 1, 1, 5, 0, false, false, 5, false},
        GateCase{"NoClick 1 lets an answered question through", 1, 1, 300000, 89, false, false, 300001, false},
        GateCase{"parked without answer: left ignored", 0, 1, 300000, 0, false, false, 300000, false},
        GateCase{"parked without answer: right opens the menu", 0, 2, 300000, 0, false, false, 300000, true},
        GateCase{"a question open refuses the left click", 0, 1, 5, 0, true, false, 5, false},
        GateCase{"NoClick 4 without auto mode ignores every button", 4, 2, 5, 0, false, false, 5, false},
        GateCase{"NoClick 4 in auto mode counts even when parked", 4, 1, 300000, 0, false, true, 300001, false},
        GateCase{"NoClick 4 in auto mode still respects WaitingAnswer", 4, 1, 300000, 0, true, true, 300000, false},
        GateCase{"a finished story gives 1000000", 0, 1, 999999, 0, false, false, 1000000, false},
        GateCase{"past the end goes back to 999999 first", 0, 1, 99999999, 0, false, false, 1000000, false},
        GateCase{"middle button passes the gates and does nothing", 0, 4, 5, 0, false, false, 5, false}),
    q::test::NameBy(&GateCase::what));

struct RowCase {
    const char* storyName;
    const char* eventField;
    const char* boardCommand;
    const char* eventName;
    const char* handler;
};

class DispatchRows : public StoryInputTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(DispatchRows, FirstMatchWins) {
    const RowCase& c = GetParam();
    g().StoryName = c.storyName;
    g().EventField = c.eventField;
    g().BoardCommand = c.boardCommand;
    g().EventName = c.eventName;
    g().StoryNo = 3;
    // A handler that is already built records itself like a stand-in.
    g().SetHandler(c.handler, [this, h = std::string(c.handler)](Long) { Record(h); });
    AdvanceStory(g(), vbLeftButton);
    ASSERT_EQ(calls.size(), 1u) << c.storyName;
    EXPECT_EQ(calls[0], c.handler) << c.storyName;
}

// Rows are tried in order and the first match wins: Opening, ShopClose, ShopBuySell and ShopEvent
// go to the shop whatever the context; in these rows an EventField of Umi or Siro or a Save
// command sends Fighting, BoardEvent and BuyItem to the board event; EventName GameStart sends
// ItemGet and GameOver to the number game; the dump, use and VBEnd stories keep their own handler
// over any context.
INSTANTIATE_TEST_SUITE_P(
    Story, DispatchRows,
    ::testing::Values(
        RowCase{"Opening", "Umi", "", "", "frmShop.OpeningGo"},
        RowCase{"ShopClose", "", "", "", "frmShop.ShopClose"},
        RowCase{"ShopBuySell", "Siro", "Save", "GameStart", "frmShop.BuyANDSell"},
        RowCase{"ShopEvent", "", "", "", "frmShop.EventStart"},
        RowCase{"Fighting", "Umi", "", "", "frmEvent.BoardEvent"},
        RowCase{"BoardEvent", "Siro", "", "", "frmEvent.BoardEvent"},
        RowCase{"BuyItem", "Board", "Save", "", "frmEvent.BoardEvent"},
        RowCase{"BoardEvent", "Board", "", "", "EnterFacility"},
        RowCase{"BuyItem", "", "", "", "frmItemShop.cmdBuy_Click"},
        RowCase{"BagDump", "", "", "", "frmBag.cmdDump_Click"},
        RowCase{"StockDump", "", "", "", "frmStockArms.cmdDump_Click"},
        RowCase{"SackDump", "", "", "", "frmSack.cmdDump_Click"},
        RowCase{"SackUse", "", "", "", "frmSack.cmdUse_Click"},
        RowCase{"SpeechTurn", "", "", "", "frmItemShop.SpeechTurn"},
        RowCase{"ManSpeech", "", "", "GameStart", "frmField.ManTurn"},
        RowCase{"BossTurn", "", "", "", "frmField.BossTurn"},
        RowCase{"NextFloor", "", "", "", "frmField.NextFloorTurn"},
        RowCase{"Assist", "", "", "", "frmField.AssistTurn"},
        RowCase{"ItemGet", "", "", "GameStart", "frmUnderMes3.GameMessage"},
        RowCase{"ItemGet", "", "", "", "frmField.ItemTurn"},
        RowCase{"MonsterTurn", "", "", "", "BattleDispatch"},
        RowCase{"ItemTurn", "", "", "", "BattleDispatch"},
        RowCase{"EndingSpeech", "", "", "", "frmField.EndingTurn"},
        RowCase{"GameOver", "", "", "GameStart", "frmUnderMes3.GameMessage"},
        RowCase{"GameOver", "", "", "", "GameOverStory"},
        // A question asked over a board talk, the board's save dialogue or the
        // number game takes its own answer.
        RowCase{"VBEnd", "Umi", "", "", "QuitStory"},
        RowCase{"VBEnd", "Siro", "Save", "GameStart", "QuitStory"},
        RowCase{"SackDump", "Siro", "", "", "frmSack.cmdDump_Click"},
        RowCase{"SackDump", "Board", "Save", "", "frmSack.cmdDump_Click"},
        RowCase{"SackUse", "Umi", "", "GameStart", "frmSack.cmdUse_Click"},
        RowCase{"BagDump", "Siro", "Save", "", "frmBag.cmdDump_Click"},
        RowCase{"StockDump", "Umi", "", "GameStart", "frmStockArms.cmdDump_Click"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.storyName, c.eventField, c.boardCommand, c.eventName); }));

// A story name that no row matches still has its step counted, 7 to 8, with no handler run.
TEST_F(StoryInputTest, UnknownStoryOnlyCountsTheStep) {
    g().StoryName = "Nobody";
    g().StoryNo = 7;
    AdvanceStory(g(), vbLeftButton);
    EXPECT_EQ(g().StoryNo, 8);
    EXPECT_TRUE(calls.empty());
}

// With the number game on, step 10 is held: the click neither counts nor reaches the game, while
// at step 4 it reaches the game's handler.
TEST_F(StoryInputTest, NumberGameHoldsStepTen) {
    g().SetHandler("frmUnderMes3.GameMessage", [this](Long) { Record("frmUnderMes3.GameMessage"); });
    g().EventName = "GameStart";
    g().StoryName = "Anything";
    g().StoryNo = 10;
    AdvanceStory(g(), vbLeftButton);
    EXPECT_EQ(g().StoryNo, 10);
    EXPECT_TRUE(calls.empty());
    g().StoryNo = 4;
    AdvanceStory(g(), vbLeftButton);
    EXPECT_EQ(Calls("frmUnderMes3.GameMessage"), 1);
}

// With a battle phase set, the click sends HeroTurn from step 5 back to 0 and waits; only once
// AnswerKey holds 89, a Y, does the next click count step 1 and reach the battle.
TEST_F(StoryInputTest, HeroTurnWaitsForTheHeroinesChoice) {
    // The battle has its own tests; here it only matters that it is reached.
    g().SetHandler("BattleDispatch", [this](Long) { Record("BattleDispatch"); });
    g().StoryName = "HeroTurn";
    g().BattlePhase = 1;
    g().StoryNo = 5;
    AdvanceStory(g(), vbLeftButton);
    EXPECT_EQ(g().StoryNo, 0);
    EXPECT_TRUE(calls.empty());
    g().AnswerKey = 89;
    AdvanceStory(g(), vbLeftButton);
    EXPECT_EQ(g().StoryNo, 1);
    EXPECT_EQ(Calls("BattleDispatch"), 1);
}

// key is fed as a key press; expectAnswer is the key code left in AnswerKey (Y 89, N 78, Enter 13,
// G 71), and expectNo is where StoryNo lands, two steps on from startNo once answered.
struct AnswerCase {
    const char* what;
    Long startNo;
    int key;
    const char* enemy;
    Long expectNo;
    Long expectAnswer;
};

class QuestionSteps : public StoryInputTest, public ::testing::WithParamInterface<AnswerCase> {};

// This local calls hides the fixture's record list and counts only the story handler's runs: one
// when the answer moved the story, none otherwise.
TEST_P(QuestionSteps, AnAnswerComesBackTwoStepsOn) {
    const AnswerCase& c = GetParam();
    int calls = 0;
    g().SetHandler("frmShop.BuyANDSell", [&](Long) { ++calls; });
    g().StoryName = "ShopBuySell";
    g().StoryNo = c.startNo;
    g().EnemyName = c.enemy;
    ShowMessage(g(), "売りますか？", "売る", "売らない", true);
    g().WaitingAnswer = true;
    MessageInput(g(), c.key, 0, InputKey);
    EXPECT_EQ(g().StoryNo, c.expectNo) << c.what;
    EXPECT_EQ(g().AnswerKey, c.expectAnswer) << c.what;
    EXPECT_EQ(calls, c.expectNo == c.startNo ? 0 : 1) << c.what;
}

// 65 + 1 is a key outside the answer keys, so nothing changes; the enemy name alone stops neither
// N nor Y from answering.
INSTANTIATE_TEST_SUITE_P(Story, QuestionSteps,
                         ::testing::Values(AnswerCase{"left at step 5", 5, vbKeyY, "", 7, 89},
                                           AnswerCase{"parked", 300000, vbKeyN, "", 300002, 78},
                                           AnswerCase{"Enter", 300000, vbKeyReturn, "", 300002, 13},
                                           AnswerCase{"G", 300000, vbKeyG, "", 300002, 71},
                                           AnswerCase{"the robber's name alone refuses no N", 300000, vbKeyN, "強盗", 300002, 78},
                                           AnswerCase{"the robber takes yes", 300000, vbKeyY, "強盗", 300002, 89},
                                           AnswerCase{"other keys do nothing", 300000, 65 + 1, "", 300000, 0}),
    q::test::NameBy(&AnswerCase::what));

// Without a question Y and N do nothing, while G and Enter each count a step, 1 to 3, and the Apps
// key opens the popup menu as a right click does.
TEST_F(StoryInputTest, YAndNWithoutAQuestionDoNothingGAndEnterAdvance) {
    g().StoryName = "Nobody";
    g().StoryNo = 1;
    for (int key : {vbKeyY, vbKeyN}) MessageInput(g(), key, 0, InputKey);
    EXPECT_EQ(g().StoryNo, 1);
    MessageInput(g(), vbKeyG, 0, InputKey);
    MessageInput(g(), vbKeyReturn, 0, InputKey);
    EXPECT_EQ(g().StoryNo, 3);
    MessageInput(g(), vbKeyApps, 0, InputKey);
    EXPECT_EQ(MenusOpened(), 1);
}

// KeyToClick turns N into a click on the second bar, which takes it even with the enemy name set,
// answers 78 and unloads the bar.
TEST_F(StoryInputTest, SecondBarAlwaysTakesNAndUnloads) {
    g().EnemyName = "強盗";
    g().UseSecondBar = true;
    g().StoryNo = 300000;
    ShowMessage(g(), "終了しますか？", "終了する", "終了しない", false);
    g().WaitingAnswer = true;
    KeyToClick(g(), vbKeyN);
    EXPECT_EQ(g().AnswerKey2, 78);
    EXPECT_FALSE(g().frmUnderMes2.loaded());
}

// kind tells whether the input came as a key, a click on the form or a click on a label.
struct FilterCase {
    const char* scene;
    int input;
    int shift;
    int kind;
    bool reaches;  // the click or key reaches the story (or its menu)
};

class AutoFilter : public StoryInputTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(AutoFilter, ShopAndFieldTakeOnlyTheGlobalKeysRightClicksAndApps) {
    const FilterCase& c = GetParam();
    Stage(c.scene);
    g().AutoNext = true;
    g().StoryName = "Nobody";
    g().StoryNo = 1;
    MessageInput(g(), c.input, c.shift, c.kind);
    // A right click or Apps opens the menu instead of stepping, so either a step or an opened menu
    // counts as reaching the story.
    const bool reached = g().StoryNo == 2 || MenusOpened() == 1;
    EXPECT_EQ(reached, c.reaches) << c.scene << " " << c.input << "/" << c.kind;
    // This only bites when the input was dropped and was a click, which must then be marked as
    // taken; otherwise ClickTaken is compared with itself.
    EXPECT_EQ(g().ClickTaken, !c.reaches && c.kind != InputKey ? true : g().ClickTaken);
}

// In auto mode the shop and field scenes drop left clicks, G and Enter and keep right clicks and
// Apps, while the event scene lets a left click and G through.
INSTANTIATE_TEST_SUITE_P(Story, AutoFilter,
                         ::testing::Values(FilterCase{"frmShop", vbLeftButton, 0, InputFormClick, false},
                                           FilterCase{"frmShop", vbRightButton, 0, InputFormClick, true},
                                           FilterCase{"frmField", vbKeyG, 0, InputKey, false},
                                           FilterCase{"frmField", vbKeyReturn, 0, InputKey, false},
                                           FilterCase{"frmField", vbKeyApps, 0, InputKey, true},
                                           FilterCase{"frmEvent", vbLeftButton, 0, InputFormClick, true},
                                           FilterCase{"frmEvent", vbKeyG, 0, InputKey, true}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.scene, "Input", c.input, "Shift", c.shift); }));

// Speed and auto-mode keys act even while auto mode filters the story's input: S from speed 1
// gives 0, and A turns auto mode off.
TEST_F(StoryInputTest, AutoModeSettingKeysStillWork) {
    Stage("frmShop");
    g().AutoNext = true;
    ApplySpeed(g(), 1);
    MessageInput(g(), 'S', 0, InputKey);
    EXPECT_EQ(g().SpeedFlg, 0);
    MessageInput(g(), 'A', 0, InputKey);
    EXPECT_FALSE(g().AutoNext);
}

// On a busy event scene in auto mode, G and a left click on the form are dropped, a label click is
// dropped but marked as taken, and once auto mode is blocked G counts a step again.
TEST_F(StoryInputTest, BusyAutoDropsAnswerKeysAndLeftClicksOutsideShopAndField) {
    Stage("frmEvent");
    g().AutoNext = true;
    g().EventBusy = true;
    g().StoryName = "Nobody";
    g().StoryNo = 1;
    MessageInput(g(), vbKeyG, 0, InputKey);
    MessageInput(g(), vbLeftButton, 0, InputFormClick);
    EXPECT_EQ(g().StoryNo, 1);
    MessageInput(g(), vbLeftButton, 0, InputLabelClick);
    EXPECT_TRUE(g().ClickTaken);
    g().AutoBlocked = true;  // blocked auto mode lets everything through
    MessageInput(g(), vbKeyG, 0, InputKey);
    EXPECT_EQ(g().StoryNo, 2);
}

// While NewGame is set the settings keys, Shift with a digit or H, Apps, a right click and F5 do
// nothing: speed stays 1, auto mode off, no handler runs, no document opens and no input box
// shows. Esc alone ends the game and suspends the timers.
TEST_F(StoryInputTest, DuringTheOpeningOnlyEscWorks) {
    g().NewGame = true;
    g().StoryName = "Nobody";
    ApplySpeed(g(), 1);
    for (int key : {int('S'), int('A'), int('C'), int('F'), int('M'), int('T'), vbKeyF5}) MessageInput(g(), key, 0, InputKey);
    MessageInput(g(), '1', 1, InputKey);
    MessageInput(g(), 'H', 1, InputKey);
    MessageInput(g(), vbKeyApps, 0, InputKey);
    MessageInput(g(), vbRightButton, 0, InputFormClick);
    EXPECT_EQ(g().SpeedFlg, 1);
    EXPECT_FALSE(g().AutoNext);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(host.Documents().empty());
    EXPECT_EQ(transcript.str().find("inputbox"), std::string::npos);
    MessageInput(g(), vbKeyEscape, 0, InputKey);
    EXPECT_TRUE(g().Ended());
    EXPECT_TRUE(g().TimersSuspended);
}

// With ResumePending the first click, even a right click, only empties the bar's first line and
// restarts Timer1 at speed 1's 500 ms, leaving the step as it was; the next right click opens the
// menu as usual.
TEST_F(StoryInputTest, ResumePendingOnlyClearsTheBarAndRestartsTheClock) {
    TestStage& s = Stage("frmShop");
    ApplySpeed(g(), 1);
    g().ResumePending = true;
    g().StoryName = "Nobody";
    g().StoryNo = 4;
    ShowMessage(g(), "い……意識が………。生命の枝が七色の光を放つ……。イザベラの体力が回復した！");
    AdvanceStory(g(), vbRightButton);
    EXPECT_EQ(g().frmUnderMes->LBLMessage[0].Caption.get(), "");
    EXPECT_TRUE(s.Timer1.Enabled);
    EXPECT_EQ(s.Timer1.Interval.get(), 500);
    EXPECT_FALSE(g().ResumePending);
    EXPECT_EQ(MenusOpened(), 0);
    EXPECT_EQ(g().StoryNo, 4);
    AdvanceStory(g(), vbRightButton);
    EXPECT_EQ(MenusOpened(), 1);
}

// S cycles SpeedFlg from 1 to 0 to 2 and back to 1, setting SpeedInterval and AutoWait together:
// 200 and 1000 ms, 1000 and 3000 ms, then 500 and 2000 ms.
TEST_F(StoryInputTest, SpeedKeyCyclesNormalFastSlowNormal) {
    ApplySpeed(g(), 1);
    const Long expected[][3] = {{0, 200, 1000}, {2, 1000, 3000}, {1, 500, 2000}};
    for (const auto& e : expected) {
        MessageInput(g(), 'S', 0, InputKey);
        EXPECT_EQ(g().SpeedFlg, e[0]);
        EXPECT_EQ(g().SpeedInterval, e[1]);
        EXPECT_EQ(g().AutoWait, e[2]);
    }
    EXPECT_FALSE(g().frmOthers.loaded());  // loaded for the key, unloaded again
    EXPECT_FALSE(g().KeyInvoked);
}

TEST_F(StoryInputTest, ShiftDigitsOpenTheirTabs) {
    // The frame has its own tests; here only the order matters: the status
    // command opens the status page when no list window is open, and the
    // frame's tab is clicked over it.
    g().SetHandler("frmFrame.cmdFrame_Click", [this](Long tab) {
        Record("frmFrame.cmdFrame_Click " + std::to_string(tab) + " over " + g().ListName);
    });
    // Shift with 5 reaches the frame's tab 8, with frmStatus already loaded and named as the list
    // when the tab is clicked.
    MessageInput(g(), '5', 1, InputKey);
    EXPECT_EQ(calls, std::vector<std::string>{"frmFrame.cmdFrame_Click 8 over frmStatus"});
    EXPECT_TRUE(g().frmStatus.loaded());
    calls.clear();
    MessageInput(g(), '1', 1, InputKey);  // the open tab again closes the windows
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(g().ListName, "");
    EXPECT_FALSE(g().frmStatus.loaded());
    EXPECT_FALSE(g().frmFrame.loaded());
    // With ListConfirm set, Shift digits open no tab and no status page.
    g().ListConfirm = true;
    MessageInput(g(), '7', 1, InputKey);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(g().frmStatus.loaded());
    MessageInput(g(), '7', 2, InputKey);  // Ctrl is not Shift: no tab
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(g().frmStatus.loaded());
}

// The input box lists StoryName, StoryNo, FieldName, EventField, EventName and NoClick in that
// order, each marked with a dot, with the event name empty here.
TEST_F(StoryInputTest, F5ShowsTheStateLineAndShiftHOpensHelp) {
    g().StoryName = "ShopBuySell";
    g().StoryNo = 12;
    g().FieldName = "Hanoda";
    g().EventField = "Shop";
    g().NoClick = 3;
    MessageInput(g(), vbKeyF5, 0, InputKey);
    EXPECT_NE(transcript.str().find("inputbox \"デバッグメッセージ\" [・StoryName = ShopBuySell　・StoryNo = 12　・FieldName = "
                                    "Hanoda　・EventField = Shop　・EventName = 　・NoClick = 3]"),
              std::string::npos)
        << transcript.str();
    MessageInput(g(), 'H', 1, InputKey);
    EXPECT_EQ(host.Documents(), std::vector<std::string>{"Help.html"});
}

TEST_F(StoryInputTest, AutoModeWaitsWholeSecondsThenAdvancesAndAnswers) {
    Stage("frmShop");
    ApplySpeed(g(), 1);
    g().AutoNext = true;
    TwoStepStory();
    // Half a second into the clock's second: the wait ends at the 1.5 s tick.
    host.Sleep(500);
    AdvanceStory(g(), vbLeftButton);  // step 1 and its line
    EXPECT_EQ(g().WaitSeconds, 2);
    host.Advance(1000);
    EXPECT_EQ(steps.size(), 1u);
    host.Advance(500);
    ASSERT_EQ(steps.size(), 2u);  // step 2 asks the question
    // At the question the clock answers on its own: AutoAnswerPending is set while the question
    // stays open.
    EXPECT_TRUE(g().AutoAnswerPending);
    EXPECT_TRUE(g().WaitingAnswer);
    host.Advance(2000);
    ASSERT_EQ(steps.size(), 3u);
    // Two seconds later the clock's Y is taken: step 3 starts from the parked 300000 moved two
    // steps on, with AnswerKey 89.
    EXPECT_EQ(steps[2], 300002);  // answered Y by the clock
    EXPECT_EQ(g().AnswerKey, 89);
}

// The wall clock stepped in the middle of auto mode's wait at normal speed
// (two whole seconds of the clock): the wait begins `into` ms into one of
// its seconds and the clock is stepped by `step` ms `at` ms later, while
// the timers run on. Set back, the wait still ends when it would have;
// set forward, as early as the clock says.
struct ClockStepCase {
    const char* what;
    int into;
    std::int64_t step;
    int at;
    int endsAt;  // ms after the wait began that the story's next step runs
};
void PrintTo(const ClockStepCase& c, std::ostream* os) { *os << c.what; }

class WaitUnderAClockStep : public StoryInputTest, public ::testing::WithParamInterface<ClockStepCase> {};

TEST_P(WaitUnderAClockStep, EndsNoLaterThanTheWait) {
    const ClockStepCase& c = GetParam();
    Stage("frmShop");
    ApplySpeed(g(), 1);
    g().AutoNext = true;
    TwoStepStory();
    host.Sleep(c.into);
    AdvanceStory(g(), vbLeftButton);  // step 1 says its line and waits
    ASSERT_EQ(g().WaitSeconds, 2);
    host.Advance(c.at);
    host.StepWallClock(c.step);
    int waited = c.at;
    // Advances in 100 ms steps until the second step runs; the 200 s cap makes a wait that never
    // ends fail on the count instead of hanging.
    while (steps.size() < 2 && waited < 200000) {
        host.Advance(100);
        waited += 100;
    }
    EXPECT_EQ(waited, c.endsAt);
}

// Unstepped, a wait begun 500 ms into a second ends at 1500 and one begun on the second or a fifth
// past at 2000. Set back by two minutes or a second the end stays where it was, unless the step
// also shifts the second boundaries by 0.3 s; set forward, the wait ends earlier, at 1000 or at
// 1500.
INSTANTIATE_TEST_SUITE_P(
    Story, WaitUnderAClockStep,
    ::testing::Values(ClockStepCase{"unstepped_half_past", 500, 0, 700, 1500},
                      ClockStepCase{"unstepped_on_the_second", 0, 0, 700, 2000},
                      ClockStepCase{"unstepped_a_fifth_past", 200, 0, 700, 2000},
                      ClockStepCase{"back_2_min_half_past", 500, -120000, 700, 1500},
                      ClockStepCase{"back_2_min_seven_tenths_past", 700, -120000, 700, 1500},
                      ClockStepCase{"back_2_min_before_the_first_tick", 0, -120000, 200, 2000},
                      ClockStepCase{"back_2_min_in_its_second_second", 200, -120000, 1200, 2000},
                      // Its second boundaries move: it counts from a fifth past.
                      ClockStepCase{"back_2_min_0p3_s", 500, -120300, 700, 2000},
                      ClockStepCase{"back_1_s", 500, -1000, 700, 1500},
                      ClockStepCase{"forward_2_min_ends_it_at_the_next_tick", 500, 120000, 700, 1000},
                      ClockStepCase{"forward_0p3_s_a_fifth_past", 200, 300, 700, 1500}),
    test::NameBy(&ClockStepCase::what));

// On the field, auto mode's wait stops Timer1; at speed 0 the wait is one whole second, after
// which Timer1 runs again at the 200 ms it had before.
TEST_F(StoryInputTest, FieldClockStopsDuringTheWaitAndRestartsAfter) {
    TestStage& s = Stage("frmField");
    ApplySpeed(g(), 0);
    g().AutoNext = true;
    s.Timer1.Interval = 200;
    s.Timer1.Enabled = true;
    g().SetHandler("frmShop.BuyANDSell", [this](Long) {
        ShowMessage(g(), "旅人：こんにちは");
        // Only step 1 waits, so the step run when the wait ends does not stop the clock again.
        if (g().StoryNo == 1) AutoAdvanceWait(g());
    });
    g().StoryName = "ShopBuySell";
    AdvanceStory(g(), vbLeftButton);
    EXPECT_FALSE(s.Timer1.Enabled);
    EXPECT_EQ(g().WaitSeconds, 1);
    host.Advance(1000);
    EXPECT_TRUE(s.Timer1.Enabled);
    EXPECT_EQ(s.Timer1.Interval.get(), 200);
}

// AutoAdvanceWait leaves no pending auto click unless auto mode is on and not blocked.
TEST_F(StoryInputTest, AutoWaitDoesNothingOutsideAutoModeOrWhenBlocked) {
    Stage("frmShop");
    AutoAdvanceWait(g());
    EXPECT_FALSE(g().AutoClickPending);
    g().AutoNext = true;
    g().AutoBlocked = true;
    AutoAdvanceWait(g());
    EXPECT_FALSE(g().AutoClickPending);
}

// Any AnswerKey left over, yes, no or an unknown 9999, is reset to AnswerNone whenever ShowMessage
// asks a question, also when the no choice is empty.
TEST_F(StoryInputTest, AQuestionAskedStartsWithoutAnAnswer) {
    Stage("frmShop");
    for (Long left : {Long(AnswerYes), Long(AnswerNo), Long(9999)}) {
        g().AnswerKey = left;
        ShowMessage(g(), "客：これを買います。いいですか？", "売る", "売らない", true);
        EXPECT_EQ(g().AnswerKey, AnswerNone) << left;
        g().AnswerKey = left;
        ShowMessage(g(), "売る", "売らない", "", true);
        EXPECT_EQ(g().AnswerKey, AnswerNone) << left;
    }
}

// What a fight leaves behind when it is over: its enemy's name stays set.
struct LeftEnemyCase {
    const char* what;
    const char* enemy;
    const char* field;
    bool fleeGrey;  // the fight's flee choice is grey here
};
void PrintTo(const LeftEnemyCase& c, std::ostream* os) { *os << c.what; }

class NRefusal : public StoryInputTest, public ::testing::WithParamInterface<LeftEnemyCase> {
protected:
    // The bar's question answered with N: true when the answer was taken.
    bool NTaken(const char* yes, const char* no) {
        g().StoryName = "ShopBuySell";
        g().StoryNo = StoryWaitNo;
        g().WaitingAnswer = true;
        ShowMessage(g(), "どうする？", yes, no, true);
        KeyToClick(g(), vbKeyN);
        return !g().WaitingAnswer;
    }
};

TEST_P(NRefusal, OnlyWhileTheFleeChoiceIsGrey) {
    const LeftEnemyCase& c = GetParam();
    Stage("frmShop");
    g().SetHandler("frmShop.BuyANDSell", [](Long) {});
    g().EnemyName = c.enemy;
    g().FieldName = c.field;
    EXPECT_TRUE(NTaken("売る", "売らない")) << "a later question takes N";
    EXPECT_EQ(NTaken("戦う", "逃げる"), !c.fleeGrey) << "the fight's own question";
}

// fleeGrey depends on both the enemy and the field: the same enemy name greys the flee choice on
// one field and not on another.
INSTANTIATE_TEST_SUITE_P(
    Fights, NRefusal,
    ::testing::Values(LeftEnemyCase{"robber_fight_lost", "強盗", "Hanoda", true},
                      LeftEnemyCase{"fainted_before_the_lakes_guardian", "トレント君", "Elwind", true},
                      LeftEnemyCase{"corridor_guardian_beaten", "トレント君", "ElfMugen", false}),
    [](const auto& info) { return std::string(info.param.what); });

class QuitTest : public StoryInputTest {
protected:
    // Opens the quit question as from the scene's menu.
    void Ask() { AskToQuit(g(), QuitFrom::SceneMenu); }
};

// Asking parks the story at 300000 on the second bar, blocks auto mode and allows every click; no
// is the default, so its label carries G.
TEST_F(QuitTest, AsksOnTheSecondBarWithNoAsDefault) {
    Stage("frmShop");
    Ask();
    EXPECT_EQ(SimHost::BarText(*g().frmUnderMes2.peek()), "終了しますか？ [終了する(Y)] [終了しない(N/G)]");
    EXPECT_EQ(g().StoryNo, 300000);
    EXPECT_TRUE(g().AutoBlocked);
    EXPECT_EQ(g().NoClick, 0);
}

TEST_F(QuitTest, YesEndsTheProgram) {
    Stage("frmShop");
    Ask();
    MessageInput(g(), vbKeyY, 0, InputKey);
    EXPECT_TRUE(g().Ended());
}

// Each of N, Enter and G refuses the quit and restores the story as it was: name, parked step,
// open question, auto block and bars, with nothing left in SavedStoryName.
TEST_F(QuitTest, NoEnterAndGPutTheStoryBackWithItsQuestionOpen) {
    for (int key : {vbKeyN, vbKeyReturn, vbKeyG}) {
        Stage("frmShop");
        g().StoryName = "ShopBuySell";
        g().StoryNo = 300000;
        g().AutoBlocked = true;  // a talk that blocks auto mode stays blocked
        ShowMessage(g(), "売りますか？", "売る", "売らない", true);
        Ask();
        MessageInput(g(), key, 0, InputKey);
        EXPECT_FALSE(g().Ended());
        EXPECT_EQ(g().StoryName, "ShopBuySell");
        EXPECT_EQ(g().StoryNo, 300000);
        EXPECT_TRUE(g().WaitingAnswer);
        EXPECT_TRUE(g().AutoBlocked);
        EXPECT_FALSE(g().UseSecondBar);
        EXPECT_FALSE(g().GameEnding);
        EXPECT_FALSE(g().frmUnderMes2.loaded());
        EXPECT_EQ(g().SavedStoryName, "");
    }
}

// Refusing the quit puts back the NoClick gate the story had, whether none or left.
TEST_F(QuitTest, NoGivesBackTheStorysClickGate) {
    for (Long gate : {NoClickNone, NoClickLeft}) {
        Stage("frmShop");
        g().StoryName = "ShopBuySell";
        g().StoryNo = 4;
        g().NoClick = gate;
        Ask();
        MessageInput(g(), vbKeyN, 0, InputKey);
        EXPECT_EQ(g().NoClick, gate);
    }
}

// While the quit question is up the story is VBEnd and the first bar's labels answer nothing;
// refusing brings back the first bar's question as it was, its default yes still marked G.
TEST_F(QuitTest, TheChoicesUnderTheQuestionTakeNoAnswer) {
    Stage("frmShop");
    g().StoryName = "ShopBuySell";
    g().StoryNo = 300000;
    ShowMessage(g(), "売りますか？", "売る", "売らない", true);
    g().WaitingAnswer = true;
    Ask();
    for (int label : {1, 2}) g().frmUnderMes->LBLMessage_MouseDown(label, vbLeftButton, 0, 0, 0);
    EXPECT_EQ(g().AnswerKey, 0);
    EXPECT_EQ(g().StoryName, "VBEnd");
    EXPECT_TRUE(g().frmUnderMes2.loaded());
    MessageInput(g(), vbKeyN, 0, InputKey);
    EXPECT_EQ(g().StoryName, "ShopBuySell");
    EXPECT_EQ(g().StoryNo, 300000);
    EXPECT_TRUE(g().WaitingAnswer);
    EXPECT_EQ(SimHost::BarText(*g().frmUnderMes.peek()), "売りますか？ [売る(Y/G)] [売らない(N)]");
}

// The robber's fight keeps both its own story and the one it returns to across a refused quit.
TEST_F(QuitTest, TheRobbersFightComesBackWithTheStoryItReturnsTo) {
    Stage("frmShop");
    g().VisitorSprite = 169;
    g().StoryName = "Fighting";
    g().SavedStoryName = "ShopEvent";
    Ask();
    MessageInput(g(), vbKeyN, 0, InputKey);
    EXPECT_EQ(g().StoryName, "Fighting");
    EXPECT_EQ(g().SavedStoryName, "ShopEvent");
}

// With the game in front the bars keep their own colour and none is topmost; with another program
// in front they turn vbScrollBars and only the bar in use is made topmost. Releasing removes
// topmost and keeps the colour.
TEST_F(StoryInputTest, KeepOnTopColoursTheBarsByTheWindowInFront) {
    g().FrontFLG = true;
    KeepOnTop(g(), false);
    EXPECT_EQ(g().frmUnderMes->BackColor.get(), 13486257);
    EXPECT_EQ(host.TopmostCount(), 0);
    host.SetForegroundTitle("端末");
    KeepOnTop(g(), false);
    EXPECT_EQ(g().frmUnderMes->BackColor.get(), vbScrollBars);
    EXPECT_TRUE(host.IsTopmost(*g().frmUnderMes.peek()));
    EXPECT_FALSE(host.IsTopmost(*g().frmUnderMes2.peek()));  // not in use
    KeepOnTop(g(), true);
    EXPECT_FALSE(host.IsTopmost(*g().frmUnderMes.peek()));
    EXPECT_EQ(g().frmUnderMes->BackColor.get(), vbScrollBars);  // release leaves the colours
}

// A host that counts what each form reports of itself: every report is a
// window the desktop brings up to date.
class ReportCountingHost : public SimHost {
public:
    std::map<const Form*, int> reports;
    // Each report is counted per form before it is passed on, so the base host still handles it.
    void formChanged(Form& f) override {
        ++reports[&f];
        SimHost::formChanged(f);
    }
};

struct BarTicksCase {
    const char* name;
    const char* front;    // who is in front at each tick: G the game, O another program
    const char* reports;  // what each bar reports at that tick
};

class BarTicks : public ::testing::TestWithParam<BarTicksCase> {
protected:
    // The second bar is fetched once here so it exists and is coloured at every tick along with
    // the first.
    BarTicks() : game(host) {
        PlaceMessageBars(game);
        game.frmUnderMes2.get();
        game.FrontFLG = true;
    }
    ReportCountingHost host;
    Game game;
};

// The bars show who is in front once a second, and a tick that finds them
// as they were reports nothing: a bar at rest is never drawn again.
TEST_P(BarTicks, ReportAColourOnlyWhenItChanges) {
    const BarTicksCase& c = GetParam();
    const std::string front = c.front, expected = c.reports;
    std::string reported;
    for (char who : front) {
        host.SetForegroundTitle(who == 'G' ? GameCaption : "端末");
        host.reports.clear();
        KeepOnTop(game, false);
        const int bar = host.reports[game.frmUnderMes.peek()];
        EXPECT_EQ(host.reports[game.frmUnderMes2.peek()], bar) << "the two bars alike";
        // Each tick adds one digit, so a bar that reported twice in one tick would show as 2.
        reported += char('0' + bar);
        EXPECT_EQ(game.frmUnderMes->BackColor.get(), who == 'G' ? BarColor : BarColorOutside);
        EXPECT_EQ(game.frmUnderMes2->BackColor.get(), who == 'G' ? BarColor : BarColorOutside);
    }
    EXPECT_EQ(reported, expected) << "reports at each tick";
}

// A tick reports 1 only when the colour changes: the bars start in the game's colour, so GGGG
// reports nothing, the first O changes it, and OOGGOG gives 101011, one for each change of hands.
INSTANTIATE_TEST_SUITE_P(KeepOnTop, BarTicks,
                         ::testing::Values(BarTicksCase{"GameInFront", "GGGG", "0000"},
                                           BarTicksCase{"AnotherProgramInFront", "OOOO", "1000"},
                                           BarTicksCase{"FrontChangingHands", "OOGGOG", "101011"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace q
