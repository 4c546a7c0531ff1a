// quorvane-deskplay: a player at random on the real desktop. It starts the
// game (the command after --) on the X display it is given, and plays it as
// a person at the desktop does, with inputs drawn from a seed and put in
// through XTest as xdotool does: right clicks on the figures and on the
// game's windows, clicks on the items of the popup menus, clicks on the bar
// and the windows, the game's keys, Alt+F4 and the taskbar's close on the
// game's windows, answers to its dialogs, and clicks and typing into another
// program, which holds the keyboard part of the time. What it finds is
// judged by the rules of DeskJudge.cpp (crash, sanitizer report, hang,
// unasked quit, focus steal, the stage off the bar, broken frame).
//   quorvane-deskplay --seed N --seconds S --other NAME --game-err FILE
//                     [--keep-going] [--hang S] [--shots DIR] [--log FILE]
//                     [--no-closes] [--no-frame-check] [--watch]
//                     [--shadow-reach PX] [--framed-shadows] [--monitor X,Y,W,H]...
//                     [--outer DISPLAY --outer-at X,Y] [--frame-margin PX] -- GAME ARGS...
// It stops at the first finding unless --keep-going, when it starts the game
// again after a crash or a quit and counts. It ends with a line of totals in
// words, the same as KEY=VALUE in a line that begins "totals " (for
// scripts/desktop-soak), a line "skipped check: ..." for each check it could
// not make, and exit code 1 when anything was found.
// --no-closes leaves out Alt+F4 and the taskbar's close, --no-frame-check the
// grabs: to look for the other faults while these are known. --watch puts in
// no input and grabs every 20 ms until the game ends (a game driven by its
// own --script): an end with 0 is then no finding. --shots DIR keeps the
// screen and the frame drawn of broken frames (broken-SEED-N-*.ppm) and of a
// few checked ones. --shadow-reach: how far a compositor's shadow may fall
// (40 under a compositor unless told); --framed-shadows: the compositor casts
// them only from the frames it draws and from windows asking for one (KWin).
// --monitor: the monitors, the primary first (the whole screen when none):
// the title stands in the middle of one, the bar on the primary one's work
// area. --outer, --outer-at: in a Wayland session the game's display is the
// compositor's XWayland, and what the player sees and touches is the
// compositor's window on another X screen, XWayland's screen shown 1:1 at
// X,Y there: the inputs go there through XTest and the frames are read
// there. --frame-margin: a window manager's frames reach that far round what
// the compositor shows of them (weston keeps 32 pixels for its shadows).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "DeskPlay.h"
#include "stage/RegionRecord.h"
#include "stage/frm_RGN_Picture.h"

namespace deskplay {

volatile sig_atomic_t stopAsked = 0;

namespace {

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

void AskStop(int) { stopAsked = 1; }

}  // namespace

std::vector<long> Player::CardinalsOf(Window w, Atom prop, long most) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::vector<long> v;
    if (XGetWindowProperty(d_, w, prop, 0, most, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
        data) {
        if (format == 32)
            for (unsigned long i = 0; i < n; ++i) v.push_back(long(reinterpret_cast<unsigned long*>(data)[i]));
        XFree(data);
    }
    return v;
}

long Player::CardinalOf(Window w, Atom prop) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    long v = -1;
    if (XGetWindowProperty(d_, w, prop, 0, 1, False, AnyPropertyType, &type, &format, &n, &after, &data) == Success && data) {
        if (n == 1 && format == 32) v = long(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return v;
}

std::vector<Atom> Player::AtomsOf(Window w, Atom prop) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    if (XGetWindowProperty(d_, w, prop, 0, 32, False, XA_ATOM, &type, &format, &n, &after, &data) == Success && data) {
        if (type == XA_ATOM && format == 32) atoms.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + n);
        XFree(data);
    }
    return atoms;
}

bool Player::IsGameWindow(Window w) { return game_ > 0 && w && CardinalOf(w, pidAtom_) == long(game_); }

bool Player::Within(Window w, Window other) {
    for (int depth = 0; depth < 8 && w && w != root_ && w != PointerRoot; ++depth) {
        if (other ? w == other : IsGameWindow(w)) return true;
        Window r, parent, *kids = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d_, w, &r, &parent, &kids, &n)) return false;
        if (kids) XFree(kids);
        w = parent;
    }
    return false;
}

bool Player::PlaceOf(Window w, std::array<int, 4>& place) {
    XWindowAttributes a;
    int x = 0, y = 0;
    Window child;
    if (!w || !XGetWindowAttributes(d_, w, &a) || a.map_state != IsViewable ||
        !XTranslateCoordinates(d_, w, root_, 0, 0, &x, &y, &child))
        return false;
    place = {x, y, a.width, a.height};
    return true;
}

