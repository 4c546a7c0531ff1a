// The ending as the player sees it: started on floor 299 of the cave, one
// line a click, the clear record, the save questions and the last click.
#include <string>
#include <utility>
#include <vector>

#include "EndingFixture.h"
#include "core/GoToPlace.h"
#include "core/InitGame.h"
#include "core/StoryInput.h"
#include "core/World.h"
#include "core/frmUnderMes.h"
#include "field/frmField.h"
#include "save/ClearRecord.h"
#include "save/Ending.h"
#include "town/frmEvent.h"

namespace q::test {
namespace {

namespace fs = std::filesystem;


// The three questions come in this order, one after each refusal; the bracketed labels give the
// keys each answer accepts, and in the last one Y saves to file 2 while N and G decline.
constexpr const char* FileOneQuestion =
    "これからクリアデータをファイル１にセーブします。よろしいですか？ [セーブ(Y/G)] [やめる(N)]";
constexpr const char* FileTwoQuestion = "それではファイル２にセーブします。よろしいですか？ [セーブ(Y/G)] [やめる(N)]";
constexpr const char* LastQuestion =
    "セーブをしないと、クリア後の世界がプレイできません。それでも、よろしいですか？ [ファイル２にセーブする(Y)] "
    "[セーブしない(N/G)]";
constexpr const char* NotSavedLine =
    "セーブを行いませんでした。次回「つづき」を選ぶと、最後にセーブしたデータから始まります";

// The file number becomes part of the continue label, so file 2 gives "つづき2".
std::string SavedLine(int file) {
    return "セーブを行いました。次回から「つづき" + std::to_string(file) + "」を選ぶと、クリア後の世界をプレイできます";
}

// Clicks on the answer labels of the bar, told apart from key codes.
constexpr int ClickFirstChoice = -1;
// Answer sends -1 to label 1 and -2 to label 2 of the message bar as a left-button mouse down.
constexpr int ClickSecondChoice = -2;

// This derives from SaveTest, not ClearTest, so each test plays a freshly initialised game instead
// of the lowest play.
class EndingTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        // As the desktop names the folder to the player.
        host.SetFolder(dir_.string(), "~/.local/share/quorvane");
        InitGame(g());
    }

    // The heroine warps to floor 299 of the cave with its boss beaten.
    void ToFloor299() {
        g().FieldName = "Shinen";
        g().BossOK[11] = true;
        g().ResumeCode = {ResumeWarp, 299};
        GoToPlace(g(), "Board", "", "", "");
        // Unloading the event form leaves the field form as the scene, which the next assert
        // checks.
        g().frmEvent.Unload();
        ASSERT_EQ(g().SceneFormName, "frmField");
        ASSERT_EQ(g().RoadPos, 299);
    }

    // One tick of the field's clock there starts the ending.
    void StartEnding() {
        ToFloor299();
        // Advancing by exactly one SpeedInterval gives the field's clock a single tick.
        host.Advance(g().SpeedInterval);
        ASSERT_EQ(g().StoryName, "EndingSpeech");
        ASSERT_EQ(g().StoryNo, EndingFirstStep);
    }

    // Straight to a step on the cave's last floor: the step before it, then a click.
    void AtStep(Long step) {
        // The field stays loaded between calls, so a test can call AtStep twice without warping
        // again.
        if (!g().frmField.loaded()) ToFloor299();
        g().StoryName = "EndingSpeech";
        g().StoryNo = step - 1;
        Click();
        // A click from step 103 lands on 149 rather than 104, which is why 104 is checked against
        // 149.
        ASSERT_EQ(g().StoryNo, step == 104 ? 149 : step);
    }

    void Click() { MessageInput(g(), vbLeftButton, 0, InputFormClick); }
    void Answer(int input) {
        if (input == ClickFirstChoice || input == ClickSecondChoice)
            g().frmUnderMes->LBLMessage[input == ClickFirstChoice ? 1 : 2].MouseDown(vbLeftButton, 0, 0, 0);
        else
            MessageInput(g(), input, 0, InputKey);
    }
    void ClickTo(Long step) {
        // At most 200 clicks, so a story that never reaches the step stops and fails the assert
        // instead of looping forever.
        for (int i = 0; i < 200 && g().StoryNo != step; ++i) Click();
        ASSERT_EQ(g().StoryNo, step);
    }
    std::string Bar() { return SimHost::BarText(*g().frmUnderMes.peek()); }

