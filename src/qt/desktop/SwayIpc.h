// sway's IPC: a command run by the sway the game runs under, on the socket
// its session names ($SWAYSOCK), in the framing sway shares with i3: the
// magic "i3-ipc", the payload's length and the message's type (each 32
// bits in this machine's byte order), then the payload; the answer framed
// the same way, its payload a JSON array of one object a command, each
// with "success".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace q::sway {

inline constexpr std::uint32_t RunCommandType = 0;

std::string IpcMessage(std::uint32_t type, std::string_view payload);

// Whether an answer's payload says every command ran.
bool CommandsSucceeded(std::string_view answer);

// Runs COMMAND and waits for the answer, at most WAIT_MS: whether sway ran
// it. False at once where the game runs under no sway.
bool RunCommand(std::string_view command, int wait_ms = 500);

}  // namespace q::sway
