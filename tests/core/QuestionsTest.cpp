// Every question the game asks, answered every way a player can: Y, N, G,
// Enter, and a click on each choice of the bar. Each choice carries its
// keys as marks ("(Y/G)" and "(N)", or "(Y)" and "(N/G)"); G and Enter take
// the choice marked /G. One table of questions, each with how to reach it in
// a new game, the question as the bar shows it, and what yes and no do.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <tuple>
#include <utility>

#include "CaseName.h"
#include "Fixture.h"
#include "core/GoToPlace.h"
#include "core/InitGame.h"
#include "core/KeepOnTop.h"
#include "core/StoryInput.h"
#include "core/frmMenu.h"
#include "core/frmUnderMes.h"
#include "core/frmUnderMes2.h"
#include "field/frmField.h"
#include "forms/Keys.h"
#include "save/SaveFormat.h"
#include "shop/frmBag.h"
#include "shop/frmFrame.h"
#include "shop/frmSack.h"
#include "shop/frmShop.h"
#include "shop/frmStockArms.h"
#include "sim/SimHost.h"
#include "town/frmEvent.h"
#include "town/frmItemShop.h"

namespace q {
namespace {

namespace fs = std::filesystem;

// The uniform draw that makes Int(Rnd * n) give k.
double Pick(long k, long n) { return (double(k) + 0.5) / double(n); }
// Pick returns the middle of bucket k, so Int(Rnd * n) lands on k well away from either bucket
// edge. PickIn shifts by lo. For example, PickIn(250, 200, 300) = Pick(50, 101) = 50.5/101, and
// Int(Rnd * 101) + 200 then gives 250.
double PickIn(long v, long lo, long hi) { return Pick(v - lo, hi - lo + 1); }

// Declared ahead so that Step can name the fixture before the class is defined.
class Questions;
using Step = void (*)(Questions&);

// One row of the table. reach drives a new game to the open question; yes and no check what the
// two answers left behind.
struct Question {
    const char* name;
    Step reach;         // from a new game in the closed shop to the question
    const char* asked;  // the bar showing it, marks and all
    bool defaultYes;    // the choice G and Enter take
    Step yes;           // what the first choice does
    Step no;            // what the second choice does
    // When set, MeaningOf turns N, a click on the second label and a default-no G or Enter into
    // Nothing.
    bool noRefused = false;  // the second choice is grey: N and its label do nothing
};

enum class Input { Y, N, G, Enter, ClickFirst, ClickSecond };
struct InputCase {
    Input input;
    const char* name;
};
// Each of the six inputs is combined with every Table row.
constexpr InputCase Inputs[] = {{Input::Y, "Y"},         {Input::N, "N"},
                                {Input::G, "G"},         {Input::Enter, "Enter"},
                                {Input::ClickFirst, "click first choice"}, {Input::ClickSecond, "click second choice"}};

enum class Meaning { Yes, No, Nothing };

// Y and a click on the first label always mean yes, even in a row with noRefused. G and Enter
// follow defaultYes. A default-no row with the second choice grey gives Nothing. For example, in
// the robber's fight (defaultYes, noRefused), G means Yes and N means Nothing.
Meaning MeaningOf(const Question& q, Input in) {
    switch (in) {
        case Input::Y:
        case Input::ClickFirst: return Meaning::Yes;
        case Input::N:
        case Input::ClickSecond: return q.noRefused ? Meaning::Nothing : Meaning::No;
        case Input::G:
        case Input::Enter: return q.defaultYes ? Meaning::Yes : (q.noRefused ? Meaning::Nothing : Meaning::No);
    }
    // Reached only for a value outside the six enumerators, which the switch does not list.
    return Meaning::Nothing;
}

// The parameter is a pair: a Table row and one way of answering it.
class Questions : public test::GameTest, public ::testing::WithParamInterface<std::tuple<Question, InputCase>> {
public:
    // Each test gets its own save folder, so Saved sees only files written by that test. The game
    // is started fresh, NewGame and FrontFLG are cleared, the robbery and fire day tables are
    // zeroed, and the game is moved into the shop that every reach step starts from.
    Questions() {
        fs::create_directories(folder);
        host.SetFolder(folder.string());
        InitGame(g());
        g().NewGame = false;
        g().FrontFLG = false;
        g().RobberyDay.fill(0);
        g().FireDay.fill(0);
        GoToPlace(g(), "Shop", "", "", "");
    }
    // The error_code overload reports a failed removal through ec instead of throwing out of the
    // destructor.
    ~Questions() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // G, together with the two using-declarations below, gives the free Step functions public
    // access to the game, SetBag and SetSack, since those functions reach the fixture only by
    // reference.
    Game& G() { return g(); }
    using GameTest::SetBag;
    using GameTest::SetSack;
    // A random number from std::random_device is appended to the folder name under the system temp
    // directory, so each fixture builds its own path.
    const fs::path folder = fs::temp_directory_path() / ("quorvane-questions-" + std::to_string(std::random_device{}()));

