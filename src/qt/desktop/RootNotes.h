// Text notes kept in string properties of the X root window, written through
// the program's own X connection so that the X server holds each in order
// with the requests the program made before it: how the game tells a checker
// beside it what it has put on the screen (FrameProbe.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace q {

class RootNotes {
public:
    // Opens the notes of these property names, numbered in their order.
    // False where the program talks to no X server, or a name cannot be
    // had: no note is written then.
    bool Open(const std::vector<std::string>& names);
    bool IsOpen() const { return connection_ != nullptr; }
    // Replaces note `note`'s text (an unknown note is left alone).
    void Put(std::size_t note, const std::string& text);
    // Removes note `note` from the root.
    void Remove(std::size_t note);
    // Sends what was written to the X server.
    void Flush();

private:
    void* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::vector<std::uint32_t> atoms_;
};

}  // namespace q
