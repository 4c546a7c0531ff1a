#include "qt/InstanceLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "ScratchFolder.h"

namespace q {
namespace {

namespace fs = std::filesystem;

constexpr const char* Name = "quorvane-test.lock";

// The folders a lock is tried in, where "@" stands for a folder of the
// test's own that holds the folders "tmp" and "run" and the plain file
// "file"; "/proc" takes no file, whoever asks, root too.
struct TakeCase {
    const char* what;
    std::vector<const char*> folders;
    const char* heldIn;                 // null: held nowhere
    std::vector<const char*> reasons;   // of the folders passed over
};

class InstanceLockTake : public ::testing::TestWithParam<TakeCase> {
protected:
    void SetUp() override {
        fs::create_directories(scratch_.At("@/tmp"));
        fs::create_directories(scratch_.At("@/run"));
        std::ofstream(scratch_.At("@/file")) << "x";
    }
    fs::path At(const char* path) const { return scratch_.At(path); }
    std::vector<fs::path> Folders(const std::vector<const char*>& folders) const {
        std::vector<fs::path> out;
        for (const char* f : folders) out.push_back(At(f));
        return out;
    }
    const test::ScratchFolder scratch_{"quorvane-lock"};
};

TEST_P(InstanceLockTake, IsHeldInTheFirstFolderThatTakesIt) {
    const TakeCase& c = GetParam();
    InstanceLock lock;
    const InstanceLock::State state = lock.Take(Folders(c.folders), Name);
    std::vector<std::string> reasons;
    for (const char* r : c.reasons) reasons.push_back(At(r).string());
    EXPECT_EQ(lock.Reasons(), reasons);
    if (!c.heldIn) {
        EXPECT_EQ(state, InstanceLock::State::Unmade);
        return;
    }
    ASSERT_EQ(state, InstanceLock::State::Held);
    EXPECT_EQ(lock.File(), At(c.heldIn) / Name);
    EXPECT_TRUE(fs::exists(At(c.heldIn) / Name));

    // A second copy meets it there, and is refused: it goes to no folder after.
    InstanceLock second;
    EXPECT_EQ(second.Take(Folders(c.folders), Name), InstanceLock::State::HeldByAnother);
    EXPECT_EQ(second.File(), At(c.heldIn) / Name);
    EXPECT_EQ(second.Reasons(), reasons);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, InstanceLockTake,
    ::testing::Values(
        TakeCase{"the first folder", {"@/tmp", "@/run"}, "@/tmp", {}},
        TakeCase{"a missing folder passed over", {"@/gone", "@/run"}, "@/run", {"@/gone: No such file or directory"}},
        TakeCase{"a plain file passed over", {"@/file", "@/run"}, "@/run", {"@/file: Not a directory"}},
        TakeCase{"a folder that takes no file passed over", {"/proc", "@/run"}, "@/run", {"/proc: No such file or directory"}},
        TakeCase{"the last folder", {"/proc", "@/gone", "@/tmp"}, "@/tmp",
                 {"/proc: No such file or directory", "@/gone: No such file or directory"}},
        TakeCase{"no folder takes it", {"/proc", "@/gone", "@/file"}, nullptr,
                 {"/proc: No such file or directory", "@/gone: No such file or directory", "@/file: Not a directory"}}),
    test::NameBy(&TakeCase::what));

}  // namespace
}  // namespace q
