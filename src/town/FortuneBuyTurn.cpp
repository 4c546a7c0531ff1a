// The fortune teller of Amulet: for a fee and one water of divination she
// tells where an arm, a monster jewel or a Noah piece not yet had is found.
#include <array>
#include <vector>

#include "core/Format.h"
#include "core/Inventory.h"
#include "shop/ListWindows.h"
#include "town/frmItemShop.h"

namespace q {

namespace {

// The sack item checked before a reading and taken once she agrees.
constexpr Long WaterOfDivination = 28;
// Noah pieces are NoaFlg[0] to NoaFlg[5]; LoadFortune reads NoaFlg[6] separately.
constexpr size_t NoahPieces = 6;

struct Topic {
    Long fee;
    const char* text;
};

// Rows map to topics 0, 1 and 2 in FortuneBuyTurn. The third row is added only when NoaFlg[6] is
// 1.
constexpr std::array<Topic, 3> Topics{{
    {5000, "武具のありかについて"},
    {10000, "玉のありかについて"},
    {50000, "ノア武具のありかについて"},
}};

// Where an arm lies, by its Area, and where a monster is met, by its Place.
constexpr std::array<const char*, 10> ArmPlaces{
    "ハノダ－森間で", "森－エルフ間で", "エルフ－洞窟間で", "洞窟で", "ハノダ－城間で", "城－塔間で", "塔で", "洞窟間で",
    "モンスターが持っているようじゃ", "……。何か特別なことをすると手に入るかもしれんの"};
// Indexed by a monster's Place. Place 8 takes no rarity text after it.
constexpr std::array<const char*, 9> MonsterPlaces{
    "ハノダ－森間で", "森－エルフ間で", "エルフ－洞窟間で", "洞窟で", "ハノダ－城間で",
    "城－塔間で",     "塔で",           "洞窟で",           "特別なモンスターのようじゃ"};
// Indexed by an arm's Rarity and a monster's Rate.
constexpr std::array<const char*, 3> ArmRarities{"普通に見かける武具のようじゃな", "たまに見かける武具のようじゃな",
                                                 "ごく稀に見かける武具のようじゃな"};
constexpr std::array<const char*, 3> MonsterRarities{"普通に見かけるモンスターのようじゃな",
                                                     "たまに見かけるモンスターのようじゃな",
                                                     "ごく稀に見かけるモンスターのようじゃな"};
// Entry n is the hint for Noah piece n and goes with AllKey[n].Name.
constexpr std::array<const char*, NoahPieces> NoahHints{
    "ネクザスの塔が見えるぞよ",     "鉄を叩く音が聞える場所じゃ",     "物を交換すると良いかもな",
    "家に土産を持って帰る者が鍵じゃ", "口の悪い者に沢山貢げば…あるいは", "浮ばれぬ者の声を聞け！"};

// An index outside the array gives an empty string, so a place or rarity out of range adds
// nothing.
template <size_t N>
std::string TextOf(const std::array<const char*, N>& texts, Long i) {
    return i >= 0 && i < Long(N) ? texts[size_t(i)] : "";
}

// What she does not have yet, of the topic.
std::vector<Long> Candidates(const Game& g, Long topic) {
    // Arms are collected by their No. Monsters and Noah pieces are collected by their index.
    // Telling uses each value as an index and adds 1 for the number it shows.
    std::vector<Long> picks;
    if (topic == 0) {
        for (const ArmRecord& a : g.AllArms)
            if (!a.LArmsList) picks.push_back(a.No);
    } else if (topic == 1) {
        for (Long i = 0; i < MonsterCount; ++i)
            if (!g.AllGyoku[size_t(i)].LGyokuList) picks.push_back(i);
    } else {
        for (Long i = 0; i < Long(NoahPieces); ++i)
            if (g.NoaFlg[size_t(i)] == 0) picks.push_back(i);
    }
    return picks;
}

std::string Telling(Game& g, Long topic, Long n) {
    if (topic == 0) {
        const ArmRecord& arm = g.AllArms[size_t(n)];
        g.WorkName = TextOf(ArmPlaces, arm.Area);
        // Areas 8 and 9 already say how the arm is found, so no rarity follows.
        if (arm.Area != 8 && arm.Area != 9) g.WorkName += TextOf(ArmRarities, arm.Rarity);
        return "占いババ：うぅむ…。No." + std::to_string(n + 1) + "の武具は" + g.WorkName;
    }
    if (topic == 1) {
        const MonsterRecord& m = g.AllMonster[size_t(n)];
        g.WorkName = TextOf(MonsterPlaces, m.Place);
        if (m.Place != 8) g.WorkName += TextOf(MonsterRarities, m.Rate);
        return "占いババ：うぅむ…。No." + std::to_string(n + 1) + "の玉は" + g.WorkName;
    }
    return "占いババ：うぅむ…。" + g.AllKey[size_t(n)].Name + "のありかは…。" + NoahHints[size_t(n)];
}

}  // namespace

bool frmItemShop::LoadFortune() {
    Game& g = game;
    Titles("+++ 占いの館 +++");
    HideNumber();
    Button("占う", false, "選択した占いが出来ます");
    Columns({{"金額", 1200}, {"内容", 2500}});
    for (size_t i = 0; i < Topics.size(); ++i) {
        if (i == 2 && g.NoaFlg[6] != 1) continue;  // only while the queen's quest runs
        // The fee is shown with a trailing full-width space. ColumnNumber reads the number back
        // from column 0.
        ListItem& row = lstList.AddItem(PriceText(Topics[i].fee) + "　");
        row.SetSubItem(1, Topics[i].text);
    }
    g.StoryNo = 10;
    g.StoryName = "SpeechTurn";
    Say("占いババ：よぅ来たの………");
    // Once the fortune teller is finished the talk goes straight to its end, and the button stays
    // usable.
    if (g.FortuneFlg == FortuneFinished) {
        g.StoryNo = StoryEndNo;
        g.OfferPending = false;
        cmdBuy.Enabled = true;
        g.NoClick = NoClickNone;
    }
    return true;
}

void frmItemShop::FortuneBuyTurn() {
    // Refused, she greets her again.
    static constexpr DealRules Rules{false, false, true, &frmItemShop::EndPurchase, &frmItemShop::EndPurchase};
    Game& g = game;
    if (!g.OfferPending) {
        const int row = OfferedRow();
        if (row == 0) return EndPurchase();
        g.WorkName = lstList.Item(row).SubItem(1);
        g.WorkNum3 = ColumnNumber(row, 0);  // the fee as shown, before its trailing space
        Say("占いババ：" + g.WorkName + "聞きたいのか？それなら、" + FormatThousands(g.WorkNum3) + "カリム頂くぞよ");
        OpenOffer(false);
        return;
    }
    if (g.StoryNo == 1) {
        const char* refusal = nullptr;
        // The same SackCheck call is made again with its last flag true after she accepts.
        if (!SackCheck(g, WaterOfDivination, 1, false, false)) refusal = "イザベラ：潤沢の水がないわ。諦めましょう";
        else if (g.MyGold < g.WorkNum3) refusal = "イザベラ：カリムが足りないわ。諦めましょう";
        if (refusal) return CallOff(refusal, Rules);
        AskChoices("占う", "止める");
        return;
    }
    if (!Accepted(Rules)) return;
    g.MyGold -= g.WorkNum3;
    SackCheck(g, WaterOfDivination, 1, false, true);
    RefreshListWindow(g);
    EnableDeal(true, false);
    g.OfferPending = false;
    // Any ListIndex other than 0 or 1 counts as the Noah topic.
    const Long topic = g.ListIndex == 0 ? 0 : g.ListIndex == 1 ? 1 : 2;
    const std::vector<Long> picks = Candidates(g, topic);
    // When she already has everything of the topic, the fee and the water are still taken above.
    if (picks.empty()) {
        // The fee and the water are not given back.
        Say("占いババ：なんと既に揃っておるではないか！年寄りをからかいおって！カリムは返さぬぞ");
    } else {
        // Chance gets the candidate count, and its result indexes picks. For example, 3 arms still
        // missing means Chance(3).
        const Long n = picks[size_t(g.Chance(Long(picks.size())))];
        Say(Telling(g, topic, n));
    }
    EndPurchase();
}

}  // namespace q
