#include "qt/StageView.h"

#include <QPainter>
#include <algorithm>

#include "forms/Form.h"
#include "qt/FormWidgets.h"
#include "qt/FormWindow.h"
#include "qt/GameWindows.h"
#include "qt/HostObserver.h"
#include "qt/QtHost.h"
#include "qt/desktop/WindowManager.h"
#include "stage/RegionBounds.h"

namespace q {

namespace {

// Tells the watcher a frame begun, and done once it is left however.
class FrameWatch {
public:
    FrameWatch(HostObserver* watcher, const Form& stage, const StageFrame& frame)
        : watcher_(watcher), stage_(stage), frame_(frame) {
        if (watcher_) watcher_->FrameBegun(stage_, frame_);
    }
    ~FrameWatch() {
        if (watcher_) watcher_->FrameDone(stage_, frame_);
    }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

private:
    HostObserver* watcher_;
    const Form& stage_;
    const StageFrame& frame_;
};

// Shapes the stage's window: what shows of it, and where it takes clicks.
void ShapeWindow(QWidget& w, const QRegion& shape) {
    w.setMask(shape);
    WindowManager::Chosen().ShapeInputToMask(w);
}

}  // namespace

const StageCanvas* StageView::CanvasFor(const Form& f) const {
    auto it = canvases_.find(&f);
    return it == canvases_.end() ? nullptr : it->second.get();
}

void StageView::FrameReady(Form& stage, const StageFrame& frame) {
    const FrameWatch watched(host_.Observer(), stage, frame);
    FormWindow* w = host_.Windows().WindowFor(stage);
    if (!w) return;
    auto& canvas = canvases_[&stage];
    if (!canvas) canvas = std::make_unique<StageCanvas>();
    // The image covers the box of the figures on the stage; with none it
    // keeps its last box and shows nothing.
    const PixelRect b = RegionBounds(frame.region, std::max(1, stage.Width / host_.TwipsPerPixelX()),
                                     std::max(1, stage.Height / host_.TwipsPerPixelY()));
    QRect box(b.left, b.top, b.right - b.left, b.bottom - b.top);
    if (box.isEmpty()) box = canvas->Box().isEmpty() ? QRect(0, 0, 1, 1) : canvas->Box();
    const QPoint offset = host_.Windows().WindowOffset(stage);
    const bool seeThrough = w->testAttribute(Qt::WA_TranslucentBackground);
    const QColor background = seeThrough ? QColor(Qt::transparent) : ColorOf(stage.BackColor);
    const QRegion changed = canvas->Paint(frame, box, background).translated(box.topLeft() - offset);
    // The window covers the stage's band of figures and never moves; its
    // shape, the one it shows through and the one it takes clicks by (its
    // input shape), is the figures' pixels, and the rest is click-through:
    // clicks there reach whatever lies below. Shape and picture go to the
    // screen together, in one synchronous paint: a window that moved would
    // reach the screen apart from them.
    const QRegion shape = frame.region.empty() ? NothingShows() : spriteRegions_.MaskOf(frame).translated(-offset);
    if (seeThrough && w->isVisible()) {
        // A compositor that ignores the shape shows the window's pixels as
        // they were last drawn where the shape has just left: the figures
        // of the last frame are cleared while still inside it.
        ShapeWindow(*w, w->mask().united(shape));
        w->repaint(changed);
        ShapeWindow(*w, shape);
        return;
    }
    ShapeWindow(*w, shape);
    if (w->isVisible()) w->repaint(changed);
}

void StageView::Paint(QPainter& p, const FormWindow& w, const QRegion& exposed) {
    const Form& form = w.form();
    const auto found = canvases_.find(&form);
    StageCanvas* canvas = found == canvases_.end() ? nullptr : found->second.get();
    const QPoint offset = host_.Windows().WindowOffset(form);
    const QRect box = canvas ? canvas->Box().translated(-offset) : QRect();
    const bool seeThrough = w.testAttribute(Qt::WA_TranslucentBackground);
    // Painted in device pixels, from the image as the device shows it: a
    // logical rectangle scaled by a fractional ratio as a painter scales it
    // may leave a row or a column between it and its neighbour that neither
    // paints, where the window's mask lets the background show.
    const qreal ratio = p.device()->devicePixelRatio();
    const QImage* image = canvas ? &canvas->OnDevice(box.topLeft(), ratio) : nullptr;
    const QRect onDevice = canvas ? DeviceRect(box, ratio) : QRect();
    p.save();
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio), true);
    // Painted a rectangle of the exposed region at a time, each clipped to
    // itself: a copy clipped to a region of many rectangles (the figures'
    // outlines) goes through Qt's span painting, which hands the rows of a
    // large one to its thread pool; one clipped to a rectangle is a plain
    // copy of rows on this thread. A device pixel round each goes too (what
    // it shows there is its own): Qt's clip of the exposed region holds the
    // paint to it.
    for (const QRect& exposedRect : exposed) {
        const QRect r = DeviceRect(exposedRect, ratio).adjusted(-1, -1, 1, 1);
        p.setClipRect(r);
        const QRect inImage = r.intersected(onDevice);
        // Around the stage's image only the form's background, which its
        // input shape hides (a see-through window is left transparent there).
        if (!seeThrough)
            for (const QRect& around : QRegion(r).subtracted(inImage)) p.fillRect(around, ColorOf(form.BackColor));
        if (!inImage.isEmpty()) p.drawImage(inImage.topLeft(), *image, inImage.translated(-onDevice.topLeft()));
    }
    p.restore();
    if (canvas)
        if (HostObserver* watcher = host_.Observer()) watcher->StagePainted(form);
}

}  // namespace q
