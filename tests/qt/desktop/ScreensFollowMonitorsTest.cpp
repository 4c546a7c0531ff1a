// The toolkit's screens after a monitor is removed while another program's
// window on the root moves at the same moment, as i3 moves its frames when
// a monitor goes; on a real X display (tests/qt/on_xvfb.sh with
// ON_XVFB_MONITORS=2: two monitors side by side, the left one the primary,
// holding the screen's output). The X server tells a monitor removed by a
// configure of the root, which the toolkit takes for the screen's and reads
// the monitors anew at; the game hears the root's children's changes too
// (the lift's), and the window moved must not keep the screen's from the
// toolkit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <sys/uio.h>

#include "qt/desktop/WindowManager.h"

// A rectangle as a failure shows it.
void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace q {
namespace {

// RandR 1.5's DeleteMonitor, as libxcb's RandR binding sends it (its
// headers need not be installed for the test).
xcb_extension_t randr{"RANDR", 0};
constexpr std::uint8_t DeleteMonitorRequest = 44;
struct DeleteMonitor {
    std::uint8_t major = 0, minor = 0;
    std::uint16_t length = 0;
    xcb_window_t window;
    xcb_atom_t name;
};

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

void Wait(int ms, bool (*done)()) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QRect Primary() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect();
}

TEST(ScreensFollowMonitors, AMonitorRemovedAsAWindowOnTheRootMoves) {
    WindowManager::Chosen();  // hears the root's children's changes, as in the game
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    ASSERT_EQ(Primary(), QRect(0, 0, 1280, 800));

    // Another program's window on the root.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(other));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    const xcb_window_t window = xcb_generate_id(other);
    xcb_create_window(other, XCB_COPY_FROM_PARENT, window, root, 100, 100, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(other, window);
    const xcb_atom_t left = Intern(other, "left");
    std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    Wait(300, [] { return false; });

    // The left monitor removed and the window moved, in one go: the screen
    // is the output's own monitor again, the whole of it.
    DeleteMonitor request{};
    request.window = root;
    request.name = left;
    iovec parts[4] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    const xcb_protocol_request_t asked{2, &randr, DeleteMonitorRequest, 1};
    xcb_send_request(other, 0, parts + 2, &asked);
    const std::uint32_t x = 300;
    xcb_configure_window(other, window, XCB_CONFIG_WINDOW_X, &x);
    xcb_flush(other);

    Wait(3000, [] { return Primary() == QRect(0, 0, 2560, 800); });
    EXPECT_EQ(Primary(), QRect(0, 0, 2560, 800)) << "the toolkit kept the removed monitor as the primary screen";
    xcb_disconnect(other);
}

}  // namespace
}  // namespace q

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
