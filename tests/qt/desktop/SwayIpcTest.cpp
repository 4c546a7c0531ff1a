// A command run by sway over its IPC socket, against a sway of the test's
// own: a socket in a scratch folder named by SWAYSOCK, which takes one
// message and gives the answer the case names. The framing is the one
// sway shares with i3: "i3-ipc", the payload's length and the type, each
// 32 bits in the machine's byte order (x86's: least significant first).
#include "qt/desktop/SwayIpc.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "CaseName.h"
#include "EnvironmentVariable.h"
#include "ScratchFolder.h"

namespace q {
namespace {

using namespace std::string_literals;
using test::EnvironmentVariable;
using test::ScratchFolder;

// "i3-ipc", length LENGTH and type TYPE, written out byte by byte as a
// little-endian machine holds them.
std::string Header(unsigned char length, unsigned char type) {
    return "i3-ipc"s + char(length) + '\0' + '\0' + '\0' + char(type) + '\0' + '\0' + '\0';
}

TEST(SwayIpcMessage, FramedAsTheProtocolWritesIt) {
    if constexpr (std::endian::native != std::endian::little) GTEST_SKIP() << "written out for a little-endian machine";
    EXPECT_EQ(sway::IpcMessage(sway::RunCommandType, "exit"), Header(4, 0) + "exit");
    EXPECT_EQ(sway::IpcMessage(4, ""), Header(0, 4));
}

struct AnswerCase {
    const char* what;
    const char* answer;
    bool succeeded;
};

class SwayAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SwayAnswers, SucceededOnlyWhereEveryCommandDid) {
    EXPECT_EQ(sway::CommandsSucceeded(GetParam().answer), GetParam().succeeded);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SwayAnswers,
    ::testing::Values(AnswerCase{"one command run", R"([{"success":true}])", true},
                      AnswerCase{"two commands run", R"([{"success":true},{"success":true}])", true},
                      AnswerCase{"no window matched", R"([{"success":false,"error":"No matching node."}])", false},
                      AnswerCase{"one of two refused", R"([{"success":true},{"success":false}])", false},
                      AnswerCase{"no result", "[]", false}, AnswerCase{"no array", R"({"success":true})", false},
                      AnswerCase{"no JSON", "success", false}, AnswerCase{"nothing", "", false}),
    test::NameBy(&AnswerCase::what));

// A sway that answers one message with ANSWER (none: it says nothing and
// keeps the connection till the test ends), and keeps what it was sent.
class FakeSway {
public:
    FakeSway(const ScratchFolder& folder, std::optional<std::string> answer)
        : path_((folder.path() / "sway-ipc.sock").string()), answer_(std::move(answer)) {
        listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path_.c_str());
        EXPECT_EQ(::bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(listening_, 1), 0);
        thread_ = std::thread([this] { Serve(); });
    }
    ~FakeSway() {
        if (thread_.joinable()) thread_.join();
        ::close(listening_);
    }
    FakeSway(const FakeSway&) = delete;
    FakeSway& operator=(const FakeSway&) = delete;
    const std::string& Path() const { return path_; }
    // What it was sent, once the command has been run.
    const std::string& Received() {
        if (thread_.joinable()) thread_.join();
        return received_;
    }

private:
    void Serve() {
        const int client = ::accept(listening_, nullptr, nullptr);
        if (client < 0) return;
        char buffer[256];
        // The header, then the payload it announces.
        while (received_.size() < 14 || received_.size() < 14 + std::size_t(std::uint8_t(received_[6]))) {
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            received_.append(buffer, std::size_t(got));
        }
        if (answer_) (void)::send(client, answer_->data(), answer_->size(), MSG_NOSIGNAL);
        else {
            // Silent: holds the connection until the client has given up.
            while (::recv(client, buffer, sizeof(buffer), 0) > 0) {}
        }
        ::close(client);
    }

    std::string path_;
    std::optional<std::string> answer_;
    int listening_ = -1;
    std::string received_;
    std::thread thread_;
};

struct RunCase {
    const char* what;
    std::optional<std::string> answer;
    bool ran;
};

class SwayCommands : public ::testing::TestWithParam<RunCase> {};

TEST_P(SwayCommands, RunAsSwayAnswers) {
    if constexpr (std::endian::native != std::endian::little) GTEST_SKIP() << "written out for a little-endian machine";
    const ScratchFolder folder("sway-ipc");
    FakeSway sway(folder, GetParam().answer);
    const EnvironmentVariable socket("SWAYSOCK", sway.Path().c_str());
    EXPECT_EQ(sway::RunCommand("[id=42] move absolute position 10 -990", 200), GetParam().ran);
    EXPECT_EQ(sway.Received(), Header(38, 0) + "[id=42] move absolute position 10 -990");
}

const std::string Success = R"([{"success":true}])";
const std::string Refused = R"([{"success":false}])";

// An answer of TYPE whose header announces PAYLOAD's length, followed by SENT.
std::string Answer(unsigned char type, const std::string& payload, const std::string& sent) {
    return Header(static_cast<unsigned char>(payload.size()), type) + sent;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SwayCommands,
    ::testing::Values(RunCase{"run", Answer(0, Success, Success), true},
                      RunCase{"refused", Answer(0, Refused, Refused), false},
                      RunCase{"answer cut short", Answer(0, Success, "[{"), false},
                      RunCase{"answer of another type", Answer(4, Success, Success), false},
                      RunCase{"no magic", "i3-ipx" + Answer(0, Success, Success).substr(6), false},
                      RunCase{"silence", std::nullopt, false}),
    test::NameBy(&RunCase::what));

TEST(SwayCommand, NoneWithoutSway) {
    const EnvironmentVariable unset("SWAYSOCK", nullptr);
    EXPECT_FALSE(sway::RunCommand("exit"));
    const ScratchFolder folder("sway-ipc");
    const EnvironmentVariable gone("SWAYSOCK", (folder.path() / "no-such.sock").c_str());
    EXPECT_FALSE(sway::RunCommand("exit"));
}

}  // namespace
}  // namespace q
