#include "qt/GameFolder.h"

#include <QDir>
#include <QStandardPaths>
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

bool MakeGameFolder(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec && !fs::is_directory(folder, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) error = ec.message();
    return !ec;
}

fs::path LockFolder(const fs::path& gameFolder) {
    // Qt's temporary folder is TMPDIR made canonical, and nothing at all
    // where it does not exist: a lock named from it would lie in the
    // current folder. TMPDIR is looked at as it stands.
    const QString temporary = qEnvironmentVariable("TMPDIR");
    for (const QString& candidate : {temporary.isEmpty() ? QDir::tempPath() : temporary, qEnvironmentVariable("XDG_RUNTIME_DIR")}) {
        const fs::path folder(candidate.toStdString());
        std::error_code ec;
        if (folder.is_absolute() && fs::is_directory(folder, ec)) return folder.lexically_normal();
    }
    return gameFolder;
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
