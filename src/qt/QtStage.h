// The stage form on the desktop: its persistent image, painted sprite by
// sprite inside each sprite's outline, and the window mask of a frame, made
// from the region of each sprite number, built once. The game's stage is as
// wide and high as the screen; the real window covers only the box of the
// figures shown, and its image holds just that box.
#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <vector>

#include "forms/Host.h"

namespace q {

// The part of the form's persistent image inside `Box()`: the sprites
// painted since it was last cleared, over the form's background.
class StageCanvas {
public:
    // Paints the frame's image inside `box` (in pixels of the form); gives
    // back the area that changed, in pixels of the image. A background
    // with alpha below 255 leaves the image's alpha there.
    QRegion Paint(const StageFrame& frame, QRect box, QColor background);
    const QImage& Image() const { return image_; }
    // Where the image lies on the form.
    QRect Box() const { return box_; }
    // The image as a window shows it at device pixel ratio `ratio`, its box
    // at `at` in the window's logical pixels: the device pixels of
    // `DeviceRect(QRect(at, Box().size()), ratio)`, each its logical pixel's
    // (nearest neighbour, as `DeviceRect` gives them). Made anew only where
    // the image changed since it was last asked for.
    const QImage& OnDevice(QPoint at, qreal ratio);

private:
    void ScaleOntoDevice(const QRegion& part);

    QImage image_;
    QRect box_;
    QColor background_;
    std::vector<QRect> painted_;
    // The image on the device, where it lies on the window there, and the
    // part of the image changed since it was made.
    QImage device_;
    QPoint deviceAt_;
    qreal deviceRatio_ = 0;
    QRegion deviceStale_;
};

// The device pixels a window shows logical rectangle `r` (in the window's
// pixels) on at device pixel ratio `ratio`: each edge at its place times the
// ratio, rounded, as Qt puts a region's edges (the window's mask, a paint's
// clip) on the device. Neighbouring rectangles share their edges there, so
// that every device pixel is one logical pixel's.
QRect DeviceRect(const QRect& r, qreal ratio);

// The window region of every sprite number, made from its outline once.
class SpriteRegions {
public:
    const QRegion& Of(const StageSprite& s);
    // The window mask of a frame: the union of its sprites' regions at their
    // places, or a mask that shows nothing at all for an empty frame.
    QRegion MaskOf(const StageFrame& frame);

private:
    std::vector<QRegion> regions_;
    std::vector<const PixelRect*> madeFrom_;
};

// A mask with no pixel inside any window (an empty QRegion would mean "no
// mask", the whole window).
QRegion NothingShows();

}  // namespace q
