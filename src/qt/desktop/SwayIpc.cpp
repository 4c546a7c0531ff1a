/*
 * Runs one command under sway: RunCommand connects a Unix socket to $SWAYSOCK, sends the framed
 * message from IpcMessage through SendAll, then reads the answer's header and payload with Receive
 * under one deadline shared by both reads. The header's magic, type and length are checked before
 * the payload is read, and CommandsSucceeded reads the JSON.
 */
#include "qt/desktop/SwayIpc.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace q::sway {

namespace {

constexpr std::string_view Magic = "i3-ipc";
// Six bytes of magic and two 32-bit words: 14.
constexpr std::size_t HeaderSize = Magic.size() + 2 * sizeof(std::uint32_t);
// A command's answer is a few dozen bytes; a longer one is no answer of sway's.
constexpr std::uint32_t MaxAnswer = 64 * 1024;

using Clock = std::chrono::steady_clock;

// The socket, closed with the object.
class Socket {
public:
    // A failed socket leaves -1, which Connect refuses and the destructor skips.
    Socket() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    // No copies, so the descriptor is closed once.
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

bool Connect(const Socket& s, const char* path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its terminating NUL.
    if (s.fd() < 0 || std::strlen(path) >= sizeof(address.sun_path)) return false;
    std::strcpy(address.sun_path, path);
    return ::connect(s.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

bool SendAll(const Socket& s, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a peer that closed into an error rather than SIGPIPE; a short send
        // loops on the rest.
        const ssize_t sent = ::send(s.fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        // A send of 0 fails too, so the loop cannot spin.
        if (sent <= 0) return false;
        bytes.remove_prefix(std::size_t(sent));
    }
    return true;
}

// Reads exactly COUNT bytes before DEADLINE.
std::optional<std::string> Receive(const Socket& s, std::size_t count, Clock::time_point deadline) {
    std::string bytes;
    while (bytes.size() < count) {
        // Time left is recomputed each turn, so retries and both reads together stay within the
        // one deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd p{s.fd(), POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char buffer[4096];
        // Never more than is still wanted, so nothing past the message is taken from the socket.
        const ssize_t got = ::recv(s.fd(), buffer, std::min(sizeof(buffer), count - bytes.size()), 0);
        if (got < 0 && errno == EINTR) continue;
        // 0 is the peer closing before COUNT bytes came.
        if (got <= 0) return std::nullopt;
        bytes.append(buffer, std::size_t(got));
    }
    return bytes;
}

std::uint32_t Word(std::string_view bytes) {
    std::uint32_t w = 0;
    std::memcpy(&w, bytes.data(), sizeof(w));
    return w;
}

}  // namespace

std::string IpcMessage(std::uint32_t type, std::string_view payload) {
    const auto length = std::uint32_t(payload.size());
    std::string m(Magic);
    // Raw words in this machine's order: "exit" makes 6 + 4 + 4 + 4 = 18 bytes.
    m.append(reinterpret_cast<const char*>(&length), sizeof(length));
    m.append(reinterpret_cast<const char*>(&type), sizeof(type));
    m.append(payload);
    return m;
}

bool CommandsSucceeded(std::string_view answer) {
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(answer.data(), qsizetype(answer.size())));
    // An empty array names no command, so it is no success.
    if (!doc.isArray() || doc.array().isEmpty()) return false;
    for (const QJsonValue& result : doc.array())
        if (!result.toObject().value(QStringLiteral("success")).toBool()) return false;
    return true;
}

bool RunCommand(std::string_view command, int wait_ms) {
    const char* path = std::getenv("SWAYSOCK");
    if (!path || !*path) return false;
    const Socket s;
    if (!Connect(s, path) || !SendAll(s, IpcMessage(RunCommandType, command))) return false;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
    const std::optional<std::string> header = Receive(s, HeaderSize, deadline);
    if (!header || header->compare(0, Magic.size(), Magic) != 0) return false;
    const std::uint32_t length = Word(std::string_view(*header).substr(Magic.size()));
    const std::uint32_t type = Word(std::string_view(*header).substr(Magic.size() + sizeof(std::uint32_t)));
    // The length is capped before any wait for the payload.
    if (type != RunCommandType || length > MaxAnswer) return false;
    const std::optional<std::string> answer = Receive(s, length, deadline);
    return answer && CommandsSucceeded(*answer);
}

}  // namespace q::sway