std::vector<Top> Player::Tops() {
    std::vector<Top> out;
    Window r, parent, *kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d_, root_, &r, &parent, &kids, &n)) return out;
    for (unsigned i = 0; i < n; ++i) {
        Top t;
        t.frame = kids[i];
        XWindowAttributes a;
        if (!XGetWindowAttributes(d_, kids[i], &a)) continue;
        t.x = a.x, t.y = a.y, t.w = a.width + 2 * a.border_width, t.h = a.height + 2 * a.border_width;
        t.viewable = a.map_state == IsViewable;
        t.overrideRedirect = a.override_redirect;
        if (!t.viewable) {
            out.push_back(t);
            continue;
        }
        // The program's window: the frame itself, or the first window with a
        // WM_STATE inside it.
        t.client = kids[i];
        if (CardinalOf(kids[i], pidAtom_) < 0) {
            std::vector<Window> todo{kids[i]};
            for (int depth = 0; depth < 3 && !todo.empty(); ++depth) {
                std::vector<Window> next;
                for (Window w : todo) {
                    Window rr, pp, *cc = nullptr;
                    unsigned m = 0;
                    if (!XQueryTree(d_, w, &rr, &pp, &cc, &m)) continue;
                    for (unsigned k = 0; k < m; ++k) next.push_back(cc[k]);
                    if (cc) XFree(cc);
                }
                for (Window w : next) {
                    Atom type;
                    int format;
                    unsigned long nn, after;
                    unsigned char* data = nullptr;
                    if (XGetWindowProperty(d_, w, wmState_, 0, 1, False, AnyPropertyType, &type, &format, &nn, &after,
                                           &data) == Success && data) {
                        XFree(data);
                        t.client = w;
                        next.clear();
                        break;
                    }
                    if (data) XFree(data);
                }
                if (t.client != kids[i]) break;
                todo = std::move(next);
            }
        }
        // Some window managers (icewm) make their frames override-redirect:
        // whether a program's window is a popup is its own attribute.
        if (t.client != kids[i]) {
            XWindowAttributes c;
            t.overrideRedirect = XGetWindowAttributes(d_, t.client, &c) && c.override_redirect;
        }
        t.game = IsGameWindow(t.client);
        t.other = t.client == otherClient_;
        t.seen = {t.x, t.y, t.w, t.h};
        if (nested_ && t.client != t.frame) PlaceOf(t.client, t.seen);
        if (t.game) {
            const std::vector<Atom> types = AtomsOf(t.client, type_);
            t.dialog = std::find(types.begin(), types.end(), dialogType_) != types.end();
            t.form = std::find(types.begin(), types.end(), framelessType_) != types.end();
            t.form |= t.dialog || !t.overrideRedirect;
        }
        out.push_back(t);
    }
    if (kids) XFree(kids);
    return out;
}

void Player::StartGame() {
    t_.starts++;
    // The frame an earlier game told stays on the root after it ends, and
    // its stage window's id may by now name a window of the new game (and
    // its ring slots frames of the same numbers): only frames the new game
    // tells are believed.
    XDeleteProperty(d_, root_, probeAtom_);
    for (const Atom slot : ringAtoms_) XDeleteProperty(d_, root_, slot);
    XDeleteProperty(d_, root_, quitAtom_);
    XSync(d_, False);
    boxes_.clear();
    frames_.clear();
    stageTop_ = 0;
    reshapes_.clear();
    frameReshapedAt_ = {};
    behindOn_ = {};
    stalledSince_.reset();
    stallGoesOn_ = false;
    frameShape_.clear();
    lastDone_ = movedUnder_ = lastBroken_ = 0;
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (!o_.gameErr.empty()) {
            const int fd = open(o_.gameErr.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (fd >= 0) dup2(fd, 2);
            const int out = open("/dev/null", O_WRONLY);
            if (out >= 0) dup2(out, 1);
        }
        std::vector<char*> argv;
        for (auto& s : o_.game) argv.push_back(s.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    game_ = pid;
    lastPing_ = waitingSince_ = Clock::now();
    answered_ = pingSerial_;
    killedForHang_ = false;
    lastEnding_ = Last::Nothing;
    quitAnswer_ = {};
    mayAsk_ = false;
    otherHolds_ = false;
    LetKeyboardGo();
    Note("start the game (pid " + std::to_string(pid) + ")");
    // Up when one of its windows shows; a sanitizer build is slow to start.
    const auto until = Clock::now() + std::chrono::seconds(120);
    while (Clock::now() < until && game_ > 0) {
        Pump(100);
        for (const Top& t : Tops())
            if (t.viewable && t.game) return;
    }
    if (game_ > 0) Find("hang", "no window of the game showed within 120 s of its start");
}

std::string Player::NewErrText() {
    std::ifstream in(o_.gameErr, std::ios::binary);
    if (!in) return {};
    in.seekg(errRead_);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    errRead_ += long(s.size());
    return s;
}

void Player::CheckGame() {
    if (game_ <= 0) return;
    int status = 0;
    const pid_t r = waitpid(game_, &status, WNOHANG);
    if (r != game_) return;
    game_ = -1;
    JudgeEnd(status);
    // A quit the player asked for is played on from the title again.
    if (!stop_) StartGame();
}

void Player::Find(const std::string& what, const std::string& detail) {
    if (!o_.keepGoing) stop_ = true;
    // A long run tells each kind in full its first few times, then in a line.
    if (++seen_[what] > 3) {
        if (log_) log_ << Elapsed() << " FOUND " << what << "\n";
        if (seen_[what] == 4) std::cout << "(more of: " << what << ", counted in the totals)\n" << std::flush;
        return;
    }
    std::ostringstream s;
    s << "FOUND: " << what << " at " << std::fixed;
    s.precision(1);
    s << Elapsed() << " s, after " << t_.inputs << " inputs (seed " << o_.seed << ")\n" << detail << "\n";
    s << "the last inputs:\n";
    for (const auto& r : recent_) s << "  " << r << "\n";
    std::cout << s.str() << std::flush;
    if (log_) log_ << s.str() << std::flush;
}

void Player::Note(const std::string& what) {
    std::ostringstream s;
    s.precision(2);
    s << std::fixed << Elapsed() << " " << what;
    recent_.push_back(s.str());
    if (recent_.size() > 30) recent_.pop_front();
    if (log_) log_ << s.str() << "\n";
}

void Player::HandleEvent(XEvent& e) {
    if (e.type == ClientMessage && e.xclient.message_type == protocols_ && Atom(e.xclient.data.l[0]) == ping_) {
        // The game's answer to the last ping (the window manager pings too).
        if (e.xclient.data.l[1] > answered_ && e.xclient.data.l[1] <= pingSerial_) answered_ = e.xclient.data.l[1];
        return;
    }
    if (e.type == PropertyNotify && e.xproperty.window == root_ && e.xproperty.atom == probeAtom_) return FrameTold();
    if (e.type == CreateNotify || e.type == ConfigureNotify || e.type == MapNotify || e.type == UnmapNotify ||
        e.type == DestroyNotify)
        return TopLevelChanged(e);
    if (shapeEvent_ >= 0 && e.type == shapeEvent_ + ShapeNotify) {
        const auto& se = reinterpret_cast<const XShapeEvent&>(e);
        if (se.window == stageTop_ && se.kind == ShapeBounding) Reshaped();
        return;
    }
    if (e.type == PropertyNotify && e.xproperty.window == root_ && e.xproperty.atom == active_) JudgeActiveWindow();
}

void Player::Ping() {
    const auto now = Clock::now();
    if (game_ <= 0) return;
    const bool waiting = answered_ < pingSerial_;
    if (HangFound(now)) return;
    if (now - lastPing_ < std::chrono::seconds(1)) return;
    if (SendPing() && !waiting) waitingSince_ = now;
}

bool Player::OtherHasKeyboard() {
    if (!otherClient_ || CardinalOf(root_, active_) != long(otherClient_)) return false;
    if (!nested_) return true;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d_, &focus, &revert);
    return Within(focus, otherClient_);
}

bool Player::SendPing() {
    bool sent = false;
    const long serial = pingSerial_ + 1;
    for (const Top& t : Tops()) {
        if (!t.viewable || !t.game || !t.form) continue;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = t.client;
        e.xclient.message_type = protocols_;
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(ping_);
        e.xclient.data.l[1] = serial;
        e.xclient.data.l[2] = long(t.client);
        XSendEvent(d_, t.client, False, NoEventMask, &e);
        sent = true;
    }
    XFlush(d_);
    if (sent) pingSerial_ = serial, lastPing_ = Clock::now();
    return sent;
}

bool Player::RoundTrip() {
    // The game's answer to a ping sent now: it has handled every input
    // before it and the events those posted.
    const bool waiting = answered_ < pingSerial_;
    if (game_ <= 0 || !SendPing()) return false;
    if (!waiting) waitingSince_ = Clock::now();
    const long serial = pingSerial_;
    while (answered_ < serial) {
        while (XPending(d_)) {
            XEvent e;
            XNextEvent(d_, &e);
            HandleEvent(e);
        }
        if (answered_ >= serial) break;
        CheckGame();
        if (stopAsked) stop_ = true;
        if (game_ <= 0 || stop_) return false;
        Ping();  // pings again, and tells a hang
        if (killedForHang_) return false;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(d_), &fds);
        timeval tv{0, 5000};
        select(ConnectionNumber(d_) + 1, &fds, nullptr, nullptr, &tv);
    }
    return true;
}

