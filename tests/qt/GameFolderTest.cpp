#include "qt/GameFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "CaseName.h"

namespace q {
namespace {

namespace fs = std::filesystem;

struct FolderCase {
    const char* what;
    const char* xdgDataHome;  // null: unset
    const char* expected;
};

// Sets an environment variable (or unsets it, for null) for the length of a
// test, and puts back what it was.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* was = std::getenv(name)) was_ = was;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (was_) ::setenv(name_, was_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> was_;
};

class GameFolderChoice : public ::testing::TestWithParam<FolderCase> {};

TEST_P(GameFolderChoice, FollowsTheBaseDirectoryRules) {
    const EnvironmentVariable home("HOME", "/home/player");
    const EnvironmentVariable data("XDG_DATA_HOME", GetParam().xdgDataHome);
    EXPECT_EQ(GameFolder(), fs::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, GameFolderChoice,
    ::testing::Values(FolderCase{"unset", nullptr, "/home/player/.local/share/quorvane"},
                      FolderCase{"empty", "", "/home/player/.local/share/quorvane"},
                      FolderCase{"relative", "data", "/home/player/.local/share/quorvane"},
                      FolderCase{"relative from here", "./share", "/home/player/.local/share/quorvane"},
                      FolderCase{"absolute", "/srv/games", "/srv/games/quorvane"},
                      FolderCase{"absolute with a slash", "/srv/games/", "/srv/games/quorvane"}),
    test::NameBy(&FolderCase::what));

class GameFolderOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("quorvane-folder-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    static void Touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
    fs::path root_;
};

TEST_F(GameFolderOnDisk, IsMadeWhenMissingAndTheCurrentFolderStays) {
    const fs::path start = fs::current_path();
    const fs::path folder = root_ / "data" / "quorvane";
    std::string error;
    ASSERT_TRUE(MakeGameFolder(folder, error)) << error;
    EXPECT_TRUE(fs::is_directory(folder));
    // A second start finds it there.
    EXPECT_TRUE(MakeGameFolder(folder, error)) << error;
    EXPECT_EQ(fs::current_path(), start);
}

TEST_F(GameFolderOnDisk, AFileInTheWayIsReported) {
    Touch(root_ / "data");
    Touch(root_ / "save" / "quorvane");
    for (const fs::path& folder : {root_ / "data" / "quorvane", root_ / "save" / "quorvane"}) {
        std::string error;
        EXPECT_FALSE(MakeGameFolder(folder, error)) << folder;
        EXPECT_FALSE(error.empty()) << folder;
    }
    EXPECT_TRUE(fs::is_regular_file(root_ / "save" / "quorvane"));
}

TEST_F(GameFolderOnDisk, AFileIsTakenFromTheFirstFolderThatHoldsIt) {
    Touch(root_ / "share" / "quorvane" / "Help.html");
    Touch(root_ / "data" / "quorvane" / "Help.html");
    fs::create_directories(root_ / "bin" / "Help.html");  // a folder of that name is no file
    const std::vector<fs::path> folders{root_ / "bin", root_ / "bin" / ".." / "share" / "quorvane",
                                        root_ / "data" / "quorvane"};
    EXPECT_EQ(FindFileIn(folders, "Help.html"), root_ / "share" / "quorvane" / "Help.html");
    EXPECT_EQ(FindFileIn({root_ / "bin", root_ / "missing"}, "Help.html"), fs::path());
}

// The lock's folder for a TMPDIR and an XDG_RUNTIME_DIR, where "@" stands
// for a folder of the test's own that holds the folders "tmp" and "run" and
// the plain file "file", and the game's folder is "@/data/quorvane".
struct LockCase {
    const char* what;
    const char* tmpdir;   // null: unset
    const char* runtime;  // null: unset
    const char* expected;
};

class LockFolderChoice : public GameFolderOnDisk, public ::testing::WithParamInterface<LockCase> {
protected:
    fs::path At(const char* path) const {
        std::string s = path;
        if (const auto at = s.find('@'); at != std::string::npos) s.replace(at, 1, root_.string());
        return s;
    }
};

TEST_P(LockFolderChoice, IsAnAbsoluteFolderThatExists) {
    fs::create_directories(root_ / "tmp");
    fs::create_directories(root_ / "run");
    Touch(root_ / "file");
    const LockCase& c = GetParam();
    const EnvironmentVariable tmpdir("TMPDIR", c.tmpdir ? At(c.tmpdir).c_str() : nullptr);
    const EnvironmentVariable runtime("XDG_RUNTIME_DIR", c.runtime ? At(c.runtime).c_str() : nullptr);
    // Started in the folder that holds "tmp".
    const fs::path start = fs::current_path();
    fs::current_path(root_);
    EXPECT_EQ(LockFolder(root_ / "data" / "quorvane"), At(c.expected));
    fs::current_path(start);
}

// "." and "tmp" name folders that exist where the program was started:
// relative, they are never taken.
INSTANTIATE_TEST_SUITE_P(
    Folders, LockFolderChoice,
    ::testing::Values(LockCase{"the temporary folder", "@/tmp", "@/run", "@/tmp"},
                      LockCase{"the temporary folder unset", nullptr, "@/run", "/tmp"},
                      LockCase{"the temporary folder empty", "", "@/run", "/tmp"},
                      LockCase{"the temporary folder missing", "@/gone", "@/run", "@/run"},
                      LockCase{"the temporary folder a file", "@/file", "@/run", "@/run"},
                      LockCase{"the temporary folder relative", "tmp", "@/run", "@/run"},
                      LockCase{"the temporary folder the current one", ".", "@/run", "@/run"},
                      LockCase{"both missing", "@/gone", "@/gone too", "@/data/quorvane"},
                      LockCase{"the runtime folder unset", "@/gone", nullptr, "@/data/quorvane"},
                      LockCase{"the runtime folder empty", "@/gone", "", "@/data/quorvane"},
                      LockCase{"the runtime folder relative", "@/gone", "run", "@/data/quorvane"}),
    test::NameBy(&LockCase::what));

}  // namespace
}  // namespace q