    // The sprites of the last frame with their x in pixels, in drawing order.
    std::vector<std::pair<int, int>> Figures() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& s : host.LastFrame().image) out.emplace_back(s.sprite, s.x);
        return out;
    }
};

TEST_F(EndingTest, FromTheQueenToTheSaveQuestion) {
    // The ending sets AutoBlocked, checked below, so auto mode does not run past the lines by
    // itself.
    g().AutoNext = true;  // the ending is clicked through in auto mode too
    StartEnding();
    EXPECT_TRUE(g().AnaSpot[29]);
    EXPECT_TRUE(g().AutoBlocked);
    EXPECT_TRUE(g().EventBusy);
    EXPECT_EQ(g().NoClick, NoClickNone);
    EXPECT_EQ(Bar(), "女王：イザベラさん、いいところに来てくださいました…");
    Click();
    EXPECT_EQ(Bar(), "女王：これから第二陣を深淵窟に送ろうとしていたところです");

    ClickTo(100);  // the testers' line leads on to the thanks
    EXPECT_EQ(Bar(), "テストプレイヤー（敬称略・順不同）：ルカネ、ヒュミ、ベルノ");
    Click();
    EXPECT_EQ(g().StoryNo, 101);
    EXPECT_EQ(Bar(), "長い時間、大変お疲れ様でした");

    // The click past step 101 writes the clear file and marks the game cleared before the next
    // line is shown.
    Click();
    EXPECT_TRUE(fs::is_regular_file(File(ClearFileName)));
    EXPECT_TRUE(g().GameCleared);
    Click();
    EXPECT_EQ(Bar(), "セーブフォルダ(~/.local/share/quorvane)にクリアファイル(Clear.txt)を作成しました");
    Click();
    EXPECT_EQ(Bar(), "クリアファイルには、あなたの取った行動やランクが表示されていますので、是非見てくださいね");
    Click();
    EXPECT_EQ(Bar(), FileOneQuestion);
    // While a question waits, StoryNo holds StoryWaitNo and WaitingAnswer is set.
    EXPECT_EQ(g().StoryNo, StoryWaitNo);
    EXPECT_TRUE(g().WaitingAnswer);
    // Clicks do not pass the question by.
    Click();
    Click();
    EXPECT_EQ(g().StoryNo, StoryWaitNo);
    EXPECT_EQ(Bar(), FileOneQuestion);
}