void Player::Pump(double ms) {
    const auto until = Clock::now() + std::chrono::microseconds(long(ms * 1000));
    do {
        while (XPending(d_)) {
            XEvent e;
            XNextEvent(d_, &e);
            HandleEvent(e);
        }
        CheckGame();
        if (stopAsked) stop_ = true;
        if (stop_) return;
        Ping();
        CheckKeyboard();
        CheckKeyboardKept();
        if (stop_) return;
        if (o_.frames && Clock::now() - lastFrameCheck_ > std::chrono::milliseconds(o_.watch ? 20 : 40)) {
            lastFrameCheck_ = Clock::now();
            CheckFrame();
            if (stop_) return;
        }
        if (!o_.watch && Clock::now() - lastBarCheck_ > std::chrono::milliseconds(250)) {
            lastBarCheck_ = Clock::now();
            CheckStageOnBar();
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(d_), &fds);
        timeval tv{0, 5000};
        select(ConnectionNumber(d_) + 1, &fds, nullptr, nullptr, &tv);
    } while (Clock::now() < until);
}

bool Player::ReadProbe(Probe& p, Atom from) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d_, root_, from ? from : probeAtom_, 0, 1 << 20, False, XA_STRING, &type, &format, &n,
                           &after, &data) != Success ||
        !data)
        return false;
    std::istringstream in(std::string(reinterpret_cast<char*>(data), n));
    XFree(data);
    std::string state;
    double dpr = 1;
    if (!(in >> p.serial >> state)) return false;
    p.done = state == "done";
    if (!p.done) return true;
    in >> p.window >> dpr >> p.left >> p.top;
    p.ratio = dpr > 0 ? dpr : 1;
    p.scale = std::max(1, int(std::lround(dpr)));
    Probe::Sprite s;
    while (in >> s.n >> s.x >> s.y) p.sprites.push_back(s);
    return true;
}

void Player::Drain() {
    // Every event the server sent before this call has been handled.
    XSync(d_, False);
    while (XPending(d_)) {
        XEvent e;
        XNextEvent(d_, &e);
        HandleEvent(e);
    }
}

