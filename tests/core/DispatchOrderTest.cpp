// Which handler a counted click reaches for every story key while the lake
// or castle talk runs and while the number game runs: the rows that test
// more than the story's name, and their places among the others.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "Fixture.h"
#include "core/InitGame.h"
#include "core/StoryInput.h"

namespace q {
namespace {

struct OrderCase {
    const char* story;
    const char* own;      // its handler on a quiet board
    const char* atLake;   // while the lake's talk runs (EventField "Umi")
    const char* inGame;   // while the number game runs (EventName "GameStart")
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.story; }

class DispatchOrder : public test::GameTest, public ::testing::WithParamInterface<OrderCase> {
protected:
    DispatchOrder() { PlaceMessageBars(g()); }
    // The handler one counted click reaches.
    std::string Reached(const char* eventField, const char* eventName) {
        const OrderCase& c = GetParam();
        for (const char* h : {c.own, "frmEvent.BoardEvent", "frmUnderMes3.GameMessage"})
            g().SetHandler(h, [this, name = std::string(h)](Long) { Record(name); });
        calls.clear();
        g().StoryName = c.story;
        g().StoryNo = 3;
        g().EventField = eventField;
        g().EventName = eventName;
        AdvanceStory(g(), vbLeftButton);
        return calls.size() == 1 ? calls[0] : "(" + std::to_string(calls.size()) + " calls)";
    }
};

TEST_P(DispatchOrder, FirstMatchingRowWins) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(Reached("Board", ""), c.own);
    EXPECT_EQ(Reached("Umi", ""), c.atLake);
    EXPECT_EQ(Reached("Siro", ""), c.atLake) << "the castle's talk as the lake's";
    EXPECT_EQ(Reached("Board", "GameStart"), c.inGame);
}

constexpr const char* Lake = "frmEvent.BoardEvent";
constexpr const char* Game = "frmUnderMes3.GameMessage";

// The quit question and the list windows' confirmations are asked over any
// running story and take their answer before every scene's row.
INSTANTIATE_TEST_SUITE_P(
    Story, DispatchOrder,
    ::testing::Values(OrderCase{"Opening", "frmShop.OpeningGo", "frmShop.OpeningGo", "frmShop.OpeningGo"},
                      OrderCase{"ShopClose", "frmShop.ShopClose", "frmShop.ShopClose", "frmShop.ShopClose"},
                      OrderCase{"ShopBuySell", "frmShop.BuyANDSell", "frmShop.BuyANDSell", "frmShop.BuyANDSell"},
                      OrderCase{"ShopEvent", "frmShop.EventStart", "frmShop.EventStart", "frmShop.EventStart"},
                      OrderCase{"BoardEvent", "EnterFacility", Lake, "EnterFacility"},
                      OrderCase{"BuyItem", "frmItemShop.cmdBuy_Click", Lake, "frmItemShop.cmdBuy_Click"},
                      OrderCase{"BagDump", "frmBag.cmdDump_Click", "frmBag.cmdDump_Click", "frmBag.cmdDump_Click"},
                      OrderCase{"StockDump", "frmStockArms.cmdDump_Click", "frmStockArms.cmdDump_Click",
                                "frmStockArms.cmdDump_Click"},
                      OrderCase{"SackDump", "frmSack.cmdDump_Click", "frmSack.cmdDump_Click", "frmSack.cmdDump_Click"},
                      OrderCase{"SackUse", "frmSack.cmdUse_Click", "frmSack.cmdUse_Click", "frmSack.cmdUse_Click"},
                      OrderCase{"SpeechTurn", "frmItemShop.SpeechTurn", Lake, "frmItemShop.SpeechTurn"},
                      OrderCase{"ManSpeech", "frmField.ManTurn", Lake, "frmField.ManTurn"},
                      OrderCase{"BossTurn", "frmField.BossTurn", Lake, "frmField.BossTurn"},
                      OrderCase{"NextFloor", "frmField.NextFloorTurn", Lake, "frmField.NextFloorTurn"},
                      OrderCase{"Assist", "frmField.AssistTurn", Lake, "frmField.AssistTurn"},
                      OrderCase{"VBEnd", "QuitStory", "QuitStory", "QuitStory"},
                      OrderCase{"ItemGet", "frmField.ItemTurn", Lake, Game},
                      OrderCase{"HeroTurn", "BattleDispatch", Lake, Game},
                      OrderCase{"Fighting", "BattleDispatch", Lake, Game},
                      OrderCase{"MonsterTurn", "BattleDispatch", Lake, Game},
                      OrderCase{"BattleEnd", "BattleDispatch", Lake, Game},
                      OrderCase{"ConditionTurn", "BattleDispatch", Lake, Game},
                      OrderCase{"ItemTurn", "BattleDispatch", Lake, Game},
                      OrderCase{"EndingSpeech", "frmField.EndingTurn", Lake, Game},
                      OrderCase{"GameOver", "GameOverStory", Lake, Game}),
    q::test::NameBy(&OrderCase::story));

}  // namespace
}  // namespace q