    // --- Ways there ---
    void Draws(std::initializer_list<double> us) {
        // Each value goes to rng.Queue in the given order. Steps queue Pick values so the game's
        // coming draws give the picks they need.
        for (double u : us) g().rng.Queue(u);
    }
    // A left click on the stage.
    void Click() { MessageInput(g(), vbLeftButton, 0, InputFormClick); }
    // Clicks on until a question waits (at most ten clicks).
    void ClickToQuestion() {
        // The loop stops as soon as WaitingAnswer is set, so no extra click can answer the
        // question. After ten clicks it gives up, and the test's ASSERT then reports the bar text.
        for (int i = 0; i < 10 && !g().WaitingAnswer; ++i) Click();
    }
    // FieldName is set before GoToPlace so the board opens for that town.
    void Board(const std::string& town) {
        g().FieldName = town;
        GoToPlace(g(), "Board", "", "", "");
    }
    // The handler is called by name. For example, Enter("bSave") calls "frmBoard.bSave_Click".
    void Enter(const std::string& item) { g().Call("frmBoard." + item + "_Click"); }
    frmItemShop& Facility() { return g().frmItemShop.get(); }
    // The facility's row chosen, the number typed, its button pressed.
    void Order(int row, const std::string& number = "1") {
        ListView& list = Facility().lstList;
        list.Select(row);
        if (list.ItemClick) list.ItemClick(row);
        Facility().txtNumber.Text = number;
        Facility().cmdBuy_Click();
    }
    // When no row matches, the step records a failure but returns row 1 so the test can go on and
    // report its later checks.
    int RowNamed(const std::string& text) {
        ListView& list = Facility().lstList;
        for (int r = 1; r <= list.Count(); ++r)
            if (list.Item(r).Text == text) return r;
        ADD_FAILURE() << "no row " << text;
        return 1;
    }
    void OpenShop() { mOpen_Click(g()); }
    // A visitor of the shop at the counter, before his first line.
    void Arrives(Long kind, Long picture, bool buys = true) {
        OpenShop();
        g().EventBusy = true;
        g().ShopPhase = ShopTalking;
        g().frmShop->Timer1.Interval = 0;
        g().VisitorSprite = picture;
        g().VisitorX = 300;
        g().ShopEventKind = kind;
        g().CustomerBuys = buys;
        g().StoryName = "ShopBuySell";
    }
    // Walking forward on the road between Hanoda and Rein.
    void OnRoad() {
        g().RoadForward = true;
        GoToPlace(g(), "", "Hanoda", "Rein", "HanoMori");
    }
    // floor is written both as the road position and as the current floor. The hero sprite is
    // chosen by the left flag.
    void InDungeon(const std::string& place, Long floor, bool left) {
        GoToPlace(g(), "In", place, "", place);
        g().RoadPos = floor;
        g().NowFloor = floor;
        g().LeftMode = left;
        g().HeroSprite = left ? 93 : 96;
    }
    frmField& Field() { return g().frmField.get(); }
    // mStatus_Click runs only when no list is open, so a later OpenTab switches tabs without
    // opening the status window again.
    void OpenTab(int tab) {
        if (g().ListName.empty()) mStatus_Click(g());
        g().frmFrame->cmdFrame_Click(tab);
    }

    // --- What the answer did ---
    std::string Bar() {
        Form* bar = g().frmUnderMes2.loaded() && g().frmUnderMes2.peek()->Visible
                        ? static_cast<Form*>(g().frmUnderMes2.peek())
                        : static_cast<Form*>(g().frmUnderMes.peek());
        return bar ? SimHost::BarText(*bar) : "";
    }
    bool Saved(int file) { return fs::exists(folder / SaveFileName(file)); }
    Long before = 0;  // a number the way there noted, for the answer to change