void Player::Click(int x, int y, int button, const std::string& what) {
    ClickedAt(x, y);
    Move(x, y);
    XTestFakeButtonEvent(eye_, unsigned(button), True, 0);
    XTestFakeButtonEvent(eye_, unsigned(button), False, 0);
    Delivered();
    t_.inputs++;
    Note((button == 1 ? "left click " : button == 3 ? "right click " : "click ") + what + " at " + std::to_string(x) +
         "," + std::to_string(y));
}

void Player::Key(KeySym key, std::initializer_list<KeySym> mods, const std::string& what) {
    if (!otherHolds_) {
        CheckKeyboardKept(true);
        if (stop_) return;
    }
    const std::set<Window> answering = mods.size() ? std::set<Window>() : QuitQuestionKeyed(key);
    for (KeySym m : mods) XTestFakeKeyEvent(eye_, XKeysymToKeycode(eye_, m), True, 0);
    XTestFakeKeyEvent(eye_, XKeysymToKeycode(eye_, key), True, 0);
    XTestFakeKeyEvent(eye_, XKeysymToKeycode(eye_, key), False, 0);
    for (KeySym m : mods) XTestFakeKeyEvent(eye_, XKeysymToKeycode(eye_, m), False, 0);
    Delivered();
    t_.inputs++;
    Note("key " + what);
    if (!answering.empty()) AwaitQuitAnswer(answering, "key " + what);
}

void Player::Delivered() {
    XFlush(eye_);
    lastInput_ = Clock::now();
    if (!nested_) return;
    // The compositor reads them from its window's screen and hands them on
    // to XWayland as it gets to them, within milliseconds.
    XSync(eye_, False);
    usleep(30000);
}

void Player::CloseRequest(const Top& t) {
    // A click on the taskbar's close: on the game, as far as its keyboard
    // goes; the game may end.
    otherHolds_ = false;
    LetKeyboardGo();
    // As a taskbar closes a window: through the window manager.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = t.client;
    e.xclient.message_type = closeWindow_;
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2;
    XSendEvent(d_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d_);
    t_.inputs++;
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", t.client);
    Note(std::string("close window ") + id + " from the taskbar");
    MarkClose();
}

void Player::MarkClose() {
    lastEnding_ = Last::Close;
    mayAsk_ = true;
}

std::set<Window> Player::QuitQuestion() {
    if (mayAsk_ && game_ > 0) {
        // Once the game has handled the inputs (two pings: a key goes through
        // Qt's queue of its own), the question they opened is told. In a
        // Wayland session the pings go straight to XWayland, and the inputs
        // through the compositor: they are given a fifth of a second first.
        mayAsk_ = false;
        if (nested_)
            while (Clock::now() - lastInput_ < std::chrono::milliseconds(200)) usleep(5000);
        RoundTrip();
        RoundTrip();
    }
    std::set<Window> out;
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d_, root_, quitAtom_, 0, 1024, False, XA_STRING, &type, &format, &n, &after, &data) !=
            Success || !data)
        return out;
    std::istringstream in(std::string(reinterpret_cast<char*>(data), n));
    XFree(data);
    for (unsigned long w; in >> w;) out.insert(Window(w));
    return out;
}

std::set<Window> Player::QuitQuestionKeyed(KeySym key) {
    // The keys that answer a message box (Return, Escape, its buttons'
    // letters) or the bar's question (Y, N, Enter, G).
    if (otherHolds_ || game_ <= 0) return {};
    if (key != XK_Return && key != XK_Escape && key != XK_y && key != XK_n && key != XK_g) return {};
    std::set<Window> shown = QuitQuestion();
    if (shown.empty() || game_ <= 0) return {};
    const long active = CardinalOf(root_, active_);
    if (active <= 0 || !IsGameWindow(Window(active))) return {};
    if (shown.count(Window(active))) return shown;
    // A message box has the keys while it is open; the bar's question
    // takes those of every game window.
    for (const Top& t : Tops())
        if (t.viewable && t.dialog && shown.count(t.client)) return {};
    return shown;
}

void Player::ClickGame(const Top& t, int x, int y, const std::string& what) {
    std::set<Window> shown = QuitQuestion();
    const bool answers = shown.count(t.client) > 0;
    const bool ends = !answers && OnTitleEnd(t, x, y);
    otherHolds_ = false;
    Click(x, y, 1, what);
    if (answers) AwaitQuitAnswer(std::move(shown), "a click on the window of the quit question");
    else if (ends) AwaitQuitAnswer({}, "a click on the title's おわる");
}

void Player::AwaitQuitAnswer(std::set<Window> shown, const std::string& what) {
    // A yes unloads every window of the game and ends it (on a busy machine
    // in a second or more); a no leaves its windows up. The player watches
    // until the game has ended, or still shows a window two seconds on (ten
    // at most): then the answer was a no, and excuses no later end.
    Note(what + " answers the game's quit question");
    quitAnswer_ = {true, std::move(shown)};
    const long starts = t_.starts;
    const auto from = Clock::now();
    while (t_.starts == starts && game_ > 0 && !stop_ && Clock::now() - from < std::chrono::seconds(10)) {
        Pump(100);
        if (Clock::now() - from < std::chrono::seconds(2)) continue;
        bool shows = false;
        for (const Top& t : Tops()) shows |= t.viewable && t.game;
        if (shows) break;
    }
    if (t_.starts == starts) quitAnswer_ = {};
}

