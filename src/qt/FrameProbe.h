// What the stage last drew, told to whoever checks the screen against it.
// With QUORVANE_FRAME_PROBE set in the environment, on an X display, each
// stage frame is written to the root window's property
// _QUORVANE_STAGE_FRAME through the program's own X connection, so that the
// X server holds it in order with the frame's own requests:
//   "N busy"                          while frame N is being put on screen
//   "N done WINDOW DPR LEFT TOP\n"    once its requests have gone out, then
//   "SPRITE X Y\n" ...                its sprites in painting order
// WINDOW is the stage's X window (0 for none, or for one that is not on the
// screen yet: a window the window manager has yet to map takes no pixels,
// and Qt paints it whole once it is exposed), DPR its device pixel ratio,
// LEFT and TOP the stage form's place on the screen and X, Y each sprite's
// place on the form, in pixels. Whoever reads the property while it says
// "done" sees on screen what frame N shows, and nothing of frame N + 1.
// A frame told while its window was not on the screen yet is told again,
// under the next number, once the window's first paint has gone out.
// Each done frame is also kept in the root's property
// _QUORVANE_STAGE_FRAME_K, K its number modulo RingSize, until a later frame
// takes the slot: a reader kept busy while several frames went by reads
// them there (the screen may show any of them).
// Without the variable no probe is made (main.cpp), and the host runs
// without one. With it the game's quit question is told too, as a person at the desktop
// reads it: while it is open, in a message box or on a bar, the root's
// property _QUORVANE_QUIT_QUESTION holds the X windows that show it, one a
// line; it goes once none does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "qt/HostObserver.h"
#include "qt/desktop/RootNotes.h"

namespace q {

class Control;
class Form;
class QtHost;
struct StageFrame;

// Watches the host it is given (QtHost::Observe).
class FrameProbe : public HostObserver {
public:
    // Whether the environment asks for a probe.
    static bool Asked();
    explicit FrameProbe(const QtHost& host);
    // Whether it can tell anything (an X display to write to).
    bool On() const { return on_; }

    void FrameBegun(const Form& stage, const StageFrame& frame) override;
    void FrameDone(const Form& stage, const StageFrame& frame) override;
    // The stage's window painted: the first paint of a window that was not on
    // the screen when the last frame was told puts that frame out.
    void StagePainted(const Form& stage) override;
    // Once the events are handled: the frame a first paint put out is done.
    void EventsHandled() override { PaintOut(); }
    void LabelMirrored(const Label& label, const QWidget& widget) override;
    void MessageBoxOpen(const QWidget& box, const std::string& prompt, bool open) override;
    void FormUnloading(const Form& f) override;

    static constexpr std::size_t RingSize = 64;
    // The root's property that keeps frame `serial` until the ring comes round.
    static std::string RingSlot(std::uint64_t serial) {
        return "_QUORVANE_STAGE_FRAME_" + std::to_string(serial % RingSize);
    }
    // The quit question shown, or no longer, by `who` (a message box, a
    // bar's label) in the X window `window`.
    void QuitQuestion(const void* who, std::uint32_t window, bool shown);

private:
    void PaintOut();
    // `done`: a frame done, kept in its ring slot too.
    void Write(const std::string& text, bool done = false);
    std::string Header(const Form& stage) const;

    const QtHost& host_;

    // The last frame's sprites, and whether it was told with no window on
    // the screen.
    const Form* lastStage_ = nullptr;
    std::string lastSprites_;
    bool toldUnshown_ = false;
    bool drawing_ = false;  // between FrameBegun and FrameDone
    std::uint64_t paintGoingOut_ = 0;  // the number a first paint is told under

    bool on_ = false;
    std::uint64_t serial_ = 0;
    // The root's properties: the frame, the quit question, the ring.
    static constexpr std::size_t FrameNote = 0, QuitNote = 1, RingNote = 2;
    RootNotes notes_;
    std::map<const void*, std::uint32_t> quitShownBy_;
};

}  // namespace q
