// The stage form on the desktop: each frame painted into the form's
// persistent image, the window's input shape set to the figures' outlines
// (click-through everywhere else), and the image painted into the window.
#pragma once

#include <QRect>
#include <QRegion>
#include <memory>
#include <unordered_map>

#include "forms/Host.h"
#include "qt/QtStage.h"

class QPainter;

namespace q {

class Form;
class FormWindow;
class QtHost;

class StageView {
public:
    explicit StageView(QtHost& host) : host_(host) {}

    // The persistent image of a stage form, or null for a form that never
    // showed a frame.
    const StageCanvas* CanvasFor(const Form& f) const;
    // A frame of the stage drawn: into its image, its window's input shape
    // and the window.
    void FrameReady(Form& stage, const StageFrame& frame);
    // Paints the part `exposed` of a form's window: the stage's image where
    // it has one, the form's background around it.
    void Paint(QPainter& p, const FormWindow& w, const QRegion& exposed);
    // An unloaded form's image is made anew at its next frame.
    void Forget(const Form& f) { canvases_.erase(&f); }

private:
    QtHost& host_;
    std::unordered_map<const Form*, std::unique_ptr<StageCanvas>> canvases_;
    SpriteRegions spriteRegions_;
};

}  // namespace q
