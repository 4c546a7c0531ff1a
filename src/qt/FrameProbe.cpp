#include "qt/FrameProbe.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstddef>
#include <string>
#include <vector>

#include "core/CloseWindow.h"
#include "forms/Form.h"
#include "qt/FormWindow.h"
#include "qt/QtHost.h"
#include "qt/desktop/RootNotes.h"

namespace q {

bool FrameProbe::Asked() { return !qEnvironmentVariableIsEmpty("QUORVANE_FRAME_PROBE"); }

FrameProbe::FrameProbe(const QtHost& host) : host_(host) {
    if (!Asked()) return;
    // The frame, the quit question, then the ring's slots.
    std::vector<std::string> names{"_QUORVANE_STAGE_FRAME", "_QUORVANE_QUIT_QUESTION"};
    for (std::size_t k = 0; k < RingSize; ++k) names.push_back(RingSlot(k));
    on_ = notes_.Open(names);
}

void FrameProbe::Write(const std::string& text, bool done) {
    // A done frame is kept in its ring slot first, so that whoever sees the
    // latest one can find those it had no time to read.
    if (done) notes_.Put(RingNote + serial_ % RingSize, text);
    notes_.Put(FrameNote, text);
    notes_.Flush();
}

void FrameProbe::QuitQuestion(const void* who, std::uint32_t window, bool shown) {
    if (!on_) return;
    const auto it = quitShownBy_.find(who);
    if (shown ? it != quitShownBy_.end() && it->second == window : it == quitShownBy_.end()) return;
    if (shown) quitShownBy_[who] = window;
    else quitShownBy_.erase(it);
    std::string text;
    for (const auto& [shower, w] : quitShownBy_) text += std::to_string(w) + "\n";
    if (text.empty()) notes_.Remove(QuitNote);
    else notes_.Put(QuitNote, text);
    notes_.Flush();
}

void FrameProbe::LabelMirrored(const Label& label, const QWidget& widget) {
    // The bar's quit question.
    if (!on_) return;
    QuitQuestion(static_cast<const Control*>(&label), std::uint32_t(widget.window()->internalWinId()),
                 label.Visible && label.Caption.get() == q::QuitQuestion);
}

void FrameProbe::MessageBoxOpen(const QWidget& box, const std::string& prompt, bool open) {
    if (prompt == q::QuitQuestion) QuitQuestion(&box, open ? std::uint32_t(box.internalWinId()) : 0, open);
}

void FrameProbe::FormUnloading(const Form& f) {
    for (const Control* c : f.controls()) QuitQuestion(c, 0, false);
}

void FrameProbe::FrameBegun(const Form&, const StageFrame&) {
    if (!on_) return;
    drawing_ = true;
    Write(std::to_string(++serial_) + " busy");
}

// The stage's window is on the screen once Qt has it exposed: before, a
// repaint draws nothing, and the expose paints the canvas whole.
static std::uint32_t ShownWindow(const FormWindow* w) {
    const QWindow* native = w && w->isVisible() ? w->windowHandle() : nullptr;
    return native && native->isExposed() ? std::uint32_t(w->internalWinId()) : 0;
}

std::string FrameProbe::Header(const Form& stage) const {
    const FormWindow* w = host_.WindowFor(stage);
    return std::to_string(serial_) + " done " + std::to_string(ShownWindow(w)) + " " +
           std::to_string(w ? w->devicePixelRatio() : 1.0) + " " + std::to_string(stage.Left / host_.TwipsPerPixelX()) +
           " " + std::to_string(stage.Top / host_.TwipsPerPixelY()) + "\n";
}

void FrameProbe::FrameDone(const Form& stage, const StageFrame& frame) {
    if (!on_) return;
    lastSprites_.clear();
    if (!frame.region.empty())
        for (const StageSprite& s : frame.image)
            lastSprites_ += std::to_string(s.sprite) + " " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n";
    drawing_ = false;
    lastStage_ = &stage;
    toldUnshown_ = !ShownWindow(host_.WindowFor(stage));
    Write(Header(stage) + lastSprites_, true);
}

void FrameProbe::StagePainted(const Form& stage) {
    // A frame being drawn is told as it is done.
    if (!on_ || drawing_ || !toldUnshown_ || &stage != lastStage_ || !ShownWindow(host_.WindowFor(stage))) return;
    toldUnshown_ = false;
    // Busy while the paint goes out: Qt puts its image out through the same
    // connection once the paint event has returned, before the event loop
    // (or the game's DoEvents) goes on.
    Write(std::to_string(++serial_) + " busy");
    paintGoingOut_ = serial_;
    QTimer::singleShot(0, &host_, [this] { PaintOut(); });
}

void FrameProbe::PaintOut() {
    if (!on_ || !paintGoingOut_) return;
    // A frame drawn since is told in its own turn.
    if (paintGoingOut_ == serial_ && !drawing_ && lastStage_) Write(Header(*lastStage_) + lastSprites_, true);
    paintGoingOut_ = 0;
}

}  // namespace q
