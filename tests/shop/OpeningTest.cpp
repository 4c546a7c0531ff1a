#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "DealFixture.h"

namespace q {
namespace {

using test::ShopTest;

// The landlord's talk, line by line from his first to the idle line she is
// left with, for a rented house and for one the carpenter has built already.
struct OpeningCase {
    const char* what;
    bool bought;
    Long house, landlord;
    std::vector<std::string> lines;
};

class OpeningTalk : public ShopTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTalk, EveryLineInTurnToTheClosedShop) {
    const OpeningCase& c = GetParam();
    g().CarpenSell[0].SLCarpenOk = c.bought;
    g().NewGame = true;
    GoToPlace(g(), "Shop", "", "", "");
    EXPECT_EQ(g().PlaceSprite, c.house);
    EXPECT_EQ(g().StoryName, "Opening");
    shop().Timer1_Timer();  // the first tick walks them in
    EXPECT_EQ(g().VisitorSprite, c.landlord);

    // A line a click, compared as one text so that a failure shows where
    // the talk went astray.
    std::string shown = Bar() + "\n";
    for (size_t clicks = 0; g().NewGame && clicks < c.lines.size() + 5; ++clicks) {
        Click();
        shown += Bar() + "\n";
    }
    std::string expected;
    for (const std::string& line : c.lines) expected += line + "\n";
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(g().NewGame);
    EXPECT_TRUE(g().StoryName.empty());
    EXPECT_EQ(g().PlaceSprite, 395);
}

std::vector<std::string> Talk(bool bought) {
    std::vector<std::string> lines{"大家：今空いてるのはこの家だけだ"};
    lines.push_back(bought ? "イザベラ：なかなかいい家ね" : "イザベラ：ちょっとボロいけど、まぁまぁね");
    lines.insert(lines.end(), {
        "大家：ホントに店を開くのかね？",
        "イザベラ：えぇ。自立したいの",
        "大家：あんたみたいな美人な娘なら、強い男見つけりゃ危ない仕事をしなくてもいいだろうに……",
        "イザベラ：親に似て腕っ節だけはあるから大丈夫。それに武具屋をするのは夢だから",
    });
    if (bought) {
        lines.push_back("大家：まぁ止めはしないがね。家は購入してもらったから、家賃はないぞ");
    } else {
        lines.insert(lines.end(), {
            "大家：まぁ止めはしないがね。家賃は一ヶ月5,000カリム。月末の支払いだ",
            "大家：銀行口座から自動的に引き落とされるから、用意しといてくれ",
            "イザベラ：えぇ。わかったわ",
        });
    }
    lines.insert(lines.end(), {
        "大家：とりあえず、店に名前でもつけたらどうだ？",
        "イザベラ：そうね。う～ん……",
        "イザベラ：『夢追い堂』なんて、どうかしら？",
        "イザベラ：夢を追い続ける、全ての人たちのために",
    });
    lines.push_back(bought ? "大家：ほぉ、あんたらしい変わった名前だ。頑張って良い店にしてくれ。町への届け出はワシが後で出しておくよ"
                           : "大家：ほぉ、あんたらしい変わった名前だ。頑張って、でかい店にしてくれ。町への届け出はワシが後で出しておくよ");
    lines.insert(lines.end(), {
        "イザベラ：えぇ、ありがとう。お客が絶えないような良い店にして見せるわ！",
        "大家：たまにはオレの所にも顔を出してくれよ",
        "商家の一人娘である[イザベラ]は、親の力を借りず自活することを夢見ていた",
        "そこで、二十歳になったのをキッカケに親の元を離れ、遠いハノダで店を興すことにしたのだった",
        "イザベラ：さて、何をしようかしら",
    });
    return lines;
}

INSTANTIATE_TEST_SUITE_P(Shop, OpeningTalk,
                         ::testing::Values(OpeningCase{"a rented house", false, 409, 86, Talk(false)},
                                           OpeningCase{"a house already bought", true, 410, 87, Talk(true)}),
                         test::NameBy(&OpeningCase::what));

}  // namespace
}  // namespace q
