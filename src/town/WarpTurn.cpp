// The warp point at the foot of the tower and at the mouth of the cave:
// every tenth floor already reached, and straight there on the next load.
#include "core/Format.h"
#include "core/Message.h"
#include "town/frmEvent.h"
#include "town/frmItemShop.h"

namespace q {

bool frmItemShop::LoadWarp() {
    Game& g = game;
    Titles("+++ ワープ +++");
    HideNumber();
    Button("ワープ", true, "選択した階へワープできます");
    Columns({{"階数", 3500}});
    // The tower counts its floors up, the cave down.
    const bool cave = g.FieldName == "Shinen";
    Long floor = 10;
    auto addFloors = [&](const auto& marks, const std::string& prefix) {
        for (bool reached : marks) {
            if (!reached) continue;
            ListItem& row = lstList.AddItem(prefix + std::to_string(floor) + "階");
            row.Tag = std::to_string(floor);
            floor += 10;
        }
    };
    if (cave) addFloors(g.AnaSpot, "地下");
    else addFloors(g.TouSpot, "");
    Greeting(false, "");
    return true;
}

void frmItemShop::WarpTurn() {
    // Refused: the next click on the bar must not ask again.
    static constexpr DealRules Rules{false, false, false, &frmItemShop::EndKeeperTurn, &frmItemShop::LeaveTurn};
    Game& g = game;
    if (!g.OfferPending) {
        const int row = OfferedRow();
        if (row == 0) return LeaveTurn();
        g.WorkName = lstList.Item(row).Text;
        EnableDeal(false, false);
        g.WaitingAnswer = true;
        g.OfferPending = true;
        g.StoryNo = StoryWaitNo;
        g.AnswerKey = AnswerNone;
        g.MessageText = g.WorkName + "にワープしますか？";
        ShowMessage(g, g.MessageText, "ワープする", "止める", false);
        return;
    }
    if (!Accepted(Rules)) return;
    EnableDeal(true, false);
    g.OfferPending = false;
    g.ResumeCode[0] = ResumeWarp;
    g.ResumeCode[1] = g.WorkNum >= 1 && g.WorkNum <= lstList.Count() ? Long(LeadingNumber(lstList.Item(int(g.WorkNum)).Tag)) : 0;
    g.NoClick = NoClickNone;
    g.Call("frmMenu.mOut_Click");
    // The switch into the dungeon left the board loaded under the field.
    g.frmEvent.Unload();
    g.AutoBlocked = false;
}

}  // namespace q
