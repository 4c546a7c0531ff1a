// The program the desktop has registered to show a type of document, found
// as freedesktop.org's desktop entry and MIME applications standards have it
// (mimeapps.list, the desktop entries of the applications folders), and
// started with a document as its Exec line says.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace q {

// Where the desktop keeps its registrations, most important first: the
// config folders ($XDG_CONFIG_HOME, $XDG_CONFIG_DIRS), the data folders
// ($XDG_DATA_HOME, $XDG_DATA_DIRS) and the names of the desktop the player
// is in ($XDG_CURRENT_DESKTOP), in lower case.
struct DesktopFolders {
    QStringList config;
    QStringList data;
    QStringList desktops;
    static DesktopFolders FromEnvironment();
};

// A desktop entry of a program that shows a document in a window of its own.
struct DesktopViewer {
    QString id;    // the desktop file id, "org.example.Browser.desktop"
    QString file;  // where the entry is
    QString name;
    QString icon;
    QString exec;     // the Exec line, its string escapes undone
    QString workDir;  // Path, empty for none
};

// The viewers registered for mimeType, the desktop's choice first. An entry
// that is hidden, runs in a terminal, does not list the type itself (an
// editor a player once chose for it), or whose TryExec program is missing
// is no viewer.
std::vector<DesktopViewer> ViewersFor(const QString& mimeType, const DesktopFolders& folders);

// The command line (the program first) that opens the file at path with
// the viewer, or empty when its Exec line cannot be read.
QStringList CommandLine(const DesktopViewer& viewer, const QString& path);

// Opens the file at path with the first of the desktop's viewers for
// mimeType that starts. False when none did.
bool OpenWithViewer(const QString& path, const QString& mimeType, const DesktopFolders& folders);

}  // namespace q