bool Player::IsTitle(const Top& t) const {
    // A small window in the middle of the screen (of a monitor).
    std::vector<std::array<int, 4>> monitors = o_.monitors;
    if (monitors.empty()) monitors.push_back({0, 0, screenW_, screenH_});
    for (const auto& m : monitors) {
        const auto [x, y, w, h] = t.seen;
        const bool centred =
            std::abs(x + w / 2 - (m[0] + m[2] / 2)) < 20 && std::abs(y + h / 2 - (m[1] + m[3] / 2)) < 40;
        if (t.game && !t.dialog && t.form && centred && w < m[2] / 3 && h < m[3] / 3) return true;
    }
    return false;
}

bool Player::OnTitleEnd(const Top& t, int x, int y) {
    // Its buttons stand where its form puts them, in twips of a form of
    // 3495 x 2175: おわる at 720, 1680, 2055 wide and 255 high.
    if (!IsTitle(t)) return false;
    Window child;
    int cx = 0, cy = 0;
    XWindowAttributes a;
    if (!XGetWindowAttributes(d_, t.client, &a) || !XTranslateCoordinates(d_, t.client, root_, 0, 0, &cx, &cy, &child))
        return false;
    const double fx = double(x - cx) / a.width * 3495, fy = double(y - cy) / a.height * 2175;
    return fx >= 720 && fx < 720 + 2055 && fy >= 1680 && fy < 1680 + 255;
}

bool Player::PickInside(const Top& t, const std::vector<Top>& tops, int& x, int& y, bool lowerThird, bool middle) {
    // A point of the window that no window above it covers; in the middle
    // of its width, where buttons stand, when asked.
    size_t at = 0;
    while (at < tops.size() && tops[at].frame != t.frame) ++at;
    const auto [tx, ty, tw, th] = t.seen;
    for (int tries = 0; tries < 20; ++tries) {
        x = middle ? int(Between(tx + tw * 2 / 5, std::max(tx + 2, tx + tw * 3 / 5)))
                   : int(Between(tx + 2, std::max(tx + 2, tx + tw - 3)));
        y = int(Between(lowerThird ? ty + th * 2 / 3 : ty + 2, std::max(ty + 2, ty + th - 3)));
        if (x < 0 || y < 0 || x >= screenW_ || y >= screenH_) continue;
        bool covered = false;
        for (size_t i = at + 1; i < tops.size() && !covered; ++i) {
            const auto& c = tops[i].seen;
            covered = tops[i].viewable && x >= c[0] && y >= c[1] && x < c[0] + c[2] && y < c[1] + c[3];
        }
        if (!covered) return true;
    }
    return false;
}

