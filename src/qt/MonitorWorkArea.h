// The work area of one monitor: the monitor less the panels standing on it.
// With several monitors the desktop's one work area (EWMH's _NET_WORKAREA)
// covers the whole screen, the monitors' common rectangle or their union
// depending on the window manager, and Qt's available geometry of a screen
// follows it only now and then: the game reads the panels' struts itself
// (DesktopManners::PrimaryWorkArea).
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

}  // namespace q
