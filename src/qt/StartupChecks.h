// What the desktop program checks as it starts, before the game: a Wayland
// session without XWayland, a folder for its files it cannot make, a desktop
// without a Japanese font, and a single-instance lock that no folder takes.
// Each
// is told on standard error and, for a player started from the desktop's
// menu (who reads no standard error), in a window of its own whose words are
// Latin, readable whatever fonts the desktop has.
#pragma once

#include <filesystem>

#include "qt/InstanceLock.h"

namespace q {

// Whether a font of the desktop writes Japanese (QFontDatabase's writing
// systems, from fontconfig's languages on Linux). Without one the game's
// texts show as boxes.
bool HasJapaneseFont();

// Makes the game's folder, looks for a Japanese font and takes the
// single-instance lock (InstanceLock, in LockFolders): `lock` holds it, or
// knows the copy that does, whose refusal is the game's. What is wrong is
// told; with `windows` also in a message box that takes the keyboard, which
// the program waits for the player to answer (a run driven by a script has
// no player to answer it). After the font's message the game goes on; false
// when the folder cannot be made, or the lock nowhere, and the program is to
// end.
bool CheckStart(const std::filesystem::path& folder, InstanceLock& lock, bool windows);

// A Wayland session that offers no X display (PlatformChoice::NoXWayland):
// the game cannot stand there. Told on standard error and, with `windows`,
// in a message box on the session's own platform, Qt's Wayland one, where it
// is installed (an application of its own, made and gone here). Before the
// game's application is made; the program is then to end.
void TellNoXWayland(int& argc, char** argv, bool windows);

}  // namespace q
