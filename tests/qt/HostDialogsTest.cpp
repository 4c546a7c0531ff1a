// Where the game's popup menu opens at the pointer, within the game's work
// area: at the figures' feet, above the bar and a panel at the foot, it
// opens upward as it does on one monitor, whatever room the monitor has
// below the work area.
#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

#include "qt/HostDialogs.h"

namespace q {
namespace {

TEST(MenuPlace, OpensWhereTheWorkAreaHasRoom) {
    // A monitor 1080 high, a dock of 40 at its foot; the menu 120 by 180.
    const QRect area(0, 0, 1920, 1040), right(1920, 0, 1920, 1040);
    const QSize menu(120, 180);
    struct Case {
        std::string what;
        QPoint pointer;
        QRect area;
        QPoint place;
    };
    const std::vector<Case> cases = {
        {"on a figure above the bar: upward, its foot at the pointer", QPoint(500, 1015), area, QPoint(500, 835)},
        {"with just the room below: downward", QPoint(500, 860), area, QPoint(500, 860)},
        {"a pixel short of it: upward", QPoint(500, 861), area, QPoint(500, 681)},
        {"at the right edge: to the pointer's left", QPoint(1900, 1015), area, QPoint(1780, 835)},
        {"on the primary to the right of another", QPoint(2000, 1015), right, QPoint(2000, 835)},
        {"no room above or below: down from the area's top", QPoint(500, 100), QRect(0, 0, 1920, 150),
         QPoint(500, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MenuPlace(c.pointer, menu, c.area), c.place);
    }
}

}  // namespace
}  // namespace q