void Player::Input() {
    const std::vector<Top> tops = Tops();
    std::vector<const Top*> windows, menus, dialogs;
    const Top* other = nullptr;
    const Top* panel = nullptr;
    for (const Top& t : tops) {
        if (!t.viewable) continue;
        if (t.other) other = &t;
        if (!t.game) {
            // The taskbar: a wide low window at the screen's bottom that is no game's.
            if (!t.other && t.w > Primary()[2] / 2 && t.h < 80 && t.y + t.h >= screenH_ - 2) panel = &t;
            continue;
        }
        if (!t.form) {
            if (t.w > 30 && t.h > 15) menus.push_back(&t);
        } else if (t.dialog) dialogs.push_back(&t);
        else windows.push_back(&t);
    }
    // The stage's window is clicked on its figures, not anywhere in its box.
    Probe stage;
    if (ReadProbe(stage) && stage.done)
        windows.erase(std::remove_if(windows.begin(), windows.end(), [&](const Top* t) { return t->client == stage.window; }),
                      windows.end());
    const long activeId = CardinalOf(root_, active_);
    const bool gameActive = activeId > 0 && IsGameWindow(Window(activeId));
    bool dialogActive = false;
    for (const Top* t : dialogs) dialogActive |= Window(activeId) == t->client;
    int x, y;
    const double u = Uniform();

    // The title, a small window in the middle of the screen: mostly its
    // first button, a third of the way down (a new game).
    for (const Top* t : windows) {
        if (IsTitle(*t) && menus.empty() && dialogs.empty() && u < 0.5) {
            otherHolds_ = false;
            Click(t->seen[0] + t->seen[2] / 2, t->seen[1] + t->seen[3] / 3, 1, "the title's first button");
            return;
        }
    }

    // A popup menu is open: an item, mostly.
    if (!menus.empty()) {
        const Top& m = *menus.back();
        if (u < 0.75) {
            x = int(Between(m.x + 8, m.x + std::max(9, m.w / 2)));
            y = int(Between(m.y + 4, m.y + m.h - 5));
            otherHolds_ = false;
            Click(x, y, 1, "a popup menu's item");
            // 終了 asks on the bar.
            mayAsk_ = true;
        } else if (u < 0.85) {
            const long downs = Between(1, 6);
            for (long i = 0; i < downs; ++i) Key(XK_Down, {}, "Down");
            Key(XK_Return, {}, "Return in a popup menu");
            mayAsk_ = true;
        } else if (other && PickInside(*other, tops, x, y)) {
            Click(x, y, 1, "the other program, away from the popup menu");
        }
        return;
    }
    // A dialog of the game: answered, or clicked on.
    if (!dialogs.empty() && u < 0.8) {
        const Top& dlg = *dialogs.back();
        if (dialogActive && u < 0.4) Key(XK_Return, {}, "Return in a dialog");
        else if (dialogActive && u < 0.6) Key(XK_Escape, {}, "Escape in a dialog");
        else if (PickInside(dlg, tops, x, y, true)) ClickGame(dlg, x, y, "a dialog");
        return;
    }
    // The other program has the keyboard: the player types into it, waits,
    // and only now and then goes back to the game.
    if (otherHolds_ && u < 0.6) {
        if (u < 0.3) {
            static const KeySym letters[] = {XK_a, XK_s, XK_f, XK_y, XK_n, XK_g, XK_Return, XK_space, XK_F5, XK_Escape};
            const KeySym k = letters[Between(0, 9)];
            Key(k, {}, std::string(XKeysymToString(k)) + " (to the other program)");
        } else {
            Note("wait");
            Pump(double(Between(300, 2500)));
        }
        return;
    }
    const double v = Uniform();
    if (v < 0.20) {
        // A figure on the stage, right-clicked.
        Probe p;
        if (ReadProbe(p) && p.done && !p.sprites.empty()) {
            const auto& s = p.sprites[size_t(Between(0, long(p.sprites.size()) - 1))];
            const q::SpritePicture& pic = q::frm_RGN_Picture::pPicture(s.n);
            const q::RegionRecord rec = q::OutlineOf(pic);
            if (rec.IsRegion()) {
                const q::PixelRect& r = rec.rects[size_t(Between(0, long(rec.rects.size()) - 1))];
                const OnScreen at = Placed(p);
                const int px = p.left + s.x + int(Between(r.left, r.right - 1));
                const int py = p.top + s.y + int(Between(r.top, r.bottom - 1));
                x = at.Column(px), y = at.Row(py);
                if (x < 0 || y < 0 || x >= screenW_ || y >= screenH_) return;
                otherHolds_ = false;
                t_.figureClicks++;
                Click(x, y, 3, "figure " + std::to_string(s.n));
                return;
            }
        }
    }
    if (v < 0.55 && !windows.empty()) {
        // A game window (the bar, a list, a facility, the title), clicked.
        const Top& t = *windows[size_t(Between(0, long(windows.size()) - 1))];
        const bool right = v < 0.35;
        if (PickInside(t, tops, x, y, false, !right && Uniform() < 0.5)) {
            const std::string what = "a game window " + std::to_string(t.w) + "x" + std::to_string(t.h);
            otherHolds_ = false;
            if (right) Click(x, y, 3, what);
            else ClickGame(t, x, y, what);
            return;
        }
    }
    if (v < 0.80) {
        // One of the game's keys, to whichever window has the keyboard.
        struct K {
            KeySym key;
            bool shift;
            const char* name;
        };
        static const K keys[] = {{XK_g, false, "G"},       {XK_Return, false, "Enter"}, {XK_y, false, "Y"},
                                 {XK_n, false, "N"},       {XK_a, false, "A"},          {XK_c, false, "C"},
                                 {XK_s, false, "S"},       {XK_t, false, "T"},          {XK_m, false, "M"},
                                 {XK_f, false, "F"},       {XK_Menu, false, "Menu"},    {XK_F5, false, "F5"},
                                 {XK_h, true, "Shift+H"},  {XK_1, true, "Shift+1"},     {XK_2, true, "Shift+2"},
                                 {XK_3, true, "Shift+3"},  {XK_4, true, "Shift+4"},     {XK_5, true, "Shift+5"},
                                 {XK_6, true, "Shift+6"},  {XK_7, true, "Shift+7"},     {XK_8, true, "Shift+8"},
                                 {XK_9, true, "Shift+9"},  {XK_0, true, "Shift+0"}};
        // Mostly the next line, as a player reading the story does.
        const double w = Uniform();
        const K& k = w < 0.3 ? keys[0] : w < 0.45 ? keys[1] : keys[Between(0, long(std::size(keys)) - 1)];
        if (k.shift) Key(k.key, {XK_Shift_L}, k.name);
        else Key(k.key, {}, k.name);
        return;
    }
    if (v < 0.84 && o_.closes && gameActive && !otherHolds_) {
        LetKeyboardGo();  // the game may end
        Key(XK_F4, {XK_Alt_L}, "Alt+F4");
        MarkClose();
        // A close is given time to act before anything can answer it.
        Pump(800);
        return;
    }
    if (v < 0.86 && o_.closes && closesFromTaskbar_ && !windows.empty()) {
        CloseRequest(*windows[size_t(Between(0, long(windows.size()) - 1))]);
        Pump(800);
        return;
    }
    if (v < 0.88 && panel && PickInside(*panel, tops, x, y)) {
        otherHolds_ = false;
        Click(x, y, 1, "the taskbar");
        return;
    }
    if (v < 0.96 && other && PickInside(*other, tops, x, y)) {
        otherHolds_ = false;
        // The game has done what the inputs before asked (a window that a
        // key opened is up) before the player turns to the other program.
        RoundTrip();
        Pump(250);
        if (stop_ || game_ <= 0) return;
        Click(x, y, 1, "the other program");
        // It holds the keyboard once the window manager says it is active.
        const auto until = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < until && !stop_) {
            Pump(20);
            if (OtherHasKeyboard()) {
                otherHolds_ = true;
                Note("the other program has the keyboard");
                return;
            }
        }
        Note("the other program did not get the keyboard");
        return;
    }
    Note("wait");
    Pump(double(Between(1000, 4000)));
}