TEST_F(EndingTest, EveryLineInTurnFromTheQueenToTheThanks) {
    const std::vector<std::string> expected{
        "女王：イザベラさん、いいところに来てくださいました…",
        "女王：これから第二陣を深淵窟に送ろうとしていたところです",
        "女王：それで、あなたが持っている封魔のクサビを貰いたいのです",
        "イザベラ：女王様！！",
        "女王：どうしたのですか？",
        "イザベラ：あの………私……",
        "イザベラ：先程、このクサビを持ってジークと対峙してきました",
        "女王：えぇ？！なんですって？",
        "女王：それでは、もしかして……",
        "イザベラ：……はい。倒して参りました！",
        "女王：………………………！！！！！！",
        "女王：あ……あなたは……",
        "女王：このアミュレットの英雄です！！",
        "女王：城をあげて、あなたの為にパーティーを開きましょう！",
        "その宴は夜遅くなっても終わることはなかった",
        "料理が尽き、酒が尽きても人々の笑いが途絶えることもなく、",
        "イザベラは英雄として人々に祭り上げられた……",
        "そして、数日後………",
        "イザベラ：お…お父様……",
        "ブーム：イザベラ！おぉ、我が娘よ。よく無事で……",
        "ブーム：監視役にこの者を付けておったが、気が気じゃなかったぞ！",
        "イザベラ：だって……小さい時からお父様の冒険話を聞かされてたから、",
        "イザベラ：私もしたくなっちゃったんだもん！！",
        "ブーム：うぅむ……。でも、まさか、魔族に挑むとは…",
        "イザベラ：(お父様だって、人のこと言えないくせに……)",
        "ブーム：ふぅ……。お前ももう一人前だ",
        "ブーム：本当は私の店を継いで欲しかったのだが、仕方がない",
        "ブーム：だが、たまには家の方にも顔を見せておくれ……",
        "イザベラ：はい、お父様！！心配かけてごめんなさい",
        "こうして、イザベラは自分の夢を叶えた",
        "『夢追い堂』と名付けられた武具店は、",
        "やがて父親の店を越えるほどの立派な店となるのだが、今は誰も知る由もない……",
        "+++ Quorvane 製作スタッフ +++",
        "シナリオ・構成・グラフィック：ゼンロ",
        "プログラマー：ピレル",
        "テストプレイヤー（敬称略・順不同）：ルカネ、ヒュミ、ベルノ",
        "長い時間、大変お疲れ様でした",
        "頑張ってクリアしてくださったあなたのために、",
        "セーブフォルダ(~/.local/share/quorvane)にクリアファイル(Clear.txt)を作成しました",
        "クリアファイルには、あなたの取った行動やランクが表示されていますので、是非見てくださいね",
        FileOneQuestion,
    };
    StartEnding();
    // A line a click, compared as one text so that a failure shows where
    // the talk went astray.
    std::string shown = Bar() + "\n";
    // Starting at 1 because StartEnding already shows the first line.
    for (size_t i = 1; i < expected.size(); ++i) {
        Click();
        shown += Bar() + "\n";
    }
    std::string want;
    for (const std::string& line : expected) want += line + "\n";
    EXPECT_EQ(shown, want);
    EXPECT_EQ(g().StoryNo, StoryWaitNo);
}

TEST_F(EndingTest, EachRefusalLeadsToTheNextQuestion) {
    AtStep(104);
    Click();
    EXPECT_EQ(Bar(), FileOneQuestion);
    // WorkNum counts refusals: 0 at the file 1 question, then 1 at the file 2 question, and it
    // stays 1 at the last one.
    EXPECT_EQ(g().SavedStoryNo, EndingSavePromptStep);
    EXPECT_EQ(g().WorkNum, 0);
    Answer(vbKeyN);
    EXPECT_EQ(Bar(), FileTwoQuestion);
    EXPECT_EQ(g().WorkNum, 1);
    EXPECT_EQ(g().StoryNo, StoryWaitNo);
    Answer(vbKeyN);
    EXPECT_EQ(Bar(), LastQuestion);
    EXPECT_EQ(g().WorkNum, 1);
    EXPECT_EQ(g().SavedStoryNo, StoryWaitNo);
    EXPECT_EQ(g().WorkName, "セーブをしないと、クリア後の世界がプレイできません。よろしいですか？");
}

// Return and G count as yes for the two file questions, but at the last question they decline
// along with N and the second label.
TEST_F(EndingTest, TheAnswersDecideWhichFileKeepsTheClearedGame) {
    const struct {
        std::vector<int> answers;
        int file;  // 0: none
    } cases[] = {
        {{vbKeyY}, 1},
        {{vbKeyReturn}, 1},
        {{vbKeyG}, 1},
        {{ClickFirstChoice}, 1},
        {{vbKeyN, vbKeyY}, 2},
        {{ClickSecondChoice, vbKeyReturn}, 2},
        {{vbKeyN, vbKeyG}, 2},
        {{vbKeyN, vbKeyN, vbKeyY}, 2},
        {{vbKeyN, vbKeyN, ClickFirstChoice}, 2},
        {{vbKeyN, vbKeyN, vbKeyN}, 0},
        {{vbKeyN, vbKeyN, vbKeyReturn}, 0},
        {{vbKeyN, vbKeyN, vbKeyG}, 0},
        {{vbKeyN, vbKeyN, ClickSecondChoice}, 0},
    };
    for (const auto& c : cases) {
        // Both save files are removed so that the exists checks reflect only this case's answers.
        fs::remove(File(SaveFileName(1)));
        fs::remove(File(SaveFileName(2)));
        AtStep(104);
        Click();
        for (int a : c.answers) Answer(a);
        std::string what;
        for (int a : c.answers) what += std::to_string(a) + " ";
        EXPECT_EQ(g().StoryNo, EndingAfterPromptStep) << what;
        EXPECT_EQ(Bar(), c.file ? SavedLine(c.file) : NotSavedLine) << what;
        EXPECT_EQ(fs::exists(File(SaveFileName(1))), c.file == 1) << what;
        EXPECT_EQ(fs::exists(File(SaveFileName(2))), c.file == 2) << what;
        // After the prompt no answer is left pending.
        EXPECT_EQ(g().AnswerKey, AnswerNone) << what;
    }
}

