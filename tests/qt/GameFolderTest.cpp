/*
 * Checks how the game picks and prepares its folders: the data folder from HOME and XDG_DATA_HOME,
 * the home folder written as a tilde, making the folder on disk, finding a file across several
 * folders, the folders tried for the instance lock, and failure reasons kept in English under a
 * Japanese locale. Each test sets the environment through EnvironmentVariable, which puts every
 * variable back when the test's scope ends. Tests on disk share GameFolderOnDisk, whose scratch
 * folder gives each test a root of its own. Parameterised suites name each case by its `what`
 * field.
 */
#include "qt/GameFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "EnvironmentVariable.h"
#include "ScratchFolder.h"

namespace q {
namespace {

namespace fs = std::filesystem;

// One row for GameFolder: the XDG_DATA_HOME to set and the folder expected while HOME is
// /home/player.
struct FolderCase {
    const char* what;
    const char* xdgDataHome;  // null: unset
    const char* expected;
};

using test::EnvironmentVariable;

class GameFolderChoice : public ::testing::TestWithParam<FolderCase> {};

// HOME is fixed, so every fallback in the table below is the same absolute path under
// /home/player.
TEST_P(GameFolderChoice, FollowsTheBaseDirectoryRules) {
    const EnvironmentVariable home("HOME", "/home/player");
    const EnvironmentVariable data("XDG_DATA_HOME", GetParam().xdgDataHome);
    EXPECT_EQ(GameFolder(), fs::path(GetParam().expected));
}

// Only an absolute XDG_DATA_HOME is taken: "data" and "./share" are relative, so they fall back
// like unset or empty, while "/srv/games/" gives /srv/games/quorvane.
INSTANTIATE_TEST_SUITE_P(
    Folders, GameFolderChoice,
    ::testing::Values(FolderCase{"unset", nullptr, "/home/player/.local/share/quorvane"},
                      FolderCase{"empty", "", "/home/player/.local/share/quorvane"},
                      FolderCase{"relative", "data", "/home/player/.local/share/quorvane"},
                      FolderCase{"relative from here", "./share", "/home/player/.local/share/quorvane"},
                      FolderCase{"absolute", "/srv/games", "/srv/games/quorvane"},
                      FolderCase{"absolute with a slash", "/srv/games/", "/srv/games/quorvane"}),
    test::NameBy(&FolderCase::what));

struct TildeCase {
    const char* what;
    const char* folder;
    const char* home;  // HOME as it stands; null: unset
    const char* shown;
};

class HomeAsTildeChoice : public ::testing::TestWithParam<TildeCase> {};

TEST_P(HomeAsTildeChoice, WritesTheHomeFolderAsATilde) {
    const TildeCase& c = GetParam();
    // A null home is passed as "", so "home unset" and "home empty" expect the same result.
    EXPECT_EQ(HomeAsTilde(c.folder, c.home ? c.home : ""), c.shown);
}

// The match is by whole folder names, not by text: /home/alice is outside /home/al and stays as it
// is, and a home of "/" turns /.local/share/quorvane into ~/.local/share/quorvane.
INSTANTIATE_TEST_SUITE_P(
    Folders, HomeAsTildeChoice,
    ::testing::Values(
        TildeCase{"in home", "/home/al/.local/share/quorvane", "/home/al", "~/.local/share/quorvane"},
        TildeCase{"home with a slash", "/home/al/.local/share/quorvane", "/home/al/", "~/.local/share/quorvane"},
        TildeCase{"home itself", "/home/al", "/home/al", "~"},
        TildeCase{"outside home", "/srv/games/quorvane", "/home/al", "/srv/games/quorvane"},
        TildeCase{"a longer name than home", "/home/alice/.local/share/quorvane", "/home/al",
                  "/home/alice/.local/share/quorvane"},
        TildeCase{"home empty", "/home/al/.local/share/quorvane", "", "/home/al/.local/share/quorvane"},
        TildeCase{"home unset", "/home/al/.local/share/quorvane", nullptr, "/home/al/.local/share/quorvane"},
        TildeCase{"home relative", "al/.local/share/quorvane", "al", "al/.local/share/quorvane"},
        TildeCase{"home the root", "/.local/share/quorvane", "/", "~/.local/share/quorvane"}),
    test::NameBy(&TildeCase::what));

class GameFolderOnDisk : public ::testing::Test {
protected:
    // The parents are made first, so a file can be placed at any depth; the "x" leaves a regular
    // file that is not empty.
    static void Touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
    // root_ refers into scratch_, so scratch_ must be declared first and is therefore built first.
    const test::ScratchFolder scratch_{"quorvane-folder"};
    const fs::path& root_ = scratch_.path();
};

// Both "data" and "quorvane" are missing here, so the call has to make the parent as well.
TEST_F(GameFolderOnDisk, IsMadeWhenMissingAndTheCurrentFolderStays) {
    const fs::path start = fs::current_path();
    const fs::path folder = root_ / "data" / "quorvane";
    std::string error;
    ASSERT_TRUE(MakeGameFolder(folder, error)) << error;
    EXPECT_TRUE(fs::is_directory(folder));
    // A second start finds it there.
    EXPECT_TRUE(MakeGameFolder(folder, error)) << error;
    // MakeGameFolder must not leave the process in another working directory.
    EXPECT_EQ(fs::current_path(), start);
}

// Two kinds of blocking file: "data" stands where a parent folder should be, and "save/quorvane"
// stands where the game folder itself should be.
TEST_F(GameFolderOnDisk, AFileInTheWayIsReported) {
    Touch(root_ / "data");
    Touch(root_ / "save" / "quorvane");
    for (const fs::path& folder : {root_ / "data" / "quorvane", root_ / "save" / "quorvane"}) {
        std::string error;
        EXPECT_FALSE(MakeGameFolder(folder, error)) << folder;
        EXPECT_FALSE(error.empty()) << folder;
    }
    // A failed call leaves the blocking file where it was.
    EXPECT_TRUE(fs::is_regular_file(root_ / "save" / "quorvane"));
}

// Order decides: "bin" holds only a folder named Help.html and is passed over, so the second
// folder wins over the third. The expected path has no "..", so the found path must come back
// without it.
TEST_F(GameFolderOnDisk, AFileIsTakenFromTheFirstFolderThatHoldsIt) {
    Touch(root_ / "share" / "quorvane" / "Help.html");
    Touch(root_ / "data" / "quorvane" / "Help.html");
    fs::create_directories(root_ / "bin" / "Help.html");  // a folder of that name is no file
    const std::vector<fs::path> folders{root_ / "bin", root_ / "bin" / ".." / "share" / "quorvane",
                                        root_ / "data" / "quorvane"};
    EXPECT_EQ(FindFileIn(folders, "Help.html"), root_ / "share" / "quorvane" / "Help.html");
    // When no folder holds the file, the result is an empty path.
    EXPECT_EQ(FindFileIn({root_ / "bin", root_ / "missing"}, "Help.html"), fs::path());
}

// The lock's folders for a TMPDIR and an XDG_RUNTIME_DIR, where "@" stands
// for a folder of the test's own that holds the folders "tmp" and "run" and
// the plain file "file", and the game's folder is "@/data/quorvane". Whether
// a folder takes the lock is the lock's to find (InstanceLockTest).
struct LockCase {
    const char* what;
    const char* tmpdir;   // null: unset
    const char* runtime;  // null: unset
    // The folders expected, in order, written with the "@" convention.
    std::vector<const char*> expected;
};

class LockFoldersChoice : public GameFolderOnDisk, public ::testing::WithParamInterface<LockCase> {
protected:
    // Every path a case gives, "/tmp" included, goes through this before use.
    fs::path At(const char* path) const { return scratch_.At(path); }
};

TEST_P(LockFoldersChoice, AreAbsoluteFoldersTheGameFolderLast) {
    fs::create_directories(root_ / "tmp");
    fs::create_directories(root_ / "run");
    Touch(root_ / "file");
    const LockCase& c = GetParam();
    // The temporary path from At lives until the constructor returns, and setenv copies the value
    // inside it.
    const EnvironmentVariable tmpdir("TMPDIR", c.tmpdir ? At(c.tmpdir).c_str() : nullptr);
    const EnvironmentVariable runtime("XDG_RUNTIME_DIR", c.runtime ? At(c.runtime).c_str() : nullptr);
    // Started in the folder that holds "tmp".
    const fs::path start = fs::current_path();
    // Working from root_ makes "tmp" and "." name folders that exist, so the cases show that being
    // relative alone decides whether a folder is left out.
    fs::current_path(root_);
    std::vector<fs::path> expected;
    for (const char* e : c.expected) expected.push_back(At(e));
    EXPECT_EQ(LockFolders(root_ / "data" / "quorvane"), expected);
    // Puts back the working folder the other tests expect.
    fs::current_path(start);
}

// "." and "tmp" name folders that exist where the program was started:
// relative, they are never taken.
INSTANTIATE_TEST_SUITE_P(
    Folders, LockFoldersChoice,
    ::testing::Values(
        LockCase{"the temporary folder", "@/tmp", "@/run", {"@/tmp", "@/run", "@/data/quorvane"}},
        LockCase{"the temporary folder unset", nullptr, "@/run", {"/tmp", "@/run", "@/data/quorvane"}},
        LockCase{"the temporary folder empty", "", "@/run", {"/tmp", "@/run", "@/data/quorvane"}},
        LockCase{"the temporary folder missing", "@/gone", "@/run", {"@/gone", "@/run", "@/data/quorvane"}},
        LockCase{"the temporary folder with a slash", "@/tmp/", "@/run", {"@/tmp", "@/run", "@/data/quorvane"}},
        LockCase{"the temporary folder relative", "tmp", "@/run", {"@/run", "@/data/quorvane"}},
        LockCase{"the temporary folder the current one", ".", "@/run", {"@/run", "@/data/quorvane"}},
        LockCase{"the runtime folder unset", "@/tmp", nullptr, {"@/tmp", "@/data/quorvane"}},
        LockCase{"the runtime folder empty", "@/tmp", "", {"@/tmp", "@/data/quorvane"}},
        LockCase{"the runtime folder relative", "@/tmp", "run", {"@/tmp", "@/data/quorvane"}},
        LockCase{"both the same folder", "@/run", "@/run/", {"@/run", "@/data/quorvane"}}),
    test::NameBy(&LockCase::what));

// The reasons the start-up windows give are read on desktops without a font
// for the locale's language: a Japanese locale still gives the C library's
// English words. The locale is made for the test (localedef), where the
// machine has its sources and the C library's Japanese messages.
class JapaneseLocale : public GameFolderOnDisk {
protected:
    // Builds ja_JP.UTF-8 in the scratch folder and points LOCPATH at it, so the test needs no
    // system-wide locale. It skips when the locale cannot be built or selected.
    void SetUp() override {
        const fs::path locales = root_ / "locales";
        fs::create_directories(locales);
        const std::string make = "localedef -i ja_JP -f UTF-8 '" + (locales / "ja_JP.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) GTEST_SKIP() << "localedef could not make ja_JP.UTF-8 (package locales)";
        locpath_.emplace("LOCPATH", locales.c_str());
        // The locale is saved before it is switched; if SetUp skips before this point, was_ stays
        // empty and TearDown leaves the locale alone.
        was_ = ::setlocale(LC_ALL, nullptr);
        if (!::setlocale(LC_ALL, "ja_JP.UTF-8")) GTEST_SKIP() << "ja_JP.UTF-8 made, but not taken";
        // If strerror still gives English here, the Japanese messages are missing, and an English
        // result from the test would prove nothing.
        if (std::string(std::strerror(ENOTDIR)) == "Not a directory")
            GTEST_SKIP() << "the C library's Japanese messages are not installed (package libc-l10n)";
    }
    void TearDown() override {
        if (!was_.empty()) ::setlocale(LC_ALL, was_.c_str());
        // LOCPATH is restored only after the old locale is back.
        locpath_.reset();
    }
    std::optional<EnvironmentVariable> locpath_;
    std::string was_;
};

// Under the Japanese locale, both the error text from MakeGameFolder and ReasonInEnglish for
// ENOENT and EACCES must give the C library's English wording.
TEST_F(JapaneseLocale, TheFolderReasonIsInEnglish) {
    Touch(root_ / "data");
    std::string error;
    EXPECT_FALSE(MakeGameFolder(root_ / "data" / "quorvane", error));
    EXPECT_EQ(error, "Not a directory");
    EXPECT_EQ(ReasonInEnglish(ENOENT), "No such file or directory");
    EXPECT_EQ(ReasonInEnglish(EACCES), "Permission denied");
}

}  // namespace
}  // namespace q
