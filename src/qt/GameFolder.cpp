#include "qt/GameFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <cstring>
#include <locale.h>
#include <string>
#include <system_error>

namespace q {

namespace fs = std::filesystem;

fs::path GameFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // A relative XDG_DATA_HOME is no base folder at all and is ignored, as
    // if unset; Qt hands it back as it is.
    if (!QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.local/share";
    return fs::path(QDir::cleanPath(base + "/quorvane").toStdString());
}

std::string HomeAsTilde(const std::string& folder, std::string home) {
    if (home.empty() || home.front() != '/') return folder;
    // "/home/al/" is "/home/al"; the root folder "/" is left as "".
    while (!home.empty() && home.back() == '/') home.pop_back();
    if (folder == home) return "~";
    // "/home/alice" is no folder of "/home/al".
    if (folder.size() > home.size() && folder.starts_with(home) && folder[home.size()] == '/')
        return "~" + folder.substr(home.size());
    return folder;
}

bool MakeGameFolder(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec && !fs::is_directory(folder, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) error = ReasonInEnglish(ec.value());
    return !ec;
}

std::vector<fs::path> LockFolders(const fs::path& gameFolder) {
    // Qt's temporary folder is TMPDIR made canonical, and nothing at all
    // where it does not exist: a lock named from it would lie in the
    // current folder. TMPDIR is taken as it stands.
    const QString temporary = qEnvironmentVariable("TMPDIR");
    std::vector<fs::path> folders;
    for (const QString& candidate : {temporary.isEmpty() ? QDir::tempPath() : temporary, qEnvironmentVariable("XDG_RUNTIME_DIR")}) {
        const fs::path folder(candidate.toStdString());
        if (!folder.is_absolute()) continue;
        // "/tmp/" is "/tmp".
        const fs::path normal = folder.lexically_normal();
        folders.push_back(normal.has_filename() || normal == normal.root_path() ? normal : normal.parent_path());
    }
    folders.push_back(gameFolder);
    // A folder named twice is tried once.
    for (auto f = folders.begin(); f != folders.end();)
        f = std::find(folders.begin(), f, *f) != f ? folders.erase(f) : f + 1;
    return folders;
}

std::string ReasonInEnglish(int errnum) {
    // The C locale's messages are the system's English ones.
    const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    if (!c) return "error " + std::to_string(errnum);
    std::string reason = ::strerror_l(errnum, c);
    ::freelocale(c);
    return reason;
}

fs::path FindFileIn(const std::vector<fs::path>& folders, const std::string& name) {
    for (const fs::path& folder : folders) {
        std::error_code ec;
        const fs::path file = folder / name;
        if (fs::is_regular_file(file, ec)) return fs::absolute(file, ec).lexically_normal();
    }
    return {};
}

}  // namespace q
