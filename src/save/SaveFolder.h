// The lines that send the player to the files the game writes name the
// folder those files lie in, as the player would type it to open it.
#pragma once

#include <string>

namespace q {

class Host;

// The line with the save folder (Host::DataFolderShown) in place of
// "{folder}", where it has one.
std::string NamingTheSaveFolder(Host& host, std::string line);

}  // namespace q
