// The work area of one monitor: the monitor less the panels standing on it.
// With several monitors the desktop's one work area (EWMH's _NET_WORKAREA)
// covers the whole screen, the monitors' common rectangle or their union
// depending on the window manager, and Qt's available geometry of a screen
// follows it only now and then: the game reads the panels' struts itself
// (WindowManager::PrimaryWorkArea), or takes the monitor's own where the
// window manager publishes each monitor's, or, where no panel has a strut
// (a Wayland compositor's panels), the monitor's part of the desktop's.
#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>
#include <vector>

namespace q {

// A panel's claim on an edge of the screen (EWMH's _NET_WM_STRUT_PARTIAL):
// how far it reaches in from each edge of the whole X screen, and along
// which stretch of that edge (the first and last pixel, inclusive).
struct PanelStrut {
    int left = 0, right = 0, top = 0, bottom = 0;
    int leftStartY = 0, leftEndY = 0, rightStartY = 0, rightEndY = 0;
    int topStartX = 0, topEndX = 0, bottomStartX = 0, bottomEndX = 0;
};

// A window's strut from its _NET_WM_STRUT_PARTIAL (12 values), or failing
// that its _NET_WM_STRUT (4 values, each along the whole edge of a screen
// of `screen` size); none when it has neither or claims nothing.
std::optional<PanelStrut> StrutFrom(const std::vector<std::uint32_t>& partial, const std::vector<std::uint32_t>& plain,
                                    QSize screen);

// The monitor's rectangle less the struts that reach into it, on an X
// screen of `screen` size (the struts' edges are the screen's). A strut
// whose band does not overlap the monitor belongs to another monitor; one
// whose band would swallow the monitor whole is no panel at its edge and
// counts for nothing.
QRect MonitorWorkArea(const QRect& monitor, QSize screen, const std::vector<PanelStrut>& struts);

// The monitor's part of the desktop's one work area (EWMH's _NET_WORKAREA:
// four values a desktop, x, y, width, height, in X's pixels), of the
// desktop numbered `desktop`, or the first where that one has none: the
// monitor whole where the two do not meet. None where none is published.
std::optional<QRect> MonitorPartOfDesktopWorkArea(const QRect& monitor, const std::vector<std::uint32_t>& areas,
                                                  std::optional<std::uint32_t> desktop);

// The monitor's work area among those a window manager publishes for each
// monitor (four values a monitor: x, y, width, height, in X's pixels, in
// the order of its own list of monitors): the one that lies on the
// monitor, the largest where several do. None where none does.
std::optional<QRect> PublishedMonitorWorkArea(const QRect& monitor, const std::vector<std::uint32_t>& areas);

// A monitor in X's pixels as far as Qt's screen of it tells: Qt keeps the
// screen's top-left corner as X has it and rounds its size at `scale` to
// whole pixels of its own, so that several sizes may come to the same one.
// The largest of them.
QRect NativeMonitor(const QRect& logical, double scale);

// A point in X's pixels on the monitor Qt shows as `logical` at `scale`, in
// Qt's pixels: Qt measures each screen from its own top-left corner, which
// it keeps where X has it, and rounds to the nearest pixel.
QPoint PointInQtPixels(QPoint point, const QRect& logical, double scale);

// A monitor's work area in X's pixels (within NativeMonitor(logical,
// scale)) in Qt's pixels, on the monitor Qt shows as `logical` at `scale`.
// Each edge lands on the nearest of Qt's pixels, but a far edge where the
// work area reaches the monitor's own edge lands where a window stretched
// over the work area reaches that edge on the screen: the monitor need not
// be a whole number of Qt's pixels wide (1920 pixels at 2.25 are 853⅓).
QRect WorkAreaInQtPixels(const QRect& area, const QRect& logical, double scale);

// Where Qt puts a window it shows as `rect` on the monitor it shows as
// `logical` at `scale`, in X's pixels: its top-left corner as a point of
// that monitor, its size times the scale, each rounded on its own.
QRect WindowInXPixels(const QRect& rect, const QRect& logical, double scale);

// Where a window Qt shows as `rect` is put in X's pixels so that a foot on
// the foot of the work area (`area` in Qt's pixels, `areaOnX` in X's) lies
// on the work area's edge: Qt's own rounding can leave it a pixel into the
// panel below, or a pixel short of it, at a ratio that is no whole number.
// The window keeps its size and moves by that pixel; any other window
// stands where Qt puts it.
QRect FootOnWorkArea(const QRect& rect, const QRect& area, const QRect& areaOnX, const QRect& logical, double scale);

}  // namespace q
