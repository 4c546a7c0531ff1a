// Where the desktop program keeps its files and finds its help, the same
// wherever it is started from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace q {

// The folder of the save files, the clear record and the number file:
// $XDG_DATA_HOME/quorvane, or $HOME/.local/share/quorvane when XDG_DATA_HOME
// is unset, empty or relative (a relative one is not a valid base folder).
std::filesystem::path GameFolder();

// The folder as the player would type it in a shell: `home` (HOME) written
// as "~" where the folder lies in it; whole when it does not, or when there
// is no home (HOME unset, empty or relative).
std::string HomeAsTilde(const std::string& folder, std::string home);

// Makes the folder when missing; false with the reason when it cannot.
bool MakeGameFolder(const std::filesystem::path& folder, std::string& error);

// The folders the single-instance lock may lie in, the first that takes it
// first (InstanceLock): the temporary folder (TMPDIR as it stands, or the
// system's where it is unset or empty), the runtime folder
// (XDG_RUNTIME_DIR), and the game's folder. A relative path is no candidate:
// two copies started from two folders would not meet there.
std::vector<std::filesystem::path> LockFolders(const std::filesystem::path& gameFolder);

// The system's reason for the error `errnum`, in English whatever the
// locale's language: the start-up windows that tell it are read on
// desktops without a font for that language.
std::string ReasonInEnglish(int errnum);

// The file `name` in the first of the folders that holds it; empty when none does.
std::filesystem::path FindFileIn(const std::vector<std::filesystem::path>& folders, const std::string& name);

}  // namespace q
