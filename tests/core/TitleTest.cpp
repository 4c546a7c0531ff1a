/*
 * Checks what StartProgram brings up on the title: the continue buttons and the focus for the save
 * files present, the state a start leaves, the refusal of a second copy, Esc, the help document,
 * the cycle of the about labels, and UnloadFormsExcept with an unknown name. Each test gets an
 * empty folder of its own, which the constructor hands to the host, so Touch must come before
 * StartProgram for a save file to be seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>
#include <fstream>

#include "CaseName.h"
#include "Fixture.h"
#include "core/Startup.h"
#include "core/StoryInput.h"
#include "core/frmOpen.h"
#include "core/frmUnderMes.h"
#include "save/SaveFormat.h"

namespace q {
namespace {

// Each test keeps the game's files in a folder of its own, where the title looks for the save files.
class TitleTest : public test::GameTest {
protected:
    // The folder's name joins the process id and the test's name, and any folder already at that
    // path is removed before it is created, so no save file is left over.
    TitleTest() {
        // A folder of the process's own: two builds' suites may run at once.
        // A case of a table is named "Test/Case": one folder, not two.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir = std::filesystem::temp_directory_path() / ("quorvane-title-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        host.SetFolder(dir.string());
    }
    ~TitleTest() override { std::filesystem::remove_all(dir); }
    // Only the file's name counts in these tests; its one line is never checked.
    void Touch(const std::string& name) { std::ofstream(dir / name) << "x\n"; }
    // peek() is dereferenced unchecked, so call this only after StartProgram has loaded the title.
    frmOpen& Title() { return *g().frmOpen.peek(); }

    std::filesystem::path dir;
};

// file1 and file2 say which save files exist; shown0 to shown2 are the expected visibility of
// cmdContinue[0] to [2], and focus is the path of the control expected to hold the focus.
struct ContinueCase {
    bool file1, file2;
    bool shown0, shown1, shown2;
    const char* focus;
};

class ContinueButtons : public TitleTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueButtons, ShowWhatTheFolderHolds) {
    const ContinueCase& c = GetParam();
    if (c.file1) Touch(SaveFileName(1));
    if (c.file2) Touch(SaveFileName(2));
    StartProgram(g());
    frmOpen& t = Title();
    EXPECT_TRUE(t.Visible);
    EXPECT_EQ(t.cmdContinue[0].Visible.get(), c.shown0);
    // Every row expects button 0 disabled, even the row with no save file, where it is the one
    // shown.
    EXPECT_FALSE(t.cmdContinue[0].Enabled);
    EXPECT_EQ(t.cmdContinue[1].Visible.get(), c.shown1);
    EXPECT_EQ(t.cmdContinue[2].Visible.get(), c.shown2);
    ASSERT_NE(host.Focused(), nullptr);
    EXPECT_EQ(host.Focused()->path(), c.focus);
}

// With no save file only the disabled button 0 shows and the focus falls to cmdStart; with one
// file only that slot's button shows and takes the focus; with both, the focus goes to slot 1.
INSTANTIATE_TEST_SUITE_P(Title, ContinueButtons,
                         ::testing::Values(ContinueCase{false, false, true, false, false, "frmOpen.cmdStart"},
                                           ContinueCase{true, false, false, true, false, "frmOpen.cmdContinue(1)"},
                                           ContinueCase{false, true, false, false, true, "frmOpen.cmdContinue(2)"},
                                           ContinueCase{true, true, false, true, true, "frmOpen.cmdContinue(1)"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(Flag{c.file1, "File1"}, Flag{c.file2, "File2"}, c.focus); }));

TEST_F(TitleTest, StartUpPlacesTheBarsAndCentresTheTitle) {
    StartProgram(g());
    frmOpen& t = Title();
    EXPECT_EQ(g().StageForm, &t);
    // 1920 × 15 / 2 = 14400 twips is the middle of a 1920-pixel screen at 15 twips a pixel; the
    // tolerance of 1 lets the title's centre fall on a half twip.
    EXPECT_NEAR(t.Left + t.Width / 2.0, 1920 * 15 / 2.0, 1);
    EXPECT_TRUE(g().frmUnderMes.peek()->Visible);
    EXPECT_EQ(g().NowYear, 3050);
    EXPECT_EQ(g().MyGold, 300);
}

TEST_F(TitleTest, NoSceneMenuOpensAtTheTitle) {
    StartProgram(g());
    g().frmUnderMes->LBLMessage[0].MouseDown(vbRightButton, 0, 0, 0);
    g().frmUnderMes->Form_MouseDown(vbRightButton, 0, 0, 0);
    MessageInput(g(), vbKeyApps, 0, InputKey);
    EXPECT_EQ(host.OpenMenu(), nullptr);
    EXPECT_TRUE(Title().Visible);
}

TEST_F(TitleTest, SecondCopyIsRefusedAndEnds) {
    host.SetAnotherCopyRunning(true);
    StartProgram(g());
    EXPECT_NE(transcript.str().find("msgbox \"\": 多重起動起動防止システム作動！\r\nゲームを強制終了します！"),
              std::string::npos)
        << transcript.str();
    EXPECT_TRUE(g().Ended());
    EXPECT_FALSE(g().frmUnderMes.loaded());  // the game was never initialised
}

TEST_F(TitleTest, EscAndExitEndTheProgramWithoutAsking) {
    StartProgram(g());
    // 27 is the Esc key code; finding no "msgbox" in the transcript shows the program ended
    // without a question.
    Title().Form_KeyDown(27, 0);
    EXPECT_TRUE(g().Ended());
    EXPECT_EQ(transcript.str().find("msgbox"), std::string::npos);
}

TEST_F(TitleTest, HelpOpensTheDocument) {
    StartProgram(g());
    Title().cmdHelp.Click();
    EXPECT_EQ(host.Documents(), std::vector<std::string>{"Help.html"});
}

TEST_F(TitleTest, HelpThatCannotBeOpenedNamesItsFile) {
    host.SetNoDocumentViewer(true);
    StartProgram(g());
    Title().cmdHelp.Click();
    EXPECT_TRUE(host.Documents().empty());
    const std::string shown = transcript.str();
    const std::string path = std::filesystem::absolute("Help.html").string();
    EXPECT_NE(shown.find("ヘルプを開けませんでした"), std::string::npos) << shown;
    EXPECT_NE(shown.find(path), std::string::npos) << shown;
}

TEST_F(TitleTest, AboutCycleReturnsToTheTitleAtSize14) {
    StartProgram(g());
    frmOpen& t = Title();
    // Each double click moves to the next of three faces: the version on both labels at 14.25,
    // then the names with Label2 at 11, then the title at 14.
    t.Label1_DblClick();
    EXPECT_EQ(t.Label1.Caption.get(), "  Ver1.00  ");
    EXPECT_EQ(t.Label2.Caption.get(), "  Ver1.00  ");
    EXPECT_DOUBLE_EQ(t.Label1.FontSize.get(), 14.25);
    t.Label1_DblClick();
    EXPECT_EQ(t.Label1.Caption.get(), "Zenlo && Pirel");
    EXPECT_DOUBLE_EQ(t.Label2.FontSize.get(), 11);
    t.Label1_DblClick();
    EXPECT_EQ(t.Label1.Caption.get(), "Quorvane");
    EXPECT_DOUBLE_EQ(t.Label1.FontSize.get(), 14);
}

TEST_F(TitleTest, UnloadFormsExceptAnUnknownNameEndsTheProgram) {
    StartProgram(g());
    UnloadFormsExcept(g(), "frmNowhere");
    EXPECT_TRUE(g().Ended());
}

}  // namespace
}  // namespace q