int Player::Run() {
    d_ = XOpenDisplay(nullptr);
    if (!d_) {
        std::cerr << "quorvane-deskplay: no X display\n";
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);
    root_ = DefaultRootWindow(d_);
    screenW_ = DisplayWidth(d_, DefaultScreen(d_));
    screenH_ = DisplayHeight(d_, DefaultScreen(d_));
    eye_ = d_, eyeRoot_ = root_;
    if (!o_.outer.empty()) {
        nested_ = true;
        eye_ = XOpenDisplay(o_.outer.c_str());
        if (!eye_) {
            std::cerr << "quorvane-deskplay: no X display " << o_.outer << "\n";
            return 2;
        }
        eyeRoot_ = DefaultRootWindow(eye_);
        eyeX_ = o_.outerX, eyeY_ = o_.outerY;
        // XWayland's screen is shown whole, pixel for pixel, on that screen.
        if (eyeX_ < 0 || eyeY_ < 0 || eyeX_ + screenW_ > DisplayWidth(eye_, DefaultScreen(eye_)) ||
            eyeY_ + screenH_ > DisplayHeight(eye_, DefaultScreen(eye_))) {
            std::cerr << "quorvane-deskplay: a screen of " << screenW_ << "x" << screenH_ << " at " << eyeX_ << ","
                      << eyeY_ << " lies outside " << o_.outer << "\n";
            return 2;
        }
    }
    int ev, er, maj, min;
    if (!XTestQueryExtension(eye_, &ev, &er, &maj, &min)) {
        std::cerr << "quorvane-deskplay: the X server has no XTEST\n";
        return 2;
    }
    if (!o_.log.empty()) log_.open(o_.log, std::ios::app);
    active_ = A("_NET_ACTIVE_WINDOW");
    pidAtom_ = A("_NET_WM_PID");
    probeAtom_ = A("_QUORVANE_STAGE_FRAME");
    for (size_t k = 0; k < ringAtoms_.size(); ++k) ringAtoms_[k] = A(q::FrameProbe::RingSlot(k).c_str());
    quitAtom_ = A("_QUORVANE_QUIT_QUESTION");
    protocols_ = A("WM_PROTOCOLS");
    ping_ = A("_NET_WM_PING");
    closeWindow_ = A("_NET_CLOSE_WINDOW");
    type_ = A("_NET_WM_WINDOW_TYPE");
    dialogType_ = A("_NET_WM_WINDOW_TYPE_DIALOG");
    framelessType_ = A("_KDE_NET_WM_WINDOW_TYPE_OVERRIDE");
    wmState_ = A("WM_STATE");
    netWmState_ = A("_NET_WM_STATE");
    skipTaskbar_ = A("_NET_WM_STATE_SKIP_TASKBAR");
    strutPartial_ = A("_NET_WM_STRUT_PARTIAL");
    strut_ = A("_NET_WM_STRUT");
    {
        // A taskbar closes a window through the window manager, where it
        // takes such a request.
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        closesFromTaskbar_ = false;
        if (XGetWindowProperty(d_, root_, A("_NET_SUPPORTED"), 0, 4096, False, XA_ATOM, &type, &format, &n, &after,
                               &data) == Success && data) {
            for (unsigned long i = 0; i < n; ++i)
                closesFromTaskbar_ |= reinterpret_cast<Atom*>(data)[i] == closeWindow_;
            XFree(data);
        }
        if (log_ && !closesFromTaskbar_)
            log_ << "the window manager takes no _NET_CLOSE_WINDOW: no closes from a taskbar\n";
    }
    // The game answers a ping to the root with these masks.
    XSelectInput(d_, root_, PropertyChangeMask | StructureNotifyMask | SubstructureNotifyMask);
    int shapeError = 0;
    if (!XShapeQueryExtension(d_, &shapeEvent_, &shapeError)) shapeEvent_ = -1;
    // A Wayland compositor paints every window itself.
    const std::string selection = "_NET_WM_CM_S" + std::to_string(DefaultScreen(d_));
    composited_ = nested_ || XGetSelectionOwner(d_, XInternAtom(d_, selection.c_str(), False)) != None;
    shadowReach_ = !composited_ ? 0 : o_.shadowReach >= 0 ? o_.shadowReach : 40;
    if (composited_ && o_.frames) {
        // The marker: a pixel at the left edge, half way down, where the
        // desktop's and the game's windows seldom are; raised each time it
        // is painted.
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixel = 0;
        markerX_ = 0, markerY_ = screenH_ / 2;
        marker_ = XCreateWindow(d_, root_, markerX_, markerY_, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                                CWOverrideRedirect | CWBackPixel, &a);
        XMapRaised(d_, marker_);
        XSync(d_, False);
    }
    if (log_)
        log_ << "under a compositor: " << (composited_ ? "yes" : "no") << ", shadows within " << shadowReach_
             << " pixels of a window" << (nested_ ? ", the screen seen on " + o_.outer : std::string()) << "\n";
    // The other program, by its name.
    for (const Top& t : Tops()) {
        char* name = nullptr;
        if (t.viewable && XFetchName(d_, t.client, &name) && name) {
            if (o_.other == name) otherClient_ = t.client;
            XFree(name);
        }
    }
    if (!otherClient_ && !o_.watch) std::cerr << "quorvane-deskplay: no window named \"" << o_.other << "\"; playing without it\n";
    if (!o_.gameErr.empty()) {
        std::ifstream in(o_.gameErr, std::ios::binary | std::ios::ate);
        errRead_ = in ? long(in.tellg()) : 0;
    }
    if (o_.frames && composited_) SeeDesktop();
    start_ = Clock::now();
    StartGame();
    while (!stop_ && Elapsed() < o_.seconds) {
        if (game_ <= 0) {
            if (stop_) break;
            StartGame();
            continue;
        }
        if (o_.watch) {
            Pump(100);
            continue;
        }
        Input();
        if (stop_) break;
        // A player's pace: mostly quick, now and then a pause to watch.
        Pump(Uniform() < 0.9 ? double(Between(60, 450)) : double(Between(800, 3000)));
    }
    if (game_ > 0) {
        // Still running: ended by us, which is no finding.
        kill(game_, SIGTERM);
        for (int i = 0; i < 50 && waitpid(game_, nullptr, WNOHANG) == 0; ++i) usleep(100000);
        kill(game_, SIGKILL);
        waitpid(game_, nullptr, 0);
        const std::string err = NewErrText();
        if (SanitizerReported(err)) {
            t_.sanitizer++;
            Find("sanitizer report", err.substr(0, 6000));
        }
    }
    std::ostringstream s;
    s.precision(0);
    s << std::fixed << "seed " << o_.seed << ": " << Elapsed() << " s, inputs " << t_.inputs << " (figures clicked "
      << t_.figureClicks << "), game starts " << t_.starts << ", asked quits " << t_.askedQuits << ", frames checked "
      << t_.framesChecked << " of " << t_.framesTold << " told (" << t_.framesReadLate
      << " read from their ring slots, " << t_.framesLost << " lost; " << t_.differing << " differing at a first grab";
    if (composited_)
        s << ", " << t_.late << " accepted late, " << t_.behind << " with the desktop behind (by up to " << t_.behindMostMs
          << " ms), the latest whole " << t_.lateMostMs
          << " ms after it was seen differing, the compositor's lag up to " << t_.compositorLagMostMs
          << " ms, the window manager's in reshaping the stage's frame up to " << t_.wmLagMostMs << " ms, "
          << pixelsShadable_ << " of the " << pixelsCompared_ << " pixels compared where a shadow may fall";
    s << "), crashes "
      << t_.crashes << ", sanitizer reports " << t_.sanitizer << ", hangs " << t_.hangs << ", focus steals " << t_.steals << ", keyboards lost " << t_.lost
      << ", unasked quits " << t_.unasked << ", broken frames " << t_.broken << " (" << t_.brokenStill
      << " with the box still), stage off the bar " << t_.offBar << " (of " << t_.barLooks << " looks)";
    if (nested_) s << ", XWayland's input focus looked at " << t_.focusLooks << " times";
    s << "\n";
    // A check that could not be made says so.
    if (!o_.frames) s << "skipped check: whole frames (--no-frame-check)\n";
    if (!t_.barLooks && Elapsed() >= 30) s << "skipped check: the stage on the bar (no bar and stage seen together)\n";
    if (o_.frames && Elapsed() >= 30 && t_.framesChecked < long(Elapsed()))
        s << "skipped check: whole frames (only " << t_.framesChecked << " in " << Elapsed()
          << " s: the figures were out of sight)\n";
    const bool blind = Blind();
    s << t_.Line(Elapsed(), blind) << "\n";
    std::cout << s.str();
    if (log_) log_ << s.str();
    if (blind) std::cout << "the player never right-clicked a figure: the game's windows were not seen as they are\n";
    return t_.Findings() || blind ? 1 : 0;
}

}  // namespace deskplay

