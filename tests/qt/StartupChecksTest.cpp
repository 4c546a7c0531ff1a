/*
 * Tests CheckStart's handling of the instance lock, with TMPDIR pointed at /proc and
 * XDG_RUNTIME_DIR at a scratch folder that is missing or present. When no folder can take the lock
 * file, it returns false, leaves the lock Unmade and prints each folder's failure to stderr. When
 * one can, it returns true, even if another lock already holds the file.
 */
#include "qt/StartupChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EnvironmentVariable.h"
#include "ScratchFolder.h"
#include "qt/InstanceLock.h"

namespace q {
namespace {

namespace fs = std::filesystem;
using test::EnvironmentVariable;

// The start-up checks of a run driven by a script (no windows), the game's
// folder "/proc/sys", which exists and takes no file.
class StartupLock : public ::testing::Test {
protected:
    const test::ScratchFolder scratch_{"quorvane-start"};
    // A reference into scratch_, so scratch_ must be declared above it and thus built first.
    const fs::path& run_ = scratch_.path();
};

TEST_F(StartupLock, ANoFolderTakesItEndsTheStartWithEachReason) {
    // /proc and a missing folder both fail, so every candidate fails and the message lists each
    // folder's error in the order tried.
    const EnvironmentVariable tmpdir("TMPDIR", "/proc");
    const EnvironmentVariable runtime("XDG_RUNTIME_DIR", (run_ / "gone").c_str());
    InstanceLock lock;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(CheckStart("/proc/sys", lock, false));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lock.state(), InstanceLock::State::Unmade);
    EXPECT_NE(said.find("quorvane: cannot make the lock that keeps a second copy from starting, " + InstanceLockName() +
                        ", in any of its folders: /proc: No such file or directory; " + (run_ / "gone").string() +
                        ": No such file or directory; /proc/sys: "),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("多重起動"), std::string::npos);
}

TEST_F(StartupLock, ACopyThatHoldsItLeavesTheRefusalToTheGame) {
    const EnvironmentVariable tmpdir("TMPDIR", "/proc");
    const EnvironmentVariable runtime("XDG_RUNTIME_DIR", run_.c_str());
    InstanceLock first, second;
    EXPECT_TRUE(CheckStart("/proc/sys", first, false));
    EXPECT_EQ(first.state(), InstanceLock::State::Held);
    EXPECT_EQ(first.File(), run_ / InstanceLockName());
    // The second lock finds the file already taken, yet CheckStart still returns true and only
    // records HeldByAnother, so refusing the start is left to the caller.
    EXPECT_TRUE(CheckStart("/proc/sys", second, false));
    EXPECT_EQ(second.state(), InstanceLock::State::HeldByAnother);
}

}  // namespace
}  // namespace q
