/*
 * Finds one monitor's work area from panels' struts or from published work-area lists, and carries
 * rectangles and points between X's pixels and Qt's at a screen's scale. PointInQtPixels,
 * WorkAreaInQtPixels and WindowInXPixels keep the monitor's top-left corner where X has it and
 * scale only offsets from it and sizes, rounding each with lround.
 */
#include "qt/desktop/MonitorWorkArea.h"

#include <algorithm>
#include <cmath>

namespace q {

std::optional<PanelStrut> StrutFrom(const std::vector<std::uint32_t>& partial, const std::vector<std::uint32_t>& plain,
                                    QSize screen) {
    PanelStrut s;
    // Values are capped at 2^30 so none turns negative as an int: 0xFFFFFFFF becomes 1073741824.
    auto at = [](const std::vector<std::uint32_t>& v, size_t i) { return int(std::min<std::uint32_t>(v[i], 1u << 30)); };
    if (partial.size() >= 12) {
        s = {at(partial, 0), at(partial, 1), at(partial, 2),  at(partial, 3),  at(partial, 4),  at(partial, 5),
             at(partial, 6), at(partial, 7), at(partial, 8), at(partial, 9), at(partial, 10), at(partial, 11)};
    } else if (plain.size() >= 4) {
        // Along the whole edge.
        s = {at(plain, 0), at(plain, 1), at(plain, 2), at(plain, 3), 0, screen.height() - 1, 0, screen.height() - 1,
             0, screen.width() - 1, 0, screen.width() - 1};
    } else {
        return std::nullopt;
    }
    // With the cap no value is below 0, so this drops a strut that reaches in from no edge.
    if (s.left <= 0 && s.right <= 0 && s.top <= 0 && s.bottom <= 0) return std::nullopt;
    return s;
}

QRect MonitorWorkArea(const QRect& monitor, QSize screen, const std::vector<PanelStrut>& struts) {
    // Edges as the first pixel past them: a band [from, to) overlaps [a, b)
    // when from < b and a < to.
    const int mLeft = monitor.x(), mTop = monitor.y();
    const int mRight = mLeft + monitor.width(), mBottom = mTop + monitor.height();
    int left = mLeft, top = mTop, right = mRight, bottom = mBottom;
    // The band is inclusive and the monitor's span half-open: a bottom panel along x 0 to 1919
    // misses a monitor from x 1920 to 3840, since 1920 <= 1919 fails.
    auto along = [](int start, int end, int from, int to) { return start < to && from <= end; };
    for (const PanelStrut& s : struts) {
        if (s.bottom > 0 && along(s.bottomStartX, s.bottomEndX, mLeft, mRight)) {
            // Bottom and right struts count from the screen's far edge: a 40-pixel bottom strut on
            // a 2160-high screen ends at 2120, inside a monitor from y 1080 to 2160.
            const int edge = screen.height() - s.bottom;
            if (edge < mBottom && edge > mTop) bottom = std::min(bottom, edge);
        }
        if (s.top > 0 && along(s.topStartX, s.topEndX, mLeft, mRight)) {
            if (s.top > mTop && s.top < mBottom) top = std::max(top, s.top);
        }
        if (s.left > 0 && along(s.leftStartY, s.leftEndY, mTop, mBottom)) {
            if (s.left > mLeft && s.left < mRight) left = std::max(left, s.left);
        }
        if (s.right > 0 && along(s.rightStartY, s.rightEndY, mTop, mBottom)) {
            const int edge = screen.width() - s.right;
            if (edge < mRight && edge > mLeft) right = std::min(right, edge);
        }
    }
    // Struts from opposite edges that meet or cross leave nothing, and the monitor is taken whole.
    if (right <= left || bottom <= top) return monitor;
    return QRect(left, top, right - left, bottom - top);
}

std::optional<QRect> MonitorPartOfDesktopWorkArea(const QRect& monitor, const std::vector<std::uint32_t>& areas,
                                                  std::optional<std::uint32_t> desktop) {
    if (areas.size() < 4) return std::nullopt;
    size_t at = desktop ? size_t(*desktop) * 4 : 0;
    if (at + 4 > areas.size()) at = 0;
    auto value = [&areas, at](size_t i) { return int(std::min<std::uint32_t>(areas[at + i], 1u << 30)); };
    const QRect part = QRect(value(0), value(1), value(2), value(3)) & monitor;
    return part.isEmpty() ? monitor : part;
}

std::optional<QRect> PublishedMonitorWorkArea(const QRect& monitor, const std::vector<std::uint32_t>& areas) {
    auto at = [&areas](size_t i) { return int(std::min<std::uint32_t>(areas[i], 1u << 30)); };
    std::optional<QRect> mine;
    for (size_t i = 0; i + 4 <= areas.size(); i += 4) {
        const QRect area(at(i), at(i + 1), at(i + 2), at(i + 3));
        if (area.isEmpty() || !monitor.contains(area)) continue;
        if (!mine || area.width() * area.height() > mine->width() * mine->height()) mine = area;
    }
    return mine;
}

QRect NativeMonitor(const QRect& logical, double scale) {
    // Qt's length is the X length over the scale, rounded: the largest X
    // length is the last whole number below (length + ½) × scale.
    auto widest = [scale](int length) { return int(std::ceil((length + 0.5) * scale - 1e-9)) - 1; };
    return QRect(logical.topLeft(), QSize(widest(logical.width()), widest(logical.height())));
}

QPoint PointInQtPixels(QPoint point, const QRect& logical, double scale) {
    const QPoint o = logical.topLeft();
    // Only the offset from the monitor's corner is scaled: x 2880 on a monitor at 1920, scale 2,
    // gives 1920 + 480 = 2400.
    return o + QPoint(int(std::lround((point.x() - o.x()) / scale)), int(std::lround((point.y() - o.y()) / scale)));
}

QRect WorkAreaInQtPixels(const QRect& area, const QRect& logical, double scale) {
    const QRect native = NativeMonitor(logical, scale);
    const QPoint o = logical.topLeft(), n = native.topLeft();
    auto toQt = [scale](int length) { return int(std::lround(length / scale)); };
    auto toX = [scale](int length) { return int(std::lround(length * scale)); };
    const int left = o.x() + toQt(area.x() - n.x()), top = o.y() + toQt(area.y() - n.y());
    int right = o.x() + toQt(area.x() + area.width() - n.x());
    int bottom = o.y() + toQt(area.y() + area.height() - n.y());
    // A window stretched over the area to the monitor's own edge reaches it
    // on the screen: Qt puts a window at its place times the scale from the
    // screen's corner and makes it its size times the scale, each rounded.
    if (area.right() >= native.right())
        while (n.x() + toX(left - o.x()) + toX(right - left) < area.x() + area.width()) ++right;
    // As with the right edge, the far edge grows a Qt pixel at a time until Qt's window reaches
    // it: a 1920-wide area at 2.25 gives right 853, a window lround(1919.25) = 1919 wide, so right
    // becomes 854.
    if (area.bottom() >= native.bottom())
        while (n.y() + toX(top - o.y()) + toX(bottom - top) < area.y() + area.height()) ++bottom;
    return QRect(left, top, right - left, bottom - top);
}

QRect WindowInXPixels(const QRect& rect, const QRect& logical, double scale) {
    const QPoint o = logical.topLeft();
    auto toX = [scale](int length) { return int(std::lround(length * scale)); };
    // Corner and size are rounded apart, so the far edge may land a pixel from the scaled one.
    return QRect(o + QPoint(toX(rect.x() - o.x()), toX(rect.y() - o.y())), QSize(toX(rect.width()), toX(rect.height())));
}

QRect FootOnWorkArea(const QRect& rect, const QRect& area, const QRect& areaOnX, const QRect& logical, double scale) {
    QRect x = WindowInXPixels(rect, logical, scale);
    const int edge = areaOnX.y() + areaOnX.height();
    // Only a window whose foot is the area's foot in Qt's pixels moves; moveBottom takes the last
    // row, hence edge - 1, and the size check keeps the moved top above 0.
    if (rect.y() + rect.height() == area.y() + area.height() && edge > x.height()) x.moveBottom(edge - 1);
    return x;
}

}  // namespace q
