#include "qt/QtStage.h"

#include <algorithm>

namespace q {

QRegion NothingShows() { return QRegion(-1, -1, 1, 1); }

namespace {

int DeviceEdge(int x, qreal ratio) { return qRound(x * ratio); }

// The logical pixels, from `from`, that device pixels `first` on show at
// `ratio`, one a device pixel (`count` of them).
std::vector<int> LogicalOf(int first, int count, int from, qreal ratio) {
    std::vector<int> logical(size_t(std::max(0, count)));
    int x = from;
    for (int d = first; d < first + count; ++d) {
        while (DeviceEdge(x + 1, ratio) <= d) ++x;
        logical[size_t(d - first)] = x;
    }
    return logical;
}

}  // namespace

QRect DeviceRect(const QRect& r, qreal ratio) {
    return QRect(QPoint(DeviceEdge(r.left(), ratio), DeviceEdge(r.top(), ratio)),
                 QPoint(DeviceEdge(r.left() + r.width(), ratio) - 1, DeviceEdge(r.top() + r.height(), ratio) - 1));
}

QRegion StageCanvas::Paint(const StageFrame& frame, QRect box, QColor background) {
    QRegion changed;
    if (box_ != box || background_ != background) {
        // A see-through background needs the image's alpha.
        const QImage::Format format = background.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
        if (image_.size() != box.size() || image_.format() != format) image_ = QImage(box.size(), format);
        image_.fill(background);
        box_ = box;
        background_ = background;
        painted_.clear();
        changed = QRegion(image_.rect());
        deviceRatio_ = 0;
    }
    // The sprites of the last paint go; the image holds exactly the frame's.
    const QRect bounds = image_.rect();
    const std::uint32_t back = qPremultiply(background.rgba());
    for (const QRect& r : painted_) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill_n(reinterpret_cast<std::uint32_t*>(image_.scanLine(y)) + r.left(), r.width(), back);
        changed += r;
    }
    painted_.clear();
    for (const StageSprite& s : frame.image) {
        const int sx = s.x - box.left(), sy = s.y - box.top();  // the sprite's place in the image
        // Only the pixels inside the sprite's outline are written, so the
        // key-coloured surround never covers what lies below.
        for (int k = 0; k < s.outlineCount; ++k) {
            const PixelRect& o = s.outline[k];
            const QRect r = QRect(sx + o.left, sy + o.top, o.right - o.left, o.bottom - o.top).intersected(bounds);
            if (r.isEmpty()) continue;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const std::uint8_t* src = s.pixels + size_t(y - sy) * size_t(s.width) + size_t(r.left() - sx);
                std::transform(src, src + r.width(), reinterpret_cast<std::uint32_t*>(image_.scanLine(y)) + r.left(),
                               [&s](std::uint8_t i) { return OpaquePixel(s.palette[i]); });
            }
        }
        const QRect whole = QRect(sx, sy, s.width, s.height).intersected(bounds);
        if (!whole.isEmpty()) {
            painted_.push_back(whole);
            changed += whole;
        }
    }
    deviceStale_ += changed;
    return changed;
}

const QImage& StageCanvas::OnDevice(QPoint at, qreal ratio) {
    if (ratio == 1) {
        // The image itself; a device image is made whole once a ratio asks for one.
        device_ = QImage();
        deviceRatio_ = 1;
        deviceStale_ = QRegion();
        return image_;
    }
    if (ratio != deviceRatio_ || at != deviceAt_) {
        const QRect onDevice = DeviceRect(QRect(at, image_.size()), ratio);
        device_ = QImage(onDevice.size(), image_.format());
        deviceAt_ = at;
        deviceRatio_ = ratio;
        deviceStale_ = QRegion(image_.rect());
    }
    ScaleOntoDevice(deviceStale_);
    deviceStale_ = QRegion();
    return device_;
}

void StageCanvas::ScaleOntoDevice(const QRegion& part) {
    const QPoint origin = DeviceRect(QRect(deviceAt_, QSize(1, 1)), deviceRatio_).topLeft();
    for (const QRect& r : part) {
        // The device pixels of the part, in the device image.
        const QRect d = DeviceRect(r.translated(deviceAt_), deviceRatio_).translated(-origin).intersected(device_.rect());
        if (d.isEmpty()) continue;
        const std::vector<int> columns = LogicalOf(d.left() + origin.x(), d.width(), r.left() + deviceAt_.x(), deviceRatio_);
        const std::vector<int> rows = LogicalOf(d.top() + origin.y(), d.height(), r.top() + deviceAt_.y(), deviceRatio_);
        for (int y = 0; y < d.height(); ++y) {
            const auto* from = reinterpret_cast<const std::uint32_t*>(image_.constScanLine(rows[size_t(y)] - deviceAt_.y()));
            auto* to = reinterpret_cast<std::uint32_t*>(device_.scanLine(d.top() + y)) + d.left();
            for (int x = 0; x < d.width(); ++x) to[x] = from[columns[size_t(x)] - deviceAt_.x()];
        }
    }
}

const QRegion& SpriteRegions::Of(const StageSprite& s) {
    const size_t n = size_t(std::max(0, s.sprite));
    if (n >= regions_.size()) {
        regions_.resize(n + 1);
        madeFrom_.resize(n + 1, nullptr);
    }
    if (madeFrom_[n] != s.outline || regions_[n].isEmpty()) {
        // The outline is in the form Qt keeps regions in: bands from the
        // top, each a row of rectangles that neither touch nor overlap.
        std::vector<QRect> rects;
        rects.reserve(size_t(s.outlineCount));
        for (int k = 0; k < s.outlineCount; ++k) {
            const PixelRect& o = s.outline[k];
            rects.emplace_back(o.left, o.top, o.right - o.left, o.bottom - o.top);
        }
        QRegion r;
        r.setRects(rects.data(), int(rects.size()));
        regions_[n] = r;
        madeFrom_[n] = s.outline;
    }
    return regions_[n];
}

QRegion SpriteRegions::MaskOf(const StageFrame& frame) {
    if (frame.region.empty()) return NothingShows();
    // A frame with a region holds just the sprites drawn since the last apply.
    QRegion mask;
    for (const StageSprite& s : frame.image) mask += Of(s).translated(s.x, s.y);
    return mask;
}

}  // namespace q
