// A monitor's work area from the panels' struts: each panel cuts only the
// monitor its band reaches into, measured from the edges of the whole X
// screen; or the one the window manager publishes for it, or its part of
// the desktop's one. tests/qt/desktop_two_monitors.sh plays it on two
// monitors.
#include <gtest/gtest.h>

#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qt/desktop/MonitorWorkArea.h"

namespace q {
namespace {

// A strut on one edge only, along [from, to] of that edge.
PanelStrut Bottom(int reach, int from, int to) {
    PanelStrut s;
    s.bottom = reach, s.bottomStartX = from, s.bottomEndX = to;
    return s;
}
PanelStrut Top(int reach, int from, int to) {
    PanelStrut s;
    s.top = reach, s.topStartX = from, s.topEndX = to;
    return s;
}
PanelStrut Left(int reach, int from, int to) {
    PanelStrut s;
    s.left = reach, s.leftStartY = from, s.leftEndY = to;
    return s;
}
PanelStrut Right(int reach, int from, int to) {
    PanelStrut s;
    s.right = reach, s.rightStartY = from, s.rightEndY = to;
    return s;
}

TEST(MonitorWorkArea, EachPanelCutsOnlyTheMonitorItStandsOn) {
    // Two monitors side by side, one above the other, and of two heights.
    const QRect left(0, 0, 1920, 1080), right(1920, 0, 1920, 1080);
    const QSize wide(3840, 1080);
    const QRect upper(0, 0, 1920, 1080), lower(0, 1080, 1920, 1080);
    const QSize tall(1920, 2160);
    const QRect small(0, 0, 1920, 1080), big(1920, 0, 2560, 1440);
    const QSize mixed(4480, 1440);
    struct Case {
        std::string what;
        QRect monitor;
        QSize screen;
        std::vector<PanelStrut> struts;
        QRect area;
    };
    const std::vector<Case> cases = {
        {"a taskbar at the bottom of each: the left one", left, wide,
         {Bottom(30, 0, 1919), Bottom(30, 1920, 3839)}, QRect(0, 0, 1920, 1050)},
        {"a taskbar at the bottom of each: the right one", right, wide,
         {Bottom(30, 0, 1919), Bottom(30, 1920, 3839)}, QRect(1920, 0, 1920, 1050)},
        {"a taskbar only on the right: the left monitor keeps its bottom", left, wide,
         {Bottom(30, 1920, 3839)}, left},
        {"a band ending on the last pixel before the monitor misses it", right, wide,
         {Bottom(30, 0, 1919), Top(24, 0, 1919)}, right},
        {"a band starting on the monitor's last pixel reaches it", left, wide,
         {Bottom(30, 1919, 3839)}, QRect(0, 0, 1920, 1050)},
        {"panels at the top and bottom, the taller of two at one edge", left, wide,
         {Top(24, 0, 1919), Bottom(30, 0, 1919), Bottom(40, 0, 600)}, QRect(0, 24, 1920, 1016)},
        {"the lower of two stacked monitors: its bottom panel", lower, tall,
         {Bottom(30, 0, 1919)}, QRect(0, 1080, 1920, 1050)},
        {"the upper one: the lower one's panel is not on it", upper, tall,
         {Bottom(30, 0, 1919)}, upper},
        // A panel at the bottom of the upper monitor reaches in from the
        // screen's bottom edge across the whole lower one.
        {"the upper one's own bottom panel", upper, tall, {Bottom(1110, 0, 1919)}, QRect(0, 0, 1920, 1050)},
        {"and it is no panel of the lower one, which it would swallow", lower, tall, {Bottom(1110, 0, 1919)}, lower},
        {"the shorter monitor's taskbar reaches in past the taller one's bottom", small, mixed,
         {Bottom(390, 0, 1919)}, QRect(0, 0, 1920, 1050)},
        {"the taller one's taskbar", big, mixed,
         {Bottom(390, 0, 1919), Bottom(30, 1920, 4479)}, QRect(1920, 0, 2560, 1410)},
        {"a dock at the left of the right monitor", right, wide, {Left(1968, 0, 1079)}, QRect(1968, 0, 1872, 1080)},
        {"which the left monitor does not have", left, wide, {Left(1968, 0, 1079)}, left},
        {"a dock at the right of the left monitor", left, wide, {Right(1968, 0, 1079)}, QRect(0, 0, 1872, 1080)},
        {"which the right monitor does not have", right, wide, {Right(1968, 0, 1079)}, right},
        {"no panel at all", left, wide, {}, left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MonitorWorkArea(c.monitor, c.screen, c.struts), c.area);
    }
}

TEST(MonitorWorkArea, StrutsAreReadFromEitherProperty) {
    const QSize screen(3840, 1080);
    // The partial strut wins; the plain one reaches along the whole edge.
    const auto partial = StrutFrom({0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 1920, 3839}, {0, 0, 0, 99}, screen);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->bottom, 30);
    EXPECT_EQ(MonitorWorkArea(QRect(0, 0, 1920, 1080), screen, {*partial}), QRect(0, 0, 1920, 1080));
    const auto plain = StrutFrom({}, {0, 0, 0, 30}, screen);
    ASSERT_TRUE(plain);
    EXPECT_EQ(MonitorWorkArea(QRect(0, 0, 1920, 1080), screen, {*plain}), QRect(0, 0, 1920, 1050));
    EXPECT_EQ(MonitorWorkArea(QRect(1920, 0, 1920, 1080), screen, {*plain}), QRect(1920, 0, 1920, 1050));
    // A window claiming nothing, or with a short property, is no panel.
    EXPECT_FALSE(StrutFrom({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, screen));
    EXPECT_FALSE(StrutFrom({0, 0, 0, 30}, {0, 0}, screen));
    EXPECT_FALSE(StrutFrom({}, {}, screen));
}

TEST(MonitorWorkArea, PublishedForEachMonitorIsTheOneOnTheMonitor) {
    // GNOME's two monitors: the left one with its top bar and dock, the
    // right one bare, listed in the window manager's own order.
    const QRect left(0, 0, 1920, 1080), right(1920, 0, 1920, 1080);
    const std::vector<std::uint32_t> leftFirst{0, 32, 1920, 964, 1920, 0, 1920, 1080};
    const std::vector<std::uint32_t> rightFirst{1920, 0, 1920, 1080, 0, 32, 1920, 964};
    struct Case {
        std::string what;
        QRect monitor;
        std::vector<std::uint32_t> areas;
        std::optional<QRect> area;
    };
    const std::vector<Case> cases = {
        {"the left one, listed first", left, leftFirst, QRect(0, 32, 1920, 964)},
        {"the left one, listed last", left, rightFirst, QRect(0, 32, 1920, 964)},
        {"the right one", right, leftFirst, right},
        {"the primary on the right of a laptop's smaller screen", QRect(1366, 0, 1920, 1080),
         {0, 0, 1366, 768, 1366, 32, 1920, 964}, QRect(1366, 32, 1920, 964)},
        {"mirrored monitors give the same area twice", left, {0, 32, 1920, 964, 0, 32, 1920, 964},
         QRect(0, 32, 1920, 964)},
        {"an area across both monitors is neither's", left, {0, 0, 3840, 1080}, std::nullopt},
        {"none lies on a monitor the window manager does not know", QRect(0, 1080, 1920, 1080), leftFirst,
         std::nullopt},
        {"an empty area is no monitor's", left, {0, 32, 0, 0, 1920, 0, 1920, 1080}, std::nullopt},
        {"values short of a whole area are left out", left, {1920, 0, 1920, 1080, 0, 32, 1920}, std::nullopt},
        {"none published", left, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PublishedMonitorWorkArea(c.monitor, c.areas), c.area);
    }
}

TEST(MonitorWorkArea, DesktopsOneAreaOnAMonitorIsWhereTheyMeet) {
    // KWin on two outputs, Plasma's panel 44 high at the foot of one: one
    // area across both, for each of two desktops.
    const QRect left(0, 0, 1920, 1080), right(1920, 0, 1920, 1080);
    const std::vector<std::uint32_t> two{0, 0, 3840, 1036, 0, 0, 3840, 1080};
    struct Case {
        std::string what;
        QRect monitor;
        std::vector<std::uint32_t> areas;
        std::optional<std::uint32_t> desktop;
        std::optional<QRect> area;
    };
    const std::vector<Case> cases = {
        {"the left output's part", left, two, 0, QRect(0, 0, 1920, 1036)},
        {"the right output's part", right, two, 0, QRect(1920, 0, 1920, 1036)},
        {"the current desktop's", left, two, 1, left},
        {"the first where the current one has none", left, two, 2, QRect(0, 0, 1920, 1036)},
        {"the first where no desktop is current", left, two, std::nullopt, QRect(0, 0, 1920, 1036)},
        {"an area off the monitor leaves it whole", right, {0, 0, 1920, 1036}, 0, right},
        {"none published", left, {}, 0, std::nullopt},
        {"values short of a whole area", left, {0, 0, 3840}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MonitorPartOfDesktopWorkArea(c.monitor, c.areas, c.desktop), c.area);
    }
}

TEST(MonitorWorkArea, AreaReachingTheMonitorsEdgeReachesItInQtsPixels) {
    // Qt's screen at each scale as Qt rounds it: 1920 by 1080 at 2.25 (a
    // desktop's 1.5, with Qt asked for 1.5 again) is 853 by 480.
    struct Case {
        std::string what;
        QRect logical;
        double scale;
        QRect area;      // in X's pixels
        QRect expected;  // in Qt's
    };
    const std::vector<Case> cases = {
        {"unscaled", QRect(0, 0, 1920, 1080), 1, QRect(0, 0, 1920, 1050), QRect(0, 0, 1920, 1050)},
        {"at 1.5, whole pixels both ways", QRect(0, 0, 1280, 720), 1.5, QRect(0, 0, 1920, 1050), QRect(0, 0, 1280, 700)},
        {"at 2.25 the right edge needs a pixel more; the panel's edge stays nearest", QRect(0, 0, 853, 480), 2.25,
         QRect(0, 0, 1920, 1050), QRect(0, 0, 854, 467)},
        {"at 2.25 a second monitor the same", QRect(1920, 0, 853, 480), 2.25, QRect(1920, 0, 1920, 1050),
         QRect(1920, 0, 854, 467)},
        {"at 2.25 with a panel on the left, from where the area starts", QRect(0, 0, 853, 480), 2.25,
         QRect(45, 0, 1875, 1080), QRect(20, 0, 834, 480)},
        {"at 2.25 a panel's edge on the right is no monitor's: nearest, short of the panel", QRect(0, 0, 853, 480), 2.25,
         QRect(0, 0, 1900, 1080), QRect(0, 0, 844, 480)},
        {"at 1.75 the nearest pixel reaches the edge already", QRect(0, 0, 1097, 617), 1.75, QRect(0, 0, 1920, 1050),
         QRect(0, 0, 1097, 600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect monitor = NativeMonitor(c.logical, c.scale);
        EXPECT_EQ(WorkAreaInQtPixels(c.area & monitor, c.logical, c.scale), c.expected);
    }
    // The monitor's size in X's pixels is the largest Qt rounds to its own.
    EXPECT_EQ(NativeMonitor(QRect(0, 0, 853, 480), 2.25), QRect(0, 0, 1920, 1081));
    EXPECT_EQ(NativeMonitor(QRect(1920, 0, 1280, 720), 1.5), QRect(1920, 0, 1920, 1080));
    EXPECT_EQ(NativeMonitor(QRect(0, 0, 1920, 1080), 1), QRect(0, 0, 1920, 1080));
}

TEST(MonitorWorkArea, PointsAreMeasuredFromTheirMonitorsCorner) {
    // A window's place as X has it, on the primary monitor at the left or
    // to the right of another 1920 wide. Qt's screen keeps its corner and
    // shrinks by the ratio from there: at 1.5 the right monitor is Qt's
    // 1920..3200, not 1280..2560.
    struct Case {
        std::string what;
        QRect logical;
        double scale;
        QPoint x;         // in X's pixels
        QPoint expected;  // in Qt's
    };
    const std::vector<Case> cases = {
        {"at the origin, unscaled", QRect(0, 0, 1920, 1080), 1, QPoint(150, 1031), QPoint(150, 1031)},
        {"at the origin at 1.5", QRect(0, 0, 1280, 720), 1.5, QPoint(150, 1050), QPoint(100, 700)},
        {"at the origin at 1.5, to the nearest pixel", QRect(0, 0, 1280, 720), 1.5, QPoint(151, 1031),
         QPoint(101, 687)},
        {"at the origin at 2", QRect(0, 0, 960, 540), 2, QPoint(150, 1050), QPoint(75, 525)},
        {"on the right, unscaled", QRect(1920, 0, 1920, 1080), 1, QPoint(2070, 1031), QPoint(2070, 1031)},
        {"on the right at 1.5", QRect(1920, 0, 1280, 720), 1.5, QPoint(2070, 1050), QPoint(2020, 700)},
        {"on the right at 1.5, its corner", QRect(1920, 0, 1280, 720), 1.5, QPoint(1920, 0), QPoint(1920, 0)},
        {"on the right at 1.5, to the nearest pixel", QRect(1920, 0, 1280, 720), 1.5, QPoint(1921, 1031),
         QPoint(1921, 687)},
        {"on the right at 2", QRect(1920, 0, 960, 540), 2, QPoint(2070, 1050), QPoint(1995, 525)},
        {"on the right at 2, its far corner", QRect(1920, 0, 960, 540), 2, QPoint(3840, 1080), QPoint(2880, 540)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PointInQtPixels(c.x, c.logical, c.scale), c.expected);
    }
}

TEST(MonitorWorkArea, FootOnTheWorkAreaStaysOutOfThePanel) {
    // The bar, 13 of Qt's pixels high, with its foot on the work area's
    // (Qt's 700, X's 1050 above a 30-pixel taskbar). Qt would put it at
    // 687 × 1.5 = 1030.5 → 1031, 13 × 1.5 = 19.5 → 20 high: a row into the
    // taskbar. Above a taskbar of 41 (X's 1039, Qt's nearest 693) it would
    // reach 680 × 1.5 + 20 = 1040. It moves up by that row, as high as Qt
    // makes it (Qt has the window manager size it in steps of 2).
    struct Case {
        std::string what;
        QRect logical;
        double scale;
        QRect window, area, areaOnX;
        QRect expected;
    };
    const QRect one(0, 0, 1280, 720), right(1920, 0, 1280, 720);
    const std::vector<Case> cases = {
        {"one monitor at 1.5, a taskbar of 30", one, 1.5, QRect(0, 687, 1280, 13), QRect(0, 0, 1280, 700),
         QRect(0, 0, 1920, 1050), QRect(0, 1030, 1920, 20)},
        {"a taskbar of 41", one, 1.5, QRect(0, 680, 1280, 13), QRect(0, 0, 1280, 693), QRect(0, 0, 1920, 1039),
         QRect(0, 1019, 1920, 20)},
        {"a taskbar of 40: Qt's rounding lands on the edge already", one, 1.5, QRect(0, 680, 1280, 13),
         QRect(0, 0, 1280, 693), QRect(0, 0, 1920, 1040), QRect(0, 1020, 1920, 20)},
        {"the primary to the right of another", right, 1.5, QRect(1920, 687, 1280, 13), QRect(1920, 0, 1280, 700),
         QRect(1920, 0, 1920, 1050), QRect(1920, 1030, 1920, 20)},
        {"a window not at the foot stands where Qt puts it", one, 1.5, QRect(523, 287, 233, 145),
         QRect(0, 0, 1280, 700), QRect(0, 0, 1920, 1050), QRect(785, 431, 350, 218)},
        {"unscaled", QRect(0, 0, 1920, 1080), 1, QRect(0, 1037, 1920, 13), QRect(0, 0, 1920, 1050),
         QRect(0, 0, 1920, 1050), QRect(0, 1037, 1920, 13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FootOnWorkArea(c.window, c.area, c.areaOnX, c.logical, c.scale), c.expected);
    }
}

}  // namespace
}  // namespace q
