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

// Makes the folder when missing; false with the reason when it cannot.
bool MakeGameFolder(const std::filesystem::path& folder, std::string& error);

// The folder of the single-instance lock, an absolute path of a folder that
// exists: the temporary folder (TMPDIR, or the system's where it is unset or
// empty) when it is one, else the runtime folder (XDG_RUNTIME_DIR) when it
// is one, else the game's folder. Never the folder the program was started
// from: two copies started from two folders would not meet there.
std::filesystem::path LockFolder(const std::filesystem::path& gameFolder);

// The file `name` in the first of the folders that holds it; empty when none does.
std::filesystem::path FindFileIn(const std::vector<std::filesystem::path>& folders, const std::string& name);

}  // namespace q
