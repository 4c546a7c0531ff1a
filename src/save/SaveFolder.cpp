/*
 * Puts the folder the host shows for its data in place of the first "{folder}" in a line.
 */
#include "save/SaveFolder.h"

#include <string_view>

#include "forms/Host.h"

namespace q {

std::string NamingTheSaveFolder(Host& host, std::string line) {
    constexpr std::string_view Folder = "{folder}";
    if (const size_t at = line.find(Folder); at != std::string::npos)
        line.replace(at, Folder.size(), host.DataFolderShown());
    return line;
}

}  // namespace q