int main(int argc, char** argv) {
    using namespace deskplay;
    Options o;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "quorvane-deskplay: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--seed") o.seed = std::stoull(next());
        else if (a == "--seconds") o.seconds = std::stod(next());
        else if (a == "--other") o.other = next();
        else if (a == "--game-err") o.gameErr = next();
        else if (a == "--shots") o.shots = next();
        else if (a == "--log") o.log = next();
        else if (a == "--hang") o.hang = std::stod(next());
        else if (a == "--keep-going") o.keepGoing = true;
        else if (a == "--no-closes") o.closes = false;
        else if (a == "--no-frame-check") o.frames = false;
        else if (a == "--watch") o.watch = true;
        else if (a == "--shadow-reach") o.shadowReach = std::max(0, std::stoi(next()));
        else if (a == "--framed-shadows") o.framedShadows = true;
        else if (a == "--monitor" || a == "--outer-at") {
            std::array<int, 4> v{};
            const std::string text = next();
            const size_t want = a == "--monitor" ? 4 : 2;
            size_t got = 0;
            std::istringstream in(text);
            for (std::string part; got < want && std::getline(in, part, ',');) v[got++] = std::stoi(part);
            if (got != want || in.rdbuf()->in_avail() > 0) {
                std::cerr << "quorvane-deskplay: " << a << " wants " << (want == 4 ? "X,Y,W,H" : "X,Y") << ", not "
                          << text << "\n";
                return 2;
            }
            if (want == 4) o.monitors.push_back(v);
            else o.outerX = v[0], o.outerY = v[1];
        } else if (a == "--outer") o.outer = next();
        else if (a == "--frame-margin") o.frameMargin = std::max(0, std::stoi(next()));
        else {
            std::cerr << "quorvane-deskplay: unknown option " << a << "\n";
            return 2;
        }
    }
    for (; i < argc; ++i) o.game.push_back(argv[i]);
    if (o.game.empty()) {
        std::cerr << "usage: quorvane-deskplay [--seed N] [--seconds S] [--other NAME] [--game-err FILE] [--keep-going]"
                      " [--hang S] [--shots DIR] [--log FILE] [--no-closes] [--no-frame-check] [--watch]"
                      " [--shadow-reach PX] [--framed-shadows] [--monitor X,Y,W,H]..."
                      " [--outer DISPLAY --outer-at X,Y] [--frame-margin PX] -- GAME ARGS...\n";
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    signal(SIGTERM, AskStop);
    signal(SIGINT, AskStop);
    signal(SIGHUP, AskStop);
    return Player(std::move(o)).Run();
}
