// What a watcher outside the desktop host may hear of what it puts on the
// screen: the stage's frames and paints, the bars' captions, message boxes.
// Nothing a watcher does changes what the host does; the host runs the same
// with none (QtHost::Observe), as the player's program does.
#pragma once

#include <string>

class QWidget;

namespace q {

class Form;
class Label;
struct StageFrame;

class HostObserver {
public:
    virtual ~HostObserver() = default;
    // A stage frame is being put on the window; done once its requests have
    // gone out, however the host left it.
    virtual void FrameBegun(const Form& /*stage*/, const StageFrame&) {}
    virtual void FrameDone(const Form& /*stage*/, const StageFrame&) {}
    // The stage's window has painted its image.
    virtual void StagePainted(const Form& /*stage*/) {}
    // The game's DoEvents has handled what was waiting.
    virtual void EventsHandled() {}
    // A label's widget shows the label as the model has it now.
    virtual void LabelMirrored(const Label&, const QWidget& /*widget*/) {}
    // A message box opens with the prompt, or closes.
    virtual void MessageBoxOpen(const QWidget& /*box*/, const std::string& /*prompt*/, bool /*open*/) {}
    // A form is unloaded: its controls are shown no more.
    virtual void FormUnloading(const Form&) {}
};

}  // namespace q
