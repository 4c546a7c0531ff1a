#include "qt/InstanceLock.h"

#include <QLockFile>
#include <QString>
#include <QSysInfo>
#include <cerrno>
#include <cstdlib>
#include <signal.h>
#include <unistd.h>

#include "qt/GameFolder.h"

namespace q {

namespace fs = std::filesystem;

namespace {

// Why no file can be made in `folder`: QLockFile tells only that it could
// not, so a file of another name is made there to hear the system's reason.
std::string WhyNoFileIn(const fs::path& folder) {
    std::string probe = (folder / ".quorvane-probe-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return ReasonInEnglish(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return "the lock file could not be made there";
}

// A lock file whose copy has ended, on this machine, is taken over by
// QLockFile; where the folder no longer lets it be removed, QLockFile tells
// it as held. That is no other copy.
bool LeftByAnEndedCopy(const QLockFile& lock) {
    qint64 pid = 0;
    QString host, app;
    if (!lock.getLockInfo(&pid, &host, &app) || pid <= 0) return false;
    if (host != QSysInfo::machineHostName()) return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string InstanceLockName() {
    const char* user = std::getenv("USER");
    return std::string("quorvane-") + (user && *user ? user : "player") + ".lock";
}

InstanceLock::InstanceLock() = default;
InstanceLock::InstanceLock(InstanceLock&&) noexcept = default;
InstanceLock& InstanceLock::operator=(InstanceLock&&) noexcept = default;
InstanceLock::~InstanceLock() = default;

InstanceLock::State InstanceLock::Take(const std::vector<fs::path>& folders, const std::string& name) {
    lock_.reset();
    reasons_.clear();
    file_.clear();
    for (const fs::path& folder : folders) {
        const fs::path file = folder / name;
        auto lock = std::make_unique<QLockFile>(QString::fromStdString(file.string()));
        // A lock left by a copy that ended without letting it go is taken over.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            lock_ = std::move(lock);
            file_ = file;
            return state_ = State::Held;
        }
        if (lock->error() == QLockFile::LockFailedError && !LeftByAnEndedCopy(*lock)) {
            file_ = file;
            return state_ = State::HeldByAnother;
        }
        reasons_.push_back(folder.string() + ": " +
                           (lock->error() == QLockFile::LockFailedError
                                ? "the lock file of a copy that has ended cannot be removed (" + WhyNoFileIn(folder) + ")"
                                : WhyNoFileIn(folder)));
    }
    return state_ = State::Unmade;
}

std::string InstanceLock::Reasons(const std::string& between) const {
    std::string joined;
    for (const std::string& r : reasons_) joined += (joined.empty() ? "" : between) + r;
    return joined;
}

}  // namespace q
