#include "qt/DesktopViewer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>
#include <map>
#include <optional>

namespace q {

namespace {

// The groups of a key file (a desktop entry, a mimeapps.list): each key's
// value as it stands in the file.
using KeyGroup = std::map<QString, QString>;
using KeyFile = std::map<QString, KeyGroup>;

KeyFile ReadKeyFile(const QString& path) {
    KeyFile groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return groups;
    KeyGroup* group = nullptr;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            group = &groups[line.mid(1, line.size() - 2)];
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!group || equals <= 0) continue;
        group->emplace(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());  // the first of a key counts
    }
    return groups;
}

QString Value(const KeyFile& file, const QString& group, const QString& key) {
    const auto g = file.find(group);
    if (g == file.end()) return QString();
    const auto v = g->second.find(key);
    return v == g->second.end() ? QString() : v->second;
}

// A string value with its escapes undone (\s \n \t \r \\); any other
// backslash is left for the Exec line's own quoting.
QString Unescaped(const QString& raw) {
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            out += raw[i];
            continue;
        }
        switch (raw[++i].unicode()) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: out += '\\', out += raw[i];
        }
    }
    return out;
}

QStringList ListOf(const QString& raw) { return raw.split(';', Qt::SkipEmptyParts); }

// Every desktop entry of the applications folders under its desktop file
// id (its path below the folder, '/' as '-'), the first folder's entry
// where several have one of that id, in the folders' order.
std::vector<std::pair<QString, QString>> DesktopEntries(const QStringList& dataFolders) {
    std::vector<std::pair<QString, QString>> entries;
    QSet<QString> seen;
    for (const QString& data : dataFolders) {
        const QDir applications(QDir(data).filePath("applications"));
        QStringList files;
        QDirIterator it(applications.path(), {"*.desktop"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
        files.sort();
        for (const QString& file : files) {
            const QString id = applications.relativeFilePath(file).replace('/', '-');
            if (!seen.contains(id)) {
                seen.insert(id);
                entries.emplace_back(id, file);
            }
        }
    }
    return entries;
}

std::optional<DesktopViewer> ViewerOf(const QString& id, const QString& file, const QString& mimeType) {
    const KeyFile entry = ReadKeyFile(file);
    const auto value = [&](const char* key) { return Unescaped(Value(entry, "Desktop Entry", key)); };
    if (value("Type") != "Application" || value("Hidden") == "true" || value("Terminal") == "true") return std::nullopt;
    if (!ListOf(value("MimeType")).contains(mimeType)) return std::nullopt;
    const QString tryExec = value("TryExec");
    if (!tryExec.isEmpty() && QStandardPaths::findExecutable(tryExec).isEmpty()) return std::nullopt;
    DesktopViewer viewer{id, file, value("Name"), value("Icon"), value("Exec"), value("Path")};
    if (viewer.exec.trimmed().isEmpty()) return std::nullopt;
    return viewer;
}

}  // namespace

DesktopFolders DesktopFolders::FromEnvironment() {
    DesktopFolders folders;
    folders.config = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders.data = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':', Qt::SkipEmptyParts))
        folders.desktops << desktop.toLower();
    return folders;
}

std::vector<DesktopViewer> ViewersFor(const QString& mimeType, const DesktopFolders& folders) {
    // The mimeapps.list files, most important first: the desktop's own
    // before the common one in each folder.
    QStringList lists;
    const auto addLists = [&](const QString& folder) {
        for (const QString& desktop : folders.desktops) lists << QDir(folder).filePath(desktop + "-mimeapps.list");
        lists << QDir(folder).filePath("mimeapps.list");
    };
    for (const QString& config : folders.config) addLists(config);
    for (const QString& data : folders.data) addLists(QDir(data).filePath("applications"));

    // The defaults come first, then the associations added, then every
    // entry that lists the type; an association removed in one list holds
    // for the lists after it.
    QStringList candidates;
    QStringList added;
    QSet<QString> removed;
    for (const QString& list : lists) {
        const KeyFile file = ReadKeyFile(list);
        candidates << ListOf(Value(file, "Default Applications", mimeType));
        for (const QString& id : ListOf(Value(file, "Added Associations", mimeType)))
            if (!removed.contains(id)) added << id;
        for (const QString& id : ListOf(Value(file, "Removed Associations", mimeType))) removed.insert(id);
    }
    candidates << added;
    const auto entries = DesktopEntries(folders.data);
    for (const auto& [id, file] : entries)
        if (!removed.contains(id)) candidates << id;

    std::map<QString, QString> fileOf(entries.begin(), entries.end());
    std::vector<DesktopViewer> viewers;
    QSet<QString> tried;
    for (const QString& id : candidates) {
        if (tried.contains(id) || !fileOf.count(id)) continue;
        tried.insert(id);
        if (auto viewer = ViewerOf(id, fileOf[id], mimeType)) viewers.push_back(*viewer);
    }
    return viewers;
}

QStringList CommandLine(const DesktopViewer& viewer, const QString& path) {
    const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    QStringList command;
    bool fileGiven = false;
    // One argument: a quoted one as it is (its \" \` \$ \\ undone), an
    // unquoted one with its field codes filled in.
    const auto add = [&](const QString& arg, bool quoted) {
        if (quoted) {
            command << arg;
            return;
        }
        if (arg == "%F" || arg == "%U" || arg == "%f" || arg == "%u") {
            command << (arg.endsWith('u', Qt::CaseInsensitive) ? url : path);
            fileGiven = true;
            return;
        }
        if (arg == "%i") {
            if (!viewer.icon.isEmpty()) command << "--icon" << viewer.icon;
            return;
        }
        QString out;
        for (qsizetype i = 0; i < arg.size(); ++i) {
            if (arg[i] != '%' || i + 1 == arg.size()) {
                out += arg[i];
                continue;
            }
            switch (arg[++i].unicode()) {
                case '%': out += '%'; break;
                case 'f': case 'F': out += path, fileGiven = true; break;
                case 'u': case 'U': out += url, fileGiven = true; break;
                case 'c': out += viewer.name; break;
                case 'k': out += viewer.file; break;
                default: break;  // the deprecated codes and the unknown are dropped
            }
        }
        if (!out.isEmpty()) command << out;
    };
    QString arg;
    bool inArg = false, quoted = false, wasQuoted = false;
    const QString& exec = viewer.exec;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == '"') quoted = false;
            else if (c == '\\' && i + 1 < exec.size() && QStringLiteral("\"`$\\").contains(exec[i + 1])) arg += exec[++i];
            else arg += c;
        } else if (c == ' ' || c == '\t') {
            if (inArg) add(arg, wasQuoted);
            arg.clear();
            inArg = wasQuoted = false;
        } else if (c == '"') {
            quoted = inArg = wasQuoted = true;
        } else {
            arg += c;
            inArg = true;
        }
    }
    if (quoted) return {};
    if (inArg) add(arg, wasQuoted);
    if (command.isEmpty()) return {};
    // An entry that names no place for the document gets it last, as the
    // desktops' own launchers do.
    if (!fileGiven) command << path;
    return command;
}

bool OpenWithViewer(const QString& path, const QString& mimeType, const DesktopFolders& folders) {
    for (const DesktopViewer& viewer : ViewersFor(mimeType, folders)) {
        const QStringList command = CommandLine(viewer, path);
        if (!command.isEmpty() && QProcess::startDetached(command.first(), command.mid(1), viewer.workDir)) return true;
    }
    return false;
}

}  // namespace q
