// The lock that keeps a second copy of the game from starting for the same
// user: the file quorvane-$USER.lock (a QLockFile), held for as long as the
// program runs, in the first of its folders in which it can be made.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QLockFile;

namespace q {

// The lock file's name: one per user.
std::string InstanceLockName();

class InstanceLock {
public:
    enum class State {
        NotTaken,       // Take not asked yet
        Held,           // this copy holds it
        HeldByAnother,  // another copy of the game holds it
        Unmade,         // no folder takes it: Reasons() says why
    };

    InstanceLock();
    InstanceLock(InstanceLock&&) noexcept;
    InstanceLock& operator=(InstanceLock&&) noexcept;
    ~InstanceLock();

    // Takes the lock `name` in the first of `folders` in which it can be
    // made: a folder that is missing, or in which the file cannot be made,
    // is passed over for the next. Only a lock another copy holds refuses
    // this one; the folders after it are not tried, or two copies could
    // hold a lock each.
    State Take(const std::vector<std::filesystem::path>& folders, const std::string& name);
    State state() const { return state_; }
    // The lock file this copy holds, or the one another copy holds.
    const std::filesystem::path& File() const { return file_; }
    // Where it was Unmade: each folder tried, and why the file could not be
    // made there, in English ("/proc: No such file or directory").
    const std::vector<std::string>& Reasons() const { return reasons_; }
    // Those reasons, joined by `between`.
    std::string Reasons(const std::string& between) const;

private:
    std::unique_ptr<QLockFile> lock_;
    State state_ = State::NotTaken;
    std::filesystem::path file_;
    std::vector<std::string> reasons_;
};

}  // namespace q