    // --- The answer ---
    MessageBar& AskingBar() {
        if (g().UseSecondBar) return g().frmUnderMes2.get();
        return g().frmUnderMes.get();
    }
    // The player's key, pressed on the bar that asks.
    void Press(int key) { PressKey(AskingBar(), nullptr, key, 0); }
    // The player's click on a label of the bar that asks: a grey one takes none.
    void ClickLabel(int index) {
        Label& l = AskingBar().LBLMessage[index];
        if (!l.Enabled) return;
        if (l.MouseDown) l.MouseDown(vbLeftButton, 0, 0, 0);
        if (l.Click) l.Click();
    }
    // An empty caption on label 2 means there is no line: the choices then stand on labels 0 and
    // 1. Otherwise they stand on labels 1 and 2.
    void Give(Input in) {
        // A line with two choices has them on labels 1 and 2; two choices
        // alone stand on labels 0 and 1.
        const bool withLine = !AskingBar().LBLMessage[2].Caption->empty();
        switch (in) {
            case Input::Y: return Press(vbKeyY);
            case Input::N: return Press(vbKeyN);
            case Input::G: return Press(vbKeyG);
            case Input::Enter: return Press(vbKeyReturn);
            case Input::ClickFirst: return ClickLabel(withLine ? 1 : 0);
            case Input::ClickSecond: return ClickLabel(withLine ? 2 : 1);
        }
    }
};

// --- The questions ---

// The shop: a customer's deal, the robber, the king's order.
void DealBuyer(Questions& t) {
    Game& g = t.G();
    g.HaveShop = 1;
    g.HaveShopNum = 2;
    g.MyShopArms[0] = {2, 2};
    t.Arrives(0, 26, true);
    g.DealArm = 2;
    g.DealPrice = 60;
    g.FameDelta = 1;
    g.HaggleCount = 0;
    g.SpecialPay = 0;
    g.ArmMissing = false;
    g.PriceOutrageous = false;
    g.StoryNo = 1;
    g.frmShop->BuyANDSell();
    t.ClickToQuestion();
    t.Draws({Pick(30, 51)});  // no haggling, no trouble paying
}
// A selling customer offers arm 10 at 110, with 1000 gold on hand. As with the buyer, the draw is
// queued after the question for the answer to use.
void DealSeller(Questions& t) {
    Game& g = t.G();
    g.MyGold = 1000;
    g.NowMaxShop = 20;
    t.Arrives(0, 26, false);
    g.DealArm = 10;
    g.DealPrice = 110;
    g.FameDelta = 1;
    g.HaggleCount = 0;
    g.SpecialPay = 0;
    g.ArmMissing = false;
    g.PriceOutrageous = false;
    g.StoryNo = 1;
    g.frmShop->BuyANDSell();
    t.ClickToQuestion();
    t.Draws({Pick(30, 51)});  // no plea
}
void DealAccepted(Questions& t) { EXPECT_TRUE(t.G().DealAccepted); }
void DealRefused(Questions& t) { EXPECT_FALSE(t.G().DealAccepted); }

// With 1000 gold, paying the robber leaves 500 (RobberPaid). Fighting keeps all 1000 and sets
// StoryName to "Fighting".
void Robber(Questions& t) {
    t.G().MyGold = 1000;
    t.G().MyFame = 4000;
    t.Arrives(ShopEventRobber, 169);
    t.G().frmShop->BuyANDSellItem();
    t.ClickToQuestion();
}
void RobberPaid(Questions& t) {
    EXPECT_EQ(t.Bar(), "強盗：そうそう、いい心掛けだ。また来るぜ、お嬢ちゃん");
    EXPECT_EQ(t.G().MyGold, 500);
}
void RobberFought(Questions& t) {
    EXPECT_EQ(t.Bar(), "強盗：ふざけやがって！目に物見せてやる！");
    EXPECT_EQ(t.G().MyGold, 1000);
    EXPECT_EQ(t.G().StoryName, "Fighting");
}

// Accepting sets NowRequest to 1 and leaves DeclineCount at 0. Refusing raises DeclineCount to 1
// and takes no request.
void RoyalOrder(Questions& t) {
    t.G().MyFame = 4000;
    t.Arrives(ShopEventRoyalOrder, 8);
    t.G().frmShop->BuyANDSellItem();
    t.ClickToQuestion();
}
void OrderTaken(Questions& t) {
    EXPECT_EQ(t.G().NowRequest, 1);
    EXPECT_EQ(t.G().DeclineCount, 0);
}
void OrderRefused(Questions& t) {
    EXPECT_EQ(t.Bar(), "兵士：貴様、ふざけやがって！店を潰すように進言してやる！");
    EXPECT_EQ(t.G().NowRequest, 0);
    EXPECT_EQ(t.G().DeclineCount, 1);
}

// The robber's fight: the flee choice is grey.
void RobberFight(Questions& t) {
    Robber(t);
    t.G().MySp = 100000;
    t.Press(vbKeyN);  // she fights him
    t.Draws({Pick(0, 4), Pick(1, 5)});  // she moves first
    t.Click();
    t.ClickToQuestion();
}

// The list windows' confirmations.
void BagDump(Questions& t) {
    t.G().DBUFLG = true;
    t.SetBag({{0, 1}, {1, 2}});
    t.OpenTab(6);
    t.G().frmBag->lstList.Select(1);
    t.G().frmBag->cmdDump_Click();
}
void BagDumped(Questions& t) { EXPECT_EQ(t.G().HaveBagNum, 2); }
void BagKept(Questions& t) { EXPECT_EQ(t.G().HaveBagNum, 3); }

// The warehouse holds 3 of arm 1. Dumping the number 1 leaves 2.
void StockDump(Questions& t) {
    t.G().DBUFLG = true;
    t.G().HaveStock = 1;
    t.G().HaveStockNum = 3;
    t.G().MyStockArms[0] = {1, 3};
    t.OpenTab(5);
    t.G().frmStockArms->lstList.Select(1);
    t.G().frmStockArms->txtNumber.Text = "1";
    t.G().frmStockArms->cmdDump_Click();
}
void StockDumped(Questions& t) { EXPECT_EQ(t.G().HaveStockNum, 2); }
void StockKept(Questions& t) { EXPECT_EQ(t.G().HaveStockNum, 3); }

// The sack holds 3 of item 12. Dumping one or eating one (SackUse) leaves 2.
void SackDump(Questions& t) {
    t.G().DBUFLG = true;
    t.SetSack({{12, 3}});
    t.OpenTab(7);
    t.G().frmSack->lstList.Select(1);
    t.G().frmSack->txtNumber.Text = "1";
    t.G().frmSack->cmdDump_Click();
}
void SackUse(Questions& t) {
    t.G().DBUFLG = true;
    t.G().MyNowBody = 10;  // hungry: the dried meat is eaten
    t.SetSack({{12, 3}});
    t.OpenTab(7);
    t.G().frmSack->lstList.Select(1);
    t.G().frmSack->cmdUse_Click();
}
void SackSpent(Questions& t) { EXPECT_EQ(t.G().MySack[0].HHaveSackNum, 2) << t.Bar(); }
void SackKept(Questions& t) { EXPECT_EQ(t.G().MySack[0].HHaveSackNum, 3); }

// The town board: saving, quitting.
void SaveFileOne(Questions& t) {
    t.Board("Hanoda");
    t.Enter("bSave");
}
void SavedToOne(Questions& t) {
    EXPECT_EQ(t.Bar(), "セーブしました");
    EXPECT_TRUE(t.Saved(1));
    EXPECT_FALSE(t.Saved(2));
}
void AskedForFileTwo(Questions& t) {
    EXPECT_EQ(t.Bar(), "それでは、ファイル２にセーブします。よろしいですか？ [セーブ(Y)] [やめる(N/G)]");
    EXPECT_FALSE(t.Saved(1));
    EXPECT_FALSE(t.Saved(2));
}
void SaveFileTwo(Questions& t) {
    SaveFileOne(t);
    t.Press(vbKeyN);
}
void SavedToTwo(Questions& t) {
    EXPECT_EQ(t.Bar(), "セーブしました");
    EXPECT_FALSE(t.Saved(1));
    EXPECT_TRUE(t.Saved(2));
}
void NotSaved(Questions& t) {
    EXPECT_EQ(t.Bar(), "セーブをやめました");
    EXPECT_FALSE(t.Saved(1));
    EXPECT_FALSE(t.Saved(2));
}

void QuitOnBoard(Questions& t) {
    t.Board("Hanoda");
    t.Enter("bEnd");
}
// The shop's quit is the menu handler called directly, not a board item.
void QuitInShop(Questions& t) { mEnd_Click(t.G()); }
void Ended(Questions& t) { EXPECT_TRUE(t.G().Ended()); }
// Besides the game not ending, the second bar must be unloaded and the ending story must not have
// started.
void PlaysOn(Questions& t) {
    EXPECT_FALSE(t.G().Ended());
    EXPECT_FALSE(t.G().frmUnderMes2.loaded());
    EXPECT_FALSE(t.G().GameEnding);
    EXPECT_NE(t.G().StoryName, "VBEnd");
}

// The town's talks: the lake's goddess, the parks' offers after a clear.
void Goddess(Questions& t) {
    Game& g = t.G();
    g.BossOK[6] = true;
    g.MegamiFlg = 1;
    t.SetBag({{479, 1}});  // the gold axe
    t.Board("Elwind");
    t.Draws({Pick(0, 1), Pick(4, 5)});  // it falls in, and she offers it back
    t.Enter("bJuntaku");
    t.ClickToQuestion();
}
void GoddessHonest(Questions& t) { EXPECT_EQ(t.Bar(), "潤沢の女神：………………………………………"); }
void GoddessKeepsIt(Questions& t) {
    EXPECT_EQ(t.Bar(),
              "潤沢の女神：あなたは自分の持ち物に愛着がないのですか？それなら私が戴いておきます。お帰りなさい！");
}

// A cleared game opens the park's offers. The person's row is found by its label rather than by a
// fixed number.
void ParkPerson(Questions& t, const char* town, const char* person) {
    t.G().GameCleared = true;
    t.Board(town);
    t.Enter("bHiroba");
    t.Order(t.RowNamed(person));
    t.ClickToQuestion();
}
void Pirel(Questions& t) { ParkPerson(t, "Hanoda", "ピレル"); }
void PirelYes(Questions& t) { EXPECT_EQ(t.Bar(), "ピレル：今度こそ、後悔しないようにね"); }
void PirelNo(Questions& t) { EXPECT_EQ(t.Bar(), "ピレル：そぉ？やり直したくなったら私に言ってね"); }
void Zenlo(Questions& t) { ParkPerson(t, "Elwind", "ゼンロ"); }
void ZenloYes(Questions& t) { EXPECT_EQ(t.Bar(), "ゼンロ：気をつけろよー！"); }
void ZenloNo(Questions& t) { EXPECT_EQ(t.Bar(), "ゼンロ：そうだな。やめといた方がいいと思うぞ"); }

// The facilities: each confirms its deal, and only a yes pays.
void Paid(Questions& t) { EXPECT_LT(t.G().MyGold, t.before); }
// A no must close the question as well as leave the gold untouched.
void NotPaid(Questions& t) {
    EXPECT_EQ(t.G().MyGold, t.before);
    EXPECT_FALSE(t.G().WaitingAnswer);
}
// before and the gold are set to the same 100000, so Paid sees any charge as a lower balance.
void Facility(Questions& t, const char* town, const char* item, int row, const char* number) {
    t.G().MyGold = t.before = 100000;
    t.Board(town);
    t.Enter(item);
    t.Order(row, number);
    t.ClickToQuestion();
}
// Each facility differs only in town, board item, row and number typed. For example, the item shop
// orders 2 of row 7, and the bank deposit puts in 5000.
void ItemShop(Questions& t) { Facility(t, "Hanoda", "bItem", 7, "2"); }
void Hotel(Questions& t) { Facility(t, "Hanoda", "bHotel", 1, "1"); }
void BankDeposit(Questions& t) { Facility(t, "Hanoda", "bBank", 1, "5000"); }
void BankShares(Questions& t) { Facility(t, "Hanoda", "bBank", 3, "1"); }
void EstateAgent(Questions& t) { Facility(t, "Hanoda", "bHouse", 2, "1"); }
void Cart(Questions& t) {
    t.G().Warasibe = 8;
    Facility(t, "Hanoda", "bCart", 1, "1");
}
// Every arm except No 5 is marked listed, and the sack holds 2 of item 28. The two Pick(0, 1)
// draws are queued before the visit.
void Fortune(Questions& t) {
    t.G().FortuneFlg = 6;  // the Noah quest told
    for (auto& a : t.G().AllArms) a.LArmsList = a.No != 5;
    t.SetSack({{28, 2}});
    t.Draws({Pick(0, 1), Pick(0, 1)});
    Facility(t, "Amulet", "bFortune", 1, "1");
}
// After entering, ReloadList and Form_Load rebuild the list, so the row reflects the wood and
// house time set just before.
void Carpenter(Questions& t) {
    t.G().WoodNum = 50;
    t.G().ShopHaveHouse[HouseLand].HLHouseTime = 1;
    t.G().MyGold = t.before = 1000000;
    t.Board("Hanoda");
    t.Enter("bCarpenter");
    t.G().ReloadList = true;
    t.Facility().Form_Load();
    t.Order(1);
    t.ClickToQuestion();
}
// Later matches overwrite row, so the last row tagged "0" whose name is not AllKey[1]'s is
// ordered. If nothing matches, row stays at 1.
void Smith(Questions& t) {
    Game& g = t.G();
    g.Warasibe = 5;
    g.KajiyaFlg = KajiyaOpen;
    g.NowMaxBag = 30;
    t.SetSack({{27, 2}});          // ore
    t.SetBag({{10, 1}, {71, 1}});  // the recipe's arms
    g.MyGold = t.before = 100000;
    t.Board("Rein");
    t.Enter("bSmith");
    g.ReloadList = true;
    t.Facility().Form_Load();
    ListView& list = t.Facility().lstList;
    int row = 1;
    for (int r = 1; r <= list.Count(); ++r)
        if (list.Item(r).Tag == "0" && list.Item(r).Text != g.AllKey[1].Name) row = r;
    t.Order(row);
    t.ClickToQuestion();
}
// All five spots are open, and row 3 leads to floor 30 (Warped). The question is open as soon as
// Order returns, so no clicks follow.
void Warp(Questions& t) {
    for (int i = 0; i < 5; ++i) t.G().AnaSpot[size_t(i)] = true;
    t.Board("Shinen");
    t.Enter("bWarp");
    t.Order(3);
}
void Warped(Questions& t) {
    EXPECT_EQ(t.G().SceneFormName, "frmField");
    EXPECT_EQ(t.G().NowFloor, 30);
}
void StaysAtTheWarp(Questions& t) {
    EXPECT_EQ(t.G().SceneFormName, "frmEvent");
    EXPECT_EQ(t.G().EventField, "Warp");
}

// The road: the priest, the cart, the sellers, people, the stairs, a fight.
void Priest(Questions& t) {
    t.OnRoad();
    t.G().MyMaxHp = 35;
    t.G().MyNowHp = 20;
    t.G().MyGold = 1000;
    t.Draws({0.25});
    t.Field().AssistSelect();
    t.ClickToQuestion();
}
void Healed(Questions& t) {
    EXPECT_EQ(t.G().MyNowHp, 35);
    EXPECT_EQ(t.G().MyGold, 850);
}
void NotHealed(Questions& t) {
    EXPECT_EQ(t.G().MyNowHp, 20);
    EXPECT_EQ(t.G().MyGold, 1000);
    EXPECT_EQ(t.Bar(), "司祭：あなたにガイア神のご加護を…");
}
// Riding costs 500, from 5000 down to 4500.
void RoadCart(Questions& t) {
    t.OnRoad();
    t.G().RoadPos = 50;
    t.G().MyGold = 5000;
    t.Draws({0.75, 0.25});  // the cart, to the left end only
    t.Field().AssistSelect();
    t.ClickToQuestion();
}
void Rides(Questions& t) {
    EXPECT_EQ(t.Bar(), "馬車屋：お！乗っていくだべか。んじゃ、行くだべよ");
    EXPECT_EQ(t.G().MyGold, 4500);
}
void Walks(Questions& t) {
    EXPECT_EQ(t.Bar(), "馬車屋：そうだべか？まぁ、また今度乗ってくんろ");
    EXPECT_EQ(t.G().MyGold, 5000);
}
// Here both choices ride: the first to Hanoda for 500, the second to Rein for 1500. The refusal
// check is the Rein fare, not a walk.
void HornCart(Questions& t) {
    t.G().Warasibe = 2;
    t.OnRoad();
    t.G().RoadPos = 50;
    t.G().MyGold = 5000;
    t.G().EffectResult = EffectCart;
    t.Draws({0.25});
    t.Field().AssistSelect();
    t.ClickToQuestion();
}
void RidesToHanoda(Questions& t) {
    EXPECT_EQ(t.G().MyGold, 4500);
    EXPECT_EQ(t.G().FareTown, "ハノダ");
}
void RidesToRein(Questions& t) {
    EXPECT_EQ(t.G().MyGold, 3500);
    EXPECT_EQ(t.G().FareTown, "レインウッド");
}

// The sellers share gold, fame and stage and differ only in the draws queued before ItemSelect.
// The first draw is a pick out of 100.
void Seller(Questions& t, std::initializer_list<double> draws) {
    t.OnRoad();
    t.G().MyGold = 600000;
    t.G().MyFame = 9999;
    t.G().Warasibe = 8;
    t.Draws(draws);
    t.Field().ItemSelect();
    t.ClickToQuestion();
}
void SackSeller(Questions& t) { Seller(t, {Pick(5, 100), Pick(1, 2)}); }
void BagSeller(Questions& t) { Seller(t, {Pick(5, 100), Pick(0, 2)}); }
// PickIn gives 250 out of 200 to 300, 40 out of 30 to 50, and 17 out of 0 to 40.
void GameKeeper(Questions& t) { Seller(t, {Pick(9, 100), PickIn(250, 200, 300), PickIn(40, 30, 50), Pick(1, 3), PickIn(17, 0, 40)}); }
void JewelSeller(Questions& t) { Seller(t, {Pick(40, 100), Pick(2, 3)}); }
// Pick(2, 7) is queued after the question opens, for the deal to use.
void Devil(Questions& t) {
    Seller(t, {Pick(44, 100)});
    t.Draws({Pick(2, 7)});  // nothing given, nothing taken but her fame
}
void Bought(Questions& t) {
    EXPECT_TRUE(t.G().DealAccepted);
    EXPECT_LT(t.G().MyGold, 600000);
}
// A refusal leaves StoryNo at 999 as well as keeping the gold.
void SellerRefused(Questions& t) {
    EXPECT_FALSE(t.G().DealAccepted);
    EXPECT_EQ(t.G().MyGold, 600000);
    EXPECT_EQ(t.G().StoryNo, 999);
}
void DevilDealt(Questions& t) { EXPECT_EQ(t.G().MyFame, 0); }
void DevilRefused(Questions& t) {
    EXPECT_EQ(t.G().MyFame, 9999);
    EXPECT_EQ(t.Bar(), "悪魔：今回は欲望を抑えたようだな。また会おう！フッフッフ…");
}

// Arm 5 is priced at 1000. PickIn(1000, 500, 1500) sets the road deal at 1000, so selling gives
// 101000 and buying gives 99000. Pick(DealtArm, 54) has the road seller offer that arm.
constexpr Long DealtArm = 5;
void Buyer(Questions& t) {
    t.OnRoad();
    t.G().AllArms[DealtArm].BasePrice = 1000;
    t.G().MyGold = 100000;
    t.SetBag({{DealtArm, 2}});
    t.Draws({Pick(1, 3), Pick(0, 1), PickIn(1000, 500, 1500), 0.1, Pick(0, 10)});
    t.Field().ManSelect();
    t.ClickToQuestion();
}
void SoldOnTheRoad(Questions& t) {
    EXPECT_TRUE(t.G().DealAccepted);
    EXPECT_EQ(t.G().MyGold, 101000);
}
void RoadSeller(Questions& t) {
    t.OnRoad();
    t.G().AllArms[DealtArm].BasePrice = 1000;
    t.G().MyGold = 100000;
    t.SetBag({});
    t.Draws({Pick(2, 3), Pick(DealtArm, 54), Pick(2, 20), PickIn(1000, 500, 1500), 0.1, Pick(0, 10)});
    t.Field().ManSelect();
    t.ClickToQuestion();
}
void BoughtOnTheRoad(Questions& t) {
    EXPECT_TRUE(t.G().DealAccepted);
    EXPECT_EQ(t.G().MyGold, 99000);
}
void NoRoadDeal(Questions& t) {
    EXPECT_FALSE(t.G().DealAccepted);
    EXPECT_EQ(t.G().MyGold, 100000);
}

// Facing right on floor 19 of Shinen, yes takes the stairs to floor 20.
void StairsDown(Questions& t) {
    t.G().Warasibe = 12;
    t.InDungeon("Shinen", 19, false);
    t.Field().NextFloorSelect();
    t.ClickToQuestion();
}
void WentDown(Questions& t) { EXPECT_EQ(t.G().NowFloor, 20); }
void StayedOn19(Questions& t) {
    EXPECT_EQ(t.G().NowFloor, 19);
    EXPECT_FALSE(t.G().DealAccepted);
}
// Facing left on floor 1 of Tou, yes leaves the dungeon to the event scene.
void WayOut(Questions& t) {
    t.InDungeon("Tou", 1, true);
    t.Field().NextFloorSelect();
    t.ClickToQuestion();
}
void WentOut(Questions& t) { EXPECT_EQ(t.G().SceneFormName, "frmEvent"); }
void StayedIn(Questions& t) {
    EXPECT_EQ(t.G().SceneFormName, "frmField");
    EXPECT_EQ(t.G().NowFloor, 1);
}

// The battle is started by name with 0. Its question is open straight away, so no clicks follow.
void Monster(Questions& t) {
    t.OnRoad();
    t.G().MySp = 100000;
    t.Draws({0.0, Pick(0, 4), Pick(1, 5)});  // a monster, she moves first
    t.G().Call("BattleStart", 0);
}
// rfind with position 0 equals 0 only when the bar starts with the text.
void Attacked(Questions& t) { EXPECT_EQ(t.Bar().rfind("イザベラの攻撃！", 0), 0u) << t.Bar(); }
void Fled(Questions& t) { EXPECT_EQ(t.Bar().rfind("イザベラは逃げ出した！", 0), 0u) << t.Bar(); }
// Never called: the row's noRefused turns every no into Nothing, which the test body checks
// itself.
void StillAsked(Questions&) {}

// The ending's offers to keep the cleared game.
void Ending(Questions& t) {
    Game& g = t.G();
    g.FieldName = "Shinen";
    g.BossOK[11] = true;
    g.ResumeCode = {ResumeWarp, 299};
    GoToPlace(g, "Board", "", "", "");
    g.frmEvent.Unload();
    g.StoryName = "EndingSpeech";
    g.StoryNo = 103;
    t.Click();
    t.ClickToQuestion();
}
void EndingTwo(Questions& t) {
    Ending(t);
    t.Press(vbKeyN);
}
void EndingLast(Questions& t) {
    EndingTwo(t);
    t.Press(vbKeyN);
}
// Exactly the named file must exist; the other must not.
void ClearSavedTo(Questions& t, int file) {
    EXPECT_EQ(t.Bar(), "セーブを行いました。次回から「つづき" + std::to_string(file) +
                           "」を選ぶと、クリア後の世界をプレイできます");
    EXPECT_EQ(t.Saved(1), file == 1);
    EXPECT_EQ(t.Saved(2), file == 2);
}
void ClearSavedToOne(Questions& t) { ClearSavedTo(t, 1); }
void ClearSavedToTwo(Questions& t) { ClearSavedTo(t, 2); }
void AskedForClearFileTwo(Questions& t) {
    EXPECT_EQ(t.Bar(), "それではファイル２にセーブします。よろしいですか？ [セーブ(Y/G)] [やめる(N)]");
    EXPECT_FALSE(t.Saved(1));
}
void WarnedOfNoSave(Questions& t) {
    EXPECT_EQ(t.Bar(),
              "セーブをしないと、クリア後の世界がプレイできません。それでも、よろしいですか？ [ファイル２にセーブする(Y)] "
              "[セーブしない(N/G)]");
    EXPECT_FALSE(t.Saved(2));
}
void ClearNotSaved(Questions& t) {
    EXPECT_EQ(t.Bar(), "セーブを行いませんでした。次回「つづき」を選ぶと、最後にセーブしたデータから始まります");
    EXPECT_FALSE(t.Saved(1));
    EXPECT_FALSE(t.Saved(2));
}

// Several rows reach their question through an earlier row's no. Board save 2 and both later
// ending rows start that way, so each earlier no check is also the later row's starting point.
const Question Table[] = {
    {"deal, a customer buys", DealBuyer, "[売る(Y/G)] [売らない(N)]", true, DealAccepted, DealRefused},
    {"deal, a customer sells", DealSeller, "[買う(Y/G)] [買わない(N)]", true, DealAccepted, DealRefused},
    {"robber", Robber, "[金を出す(Y)] [戦う(N/G)]", false, RobberPaid, RobberFought},
    {"royal order", RoyalOrder, "[受ける(Y/G)] [断わる(N)]", true, OrderTaken, OrderRefused},
    {"robber's fight", RobberFight, "[戦う(Y/G)] [逃げる(N)]{grey}", true, Attacked, StillAsked, true},
    {"fight", Monster, "が現れた！ [戦う(Y/G)] [逃げる(N)]", true, Attacked, Fled},
    {"bag dump", BagDump, "本当に捨てますか？ [捨てる(Y)] [やめる(N/G)]", false, BagDumped, BagKept},
    {"warehouse dump", StockDump, "本当に捨てますか？ [捨てる(Y)] [やめる(N/G)]", false, StockDumped, StockKept},
    {"sack dump", SackDump, "本当に捨てますか？ [捨てる(Y)] [やめる(N/G)]", false, SackSpent, SackKept},
    {"sack use", SackUse, "本当に使いますか？ [使う(Y)] [やめる(N/G)]", false, SackSpent, SackKept},
    {"board save, file 1", SaveFileOne, "ファイル１にセーブします。よろしいですか？ [セーブ(Y)] [やめる(N/G)]", false,
     SavedToOne, AskedForFileTwo},
    {"board save, file 2", SaveFileTwo,
     "それでは、ファイル２にセーブします。よろしいですか？ [セーブ(Y)] [やめる(N/G)]", false, SavedToTwo, NotSaved},
    {"quit, board", QuitOnBoard, "終了しますか？ [終了する(Y)] [終了しない(N/G)]", false, Ended, PlaysOn},
    {"quit, shop", QuitInShop, "終了しますか？ [終了する(Y)] [終了しない(N/G)]", false, Ended, PlaysOn},
    {"lake goddess", Goddess, "潤沢の女神：この金の斧ですか？ [それです！(Y)] [違います(N/G)]", false, GoddessHonest,
     GoddessKeepsIt},
    {"park, new game plus", Pirel, "ピレル：一番最初に戻してあげようか？ [強くてニューゲーム(Y)] [止めておく(N/G)]",
     false, PirelYes, PirelNo},
    {"park, endless corridor", Zenlo,
     "ゼンロ：教えてやってもいいけど、死んでも知らないからな [無限回廊へ行く(Y)] [止めておく(N/G)]", false, ZenloYes,
     ZenloNo},
    {"item shop", ItemShop, "[買う(Y)] [買わない(N/G)]", false, Paid, NotPaid},
    {"hotel", Hotel, "[泊まる(Y)] [止めておく(N/G)]", false, Paid, NotPaid},
    {"bank deposit", BankDeposit, "[入金(Y)] [やめる(N/G)]", false, Paid, NotPaid},
    {"bank shares", BankShares, "[買う(Y)] [買わない(N/G)]", false, Paid, NotPaid},
    {"estate agent", EstateAgent, "[買う(Y)] [買わない(N/G)]", false, Paid, NotPaid},
    {"cart office", Cart, "[行く(Y)] [やめる(N/G)]", false, Paid, NotPaid},
    {"fortune teller", Fortune, "[占う(Y)] [止める(N/G)]", false, Paid, NotPaid},
    {"carpenter", Carpenter, "[建てる(Y)] [建てない(N/G)]", false, Paid, NotPaid},
    {"smith", Smith, "[買う(Y)] [買わない(N/G)]", false, Paid, NotPaid},
    {"warp", Warp, "地下30階にワープしますか？ [ワープする(Y)] [止める(N/G)]", false, Warped, StaysAtTheWarp},
    {"priest", Priest, "[回復してもらう(Y/G)] [やめておく(N)]", true, Healed, NotHealed},
    {"road cart", RoadCart, "[乗る(Y)] [乗らない(N/G)]", false, Rides, Walks},
    {"horn cart, two towns", HornCart, "[ハノダ(Y)] [レインウッド(N/G)]", false, RidesToHanoda, RidesToRein},
    {"sack seller", SackSeller, "[買う(Y)] [買わない(N/G)]", false, Bought, SellerRefused},
    {"bag seller", BagSeller, "[買う(Y)] [買わない(N/G)]", false, Bought, SellerRefused},
    {"number game keeper", GameKeeper, "[やる(Y)] [やめておく(N/G)]", false, Bought, SellerRefused},
    {"jewel seller", JewelSeller, "[買う(Y)] [買わない(N/G)]", false, Bought, SellerRefused},
    {"devil", Devil, "[強くなりたい(Y)] [やめておく(N/G)]", false, DevilDealt, DevilRefused},
    {"road buyer", Buyer, "[売る(Y/G)] [売らない(N)]", true, SoldOnTheRoad, NoRoadDeal},
    {"road seller", RoadSeller, "[買う(Y/G)] [買わない(N)]", true, BoughtOnTheRoad, NoRoadDeal},
    {"stairs", StairsDown, "[行く(Y/G)] [行かない(N)]", true, WentDown, StayedOn19},
    {"dungeon exit", WayOut, "[行く(Y/G)] [行かない(N)]", true, WentOut, StayedIn},
    {"ending save, file 1", Ending,
     "これからクリアデータをファイル１にセーブします。よろしいですか？ [セーブ(Y/G)] [やめる(N)]", true, ClearSavedToOne,
     AskedForClearFileTwo},
    {"ending save, file 2", EndingTwo, "それではファイル２にセーブします。よろしいですか？ [セーブ(Y/G)] [やめる(N)]", true,
     ClearSavedToTwo, WarnedOfNoSave},
    {"ending, no save warning", EndingLast,
     "セーブをしないと、クリア後の世界がプレイできません。それでも、よろしいですか？ [ファイル２にセーブする(Y)] "
     "[セーブしない(N/G)]",
     false, ClearSavedToTwo, ClearNotSaved},
};

TEST_P(Questions, AnsweredAsTheMarksSay) {
    const auto& [question, input] = GetParam();
    // The reach step runs under this test's parameters, so its ClickToQuestion and queued draws
    // belong to this case alone.
    question.reach(*this);
    ASSERT_TRUE(g().WaitingAnswer) << "no question open; the bar shows " << Bar();
    const std::string asked = Bar();
    // The bar only has to end with the row's text, so a speaker or message may stand in front of
    // the choices.
    ASSERT_TRUE(asked.ends_with(question.asked)) << asked;
    // The marks say which choice G and Enter take.
    ASSERT_NE(asked.find(question.defaultYes ? "(Y/G)" : "(N/G)"), std::string::npos) << asked;
    Give(input.input);
    const Meaning meaning = MeaningOf(question, input.input);
    switch (meaning) {
        case Meaning::Yes: question.yes(*this); break;
        case Meaning::No: question.no(*this); break;
        case Meaning::Nothing:
            EXPECT_TRUE(g().WaitingAnswer);
            EXPECT_EQ(Bar(), asked) << "the question stays";
            break;
    }
    // Every answer that does something must change the bar. This also holds for results whose own
    // checks do not look at the bar.
    if (meaning != Meaning::Nothing) {
        EXPECT_NE(Bar(), asked) << "the question is answered";
    }
}

// Combine pairs each row with each input. Every test name is built from the question name and the
// input name.
INSTANTIATE_TEST_SUITE_P(EveryQuestion, Questions, ::testing::Combine(::testing::ValuesIn(Table), ::testing::ValuesIn(Inputs)),
                         test::NameBy([](const std::tuple<Question, InputCase>& c) {
                             return test::Name(std::get<0>(c).name, std::get<1>(c).name);
                         }));

}  // namespace
}  // namespace q
