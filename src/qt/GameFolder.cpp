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

fs::path FindFileIn(const std::vector<fs::path>& folders, const std::string& name) {
    for (const fs::path& folder : folders) {
        std::error_code ec;
        const fs::path file = folder / name;
        if (fs::is_regular_file(file, ec)) return fs::absolute(file, ec).lexically_normal();
    }
    return {};
}

}  // namespace q