TEST_F(EndingTest, TheLastLinesAndTheClickAfterThemEndTheProgram) {
    AtStep(104);
    Click();
    Answer(vbKeyY);
    // After the saved line, one click moves to step 200 and the next one to StoryEndNo; only the
    // click after that ends the program and suspends the timers.
    Click();
    EXPECT_EQ(g().StoryNo, 200);
    EXPECT_EQ(Bar(), "それでは最後に");
    Click();
    EXPECT_EQ(Bar(), "+++  Thank you for your playing!!  +++");
    EXPECT_EQ(g().StoryNo, StoryEndNo);
    EXPECT_FALSE(g().Ended());
    Click();
    EXPECT_TRUE(g().Ended());
    EXPECT_TRUE(g().TimersSuspended);
}

TEST_F(EndingTest, TheClearedGameSavedAtThePromptContinuesCleared) {
    // AtStep(102) runs the step that writes the clear record and sets the cleared state, so the
    // save at the prompt holds it.
    AtStep(102);
    AtStep(104);
    Click();
    Answer(vbKeyY);
    ASSERT_EQ(g().SaveFailCount, 1);

    // InitGame clears GameCleared, so the checks after loading can only pass if file 1 stored it.
    InitGame(g());
    ASSERT_FALSE(g().GameCleared);
    ASSERT_TRUE(LoadGame(g(), 1));
    EXPECT_TRUE(g().GameCleared);
    for (int k : {23, 24, 25}) EXPECT_TRUE(g().AllKey[size_t(k)].LKeyList) << k;
    for (int arm = 480; arm <= 484; ++arm) EXPECT_TRUE(g().AllArms[size_t(arm)].LArmsList) << arm;
}

TEST_F(EndingTest, AFailedSaveAsksAgainSoTheClearIsNotLost) {
    // A non-empty directory at file 1's path keeps the save from replacing it.
    fs::create_directories(File(SaveFileName(1)) + "/inside");  // file 1 cannot be replaced
    AtStep(104);
    Click();
    // Searching from the end of the earlier transcript finds only messages produced by this
    // answer.
    const std::string before = transcript.str();
    Answer(vbKeyY);
    EXPECT_EQ(g().SaveFailCount, 99);
    EXPECT_NE(transcript.str().find("セーブ処理に失敗しました。", before.size()), std::string::npos);
    EXPECT_EQ(Bar(), FileOneQuestion);
    EXPECT_EQ(g().StoryNo, StoryWaitNo);
    EXPECT_TRUE(g().WaitingAnswer);
    // Refusing file 1 and then accepting file 2 shows that the repeated question still offers the
    // other file.
    Answer(vbKeyN);
    Answer(vbKeyY);
    EXPECT_EQ(g().SaveFailCount, 1);
    EXPECT_EQ(Bar(), SavedLine(2));
    EXPECT_TRUE(fs::is_regular_file(File(SaveFileName(2))));
}

TEST_F(EndingTest, AClearRecordThatCannotBeWrittenIsToldAndTheEndingGoesOn) {
    fs::create_directory(File(ClearFileName));
    AtStep(102);
    // The failure is recorded in ClearRecordFailed, and the next two lines tell the player instead
    // of stopping the ending.
    EXPECT_TRUE(g().ClearRecordFailed);
    EXPECT_TRUE(g().GameCleared);
    Click();
    EXPECT_EQ(Bar(), "セーブフォルダ(~/.local/share/quorvane)にクリアファイル(Clear.txt)を作成できませんでした");
    Click();
    EXPECT_EQ(Bar(), "クリアの記録は残せませんでしたが、クリアしたデータはこの後セーブできます");
    Click();
    EXPECT_EQ(Bar(), FileOneQuestion);
}

