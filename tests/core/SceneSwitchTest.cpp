// The scene switch by place key, and the gauges drawn on every frame.
#include <gtest/gtest.h>

#include <memory>

#include "CaseName.h"
#include "RulesFixture.h"
#include "core/GoToPlace.h"
#include "stage/mod_RGN_UserFunction.h"

namespace q {
namespace {

class SceneSwitchTest : public test::RulesTest {
protected:
    SceneSwitchTest() {
        host.SetTwipsPerPixel(15);
        stage = std::make_unique<GameForm>(g(), "frmStage");
        stage->Show();
        g().StageForm = stage.get();
        g().EventField = "Before";
        g().FieldName = "Hanoda";
        g().LeftTown = "L0";
        g().RightTown = "R0";
    }
    std::unique_ptr<GameForm> stage;
};

struct PlaceCase {
    const char* place;
    const char* shown;
    const char* eventField;  // as the call leaves it, before any scene's load
    bool busy;
    bool field;  // the road's towns and area are taken
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << "'" << c.place << "'"; }

class PlaceKeys : public SceneSwitchTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceKeys, ShowTheirSceneAndSetThePlace) {
    const PlaceCase& c = GetParam();
    g().EventBusy = !c.busy;
    GoToPlace(g(), c.place, "Elwind", "Mugen", "ElfMugen");
    EXPECT_EQ(calls, std::vector<std::string>{c.shown});
    EXPECT_EQ(g().EventField, c.eventField);
    EXPECT_EQ(g().EventBusy, c.busy);
    EXPECT_FALSE(stage->loaded()) << "the scene in front goes away";
    EXPECT_EQ(g().LeftTown, c.field ? "Elwind" : "L0");
    EXPECT_EQ(g().RightTown, c.field ? "Mugen" : "R0");
    EXPECT_EQ(g().FieldName, c.field ? "ElfMugen" : "Hanoda");
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlaceKeys,
    ::testing::Values(PlaceCase{"Shop", "frmShop.Show", "Shop", false, false},
                      PlaceCase{"Board", "frmEvent.Show", "Board", false, false},
                      PlaceCase{"Item", "frmEvent.Show", "Item", true, false},
                      PlaceCase{"Kaihatsu", "frmEvent.Show", "Kaihatsu", true, false},
                      PlaceCase{"Warp", "frmEvent.Show", "Warp", true, false},
                      PlaceCase{"Anywhere", "frmEvent.Show", "Anywhere", true, false},
                      PlaceCase{"In", "frmField.Show", "Before", false, true},
                      PlaceCase{"", "frmField.Show", "Before", false, true}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return c.place[0] ? Name(c.place) : std::string("Road"); }));

// The scene in front stays loaded while it is itself loading the next one:
// the dungeon switch under way, and the board carrying her home or into
// the endless corridor.
struct KeepCase {
    const char* scene;
    Long code;
    bool kept;
};
void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.scene << " " << c.code; }

class SceneKept : public SceneSwitchTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(SceneKept, OnlyWhileItLoadsTheNextScene) {
    const KeepCase& c = GetParam();
    g().SceneFormName = c.scene;
    g().ResumeCode[0] = c.code;
    GoToPlace(g(), "Board", "", "", "");
    EXPECT_EQ(stage->loaded(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SceneKept,
    ::testing::Values(KeepCase{"frmShop", 0, false}, KeepCase{"frmEvent", 0, false}, KeepCase{"frmEvent", 1, false},
                      KeepCase{"frmEvent", 2, true}, KeepCase{"frmEvent", 3, false}, KeepCase{"frmEvent", 4, true},
                      KeepCase{"frmEvent", 10, true}, KeepCase{"frmShop", 10, true}, KeepCase{"frmField", 10, true},
                      KeepCase{"frmShop", 2, false}, KeepCase{"frmField", 4, false}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.scene, "Code", c.code); }));

// The three gems, HP, fullness and water in this order, 10 pixels apart on
// the line 15 pixels above the figures: blue from 70 %, yellow from 30 %,
// red below.
struct GemCase {
    Long hp, body, water;  // each of 35
    int gems[3];
};

class GaugeGems : public SceneSwitchTest, public ::testing::WithParamInterface<GemCase> {};

TEST_P(GaugeGems, EachGaugeInItsPlace) {
    const GemCase& c = GetParam();
    g().NewGame = false;
    g().SpriteTop = 15000;
    g().MyMaxHp = g().MyMaxBody = g().MyMaxWater = 35;
    g().MyNowHp = c.hp;
    g().MyNowBody = c.body;
    g().MyNowWater = c.water;
    RGN_InitForm(g(), *stage);
    DrawGauges(g());
    RGN_Apply(g(), *stage);
    const auto& image = host.LastFrame().image;
    ASSERT_EQ(image.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(image[size_t(i)].sprite, c.gems[i]) << "gauge " << i;
        EXPECT_EQ(image[size_t(i)].x, 10 * i) << "gauge " << i;
        EXPECT_EQ(image[size_t(i)].y, 1000 - 15) << "gauge " << i;
    }
}

// Of 35: 24.5 is the blue line and 10.5 the yellow one.
INSTANTIATE_TEST_SUITE_P(Gauges, GaugeGems,
                         ::testing::Values(GemCase{25, 24, 10, {188, 190, 189}}, GemCase{10, 25, 11, {189, 188, 190}},
                                           GemCase{11, 10, 25, {190, 189, 188}}, GemCase{24, 11, 35, {190, 190, 188}}),
                         q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Hp", c.hp, "Body", c.body, "Water", c.water); }));

}  // namespace
}  // namespace q
