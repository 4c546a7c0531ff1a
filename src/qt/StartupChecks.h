// What the desktop program checks as it starts, before the game: a folder
// for its files it cannot make, and a desktop without a Japanese font. Each
// is told on standard error and, for a player started from the desktop's
// menu (who reads no standard error), in a window of its own whose words are
// Latin, readable whatever fonts the desktop has.
#pragma once

#include <filesystem>

namespace q {

// Whether a font of the desktop writes Japanese (QFontDatabase's writing
// systems, from fontconfig's languages on Linux). Without one the game's
// texts show as boxes.
bool HasJapaneseFont();

// Makes the game's folder and looks for a Japanese font. What is wrong is
// told; with `windows` also in a message box that takes the keyboard, which
// the program waits for the player to answer (a run driven by a script has
// no player to answer it). After the font's message the game goes on; false
// when the folder cannot be made and the program is to end.
bool CheckStart(const std::filesystem::path& folder, bool windows);

}  // namespace q