TEST_F(EndingTest, TheRecordCountsTheArmsBeforeTheNoahArmsAreMadeKnown) {
    // A new game lists arms 0 to 2, so with 481 the record must count 4 before arms 480 to 484 are
    // listed.
    g().AllArms[481].LArmsList = true;  // with arms 0 to 2 of a new game
    AtStep(102);
    const auto lines = Texts(FileLines(ReadBytes(File(ClearFileName))));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "武具収集　：4／500"), lines.end());
    EXPECT_FALSE(g().AllArms[480].LArmsList);
    // Two clicks past the record step list arms 480 to 484, which brings the collected count to 8.
    Click();
    Click();
    for (int arm : {0, 1, 2, 480, 481, 482, 483, 484}) EXPECT_TRUE(g().AllArms[size_t(arm)].LArmsList) << arm;
    EXPECT_EQ(CollectedArmsCount(g(), true), 8);
    // Declining every save still leaves the record.
    Click();
    for (int a : {vbKeyN, vbKeyN, vbKeyN}) Answer(a);
    EXPECT_EQ(Bar(), NotSavedLine);
    EXPECT_TRUE(fs::is_regular_file(File(ClearFileName)));
}

TEST_F(EndingTest, AnAnswerLeftFromAnEarlierStoryDoesNotCutTheEndingShort) {
    // The ending must clear this leftover answer; otherwise the first click could jump straight to
    // saving instead of reaching step 11.
    g().AnswerKey = AnswerYes;
    StartEnding();
    EXPECT_EQ(Bar(), "女王：イザベラさん、いいところに来てくださいました…");
    Click();
    EXPECT_EQ(g().StoryNo, 11);
    EXPECT_EQ(Bar(), "女王：これから第二陣を深淵窟に送ろうとしていたところです");
    EXPECT_FALSE(fs::exists(File(SaveFileName(1))));
    EXPECT_FALSE(g().GameCleared);
}

TEST_F(EndingTest, TheFiguresOfEachFrameFollowHerSpriteSetAndHerShop) {
    using F = std::vector<std::pair<int, int>>;
    // Field levels 0 and 1 each have their own heroine sprites, while levels 2 and 7 share one
    // set; SLCarpenOk picks shop sprite 410 over 409.
    const struct {
        Long fieldLevel;
        bool newShop;
        int right, front, shop;
    } cases[] = {
        {0, false, 96, 92, 409},
        {1, true, 103, 99, 410},
        {2, false, 110, 106, 409},
        {7, true, 110, 106, 410},
    };
    for (const auto& c : cases) {
        InitGame(g());
        g().FieldLevel = c.fieldLevel;
        g().CarpenSell[0].SLCarpenOk = c.newShop;
        StartEnding();
        // 900 twips are 60 pixels.
        EXPECT_EQ(Figures(), (F{{c.right, 20}, {82, 60}})) << c.fieldLevel;
        ClickTo(24);
        EXPECT_EQ(Figures(), (F{{393, 60}})) << "the night empties the stage";
        ClickTo(27);
        EXPECT_EQ(Figures(), (F{{c.shop, 60}, {c.right, 20}})) << c.fieldLevel;
        ClickTo(28);
        EXPECT_EQ(Figures(), (F{{c.front, 80}, {143, 20}, {130, 0}, {396, 60}})) << c.fieldLevel;
        ClickTo(39);
        EXPECT_EQ(Figures(), (F{{c.shop, 60}, {c.front, 80}})) << c.fieldLevel;
        // Every sprite in this last frame is drawn at the same y.
        const int top = host.LastFrame().image.at(0).y;
        for (const auto& s : host.LastFrame().image) EXPECT_EQ(s.y, top);
        // Unloading the field lets the next case's StartEnding warp in and load it again after
        // InitGame.
        g().frmField.Unload();
    }
}

}  // namespace
}  // namespace q::test
