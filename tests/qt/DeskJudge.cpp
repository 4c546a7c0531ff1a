// The random player's judgement: what it finds while it plays, one rule per
// finding. Each rule says what it finds, what it excuses and why, and the
// fault of the mutant table (scripts/mutants.d) that proves it catches what
// it is for: the mutant's catch command runs the player, and fails.
//
//   rule                  finds                                       proved by
//   crash                 the game ended on a signal or exit code     crash-at-frame-50
//   sanitizer report      a report in the game's standard error       overread-at-frame-50
//   hang                  no answer to _NET_WM_PING for --hang s      hang-at-frame-50
//   unasked quit          an end the player did not answer yes to     close-quits-unasked
//   focus steal           a game window took the other's keyboard     (none yet: see the rule)
//   keyboard lost         the game let its keyboard go to the other   keyboard-never-handed-on
//   stage off the bar     the stage not standing on the bar           whole-screen-work-area
//   broken frame          the figures on the screen not as drawn      figures-dark, stage-off
//   blind player          (the player's own) no figure ever clicked   (none: see the rule)
//
// A finding is counted in the totals and told (Player::Find); the run stops
// at the first unless --keep-going.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "DeskPlay.h"
#include "stage/RegionRecord.h"
#include "stage/frm_RGN_Picture.h"

namespace deskplay {

namespace {

// A frame differs from the screen in more pixels than these (a few may be
// covered by a window the check does not know of, such as a tooltip's
// shadow): a broken frame is a figure in pieces.
constexpr long Threshold = 12;

// How long the desktop may be behind the game (a compositor on a busy
// machine), from when a frame was first seen differing, from when a window
// went, or from when the compositor stopped painting.
constexpr auto BehindAllowed = std::chrono::seconds(2);

// What a compositor's pointer covers about its hot spot (an arrow, a hand,
// an I-beam).
constexpr int PointerBefore = 16, PointerAfter = 40;

// A window's shape on the screen as an X region.
class Shape {
public:
    explicit Shape(const std::vector<XRectangle>& rects) : r_(XCreateRegion()) {
        for (XRectangle rect : rects) XUnionRectWithRegion(&rect, r_, r_);
    }
    ~Shape() { XDestroyRegion(r_); }
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;
    bool operator==(const Shape& o) const { return XEqualRegion(r_, o.r_); }
    bool Contains(int x, int y) const { return XPointInRegion(r_, x, y); }

private:
    Region r_;
};

void WritePpm(const std::string& path, const std::vector<std::uint32_t>& px, int w, int h, bool expected) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    for (size_t i = 0; i < px.size(); ++i) {
        std::uint32_t c = px[i];
        // Where the stage shows nothing a grey checkerboard.
        if (expected && !c) c = (((i % size_t(w)) / 4 + (i / size_t(w)) / 4) % 2) ? 0xA0A0A0 : 0xC8C8C8;
        const char rgb[3] = {char((c >> 16) & 0xFF), char((c >> 8) & 0xFF), char(c & 0xFF)};
        out.write(rgb, 3);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Rule: crash, sanitizer report, unasked quit. The game has ended (STATUS, as
// waitpid tells it); its standard error is complete then.
// - A sanitizer report: AddressSanitizer's or UndefinedBehaviorSanitizer's
//   ("runtime error:") words in it, unless they tell a deadly signal (a
//   crash, below). Proved by overread-at-frame-50.
// - A crash: a signal, an exit code other than 0, or a deadly signal the
//   sanitizer told. Proved by crash-at-frame-50.
// - An unasked quit: an end with 0 other than at once on the player's
//   answer to the game's quit question (a message box, or the bar's
//   question, that the game's probe names while it is open) or on the
//   title's おわる. An input counts as the answer only when it went to a
//   window showing the question while it was open (ClickGame, Key), and
//   the question is gone once the game has ended. Proved by
//   close-quits-unasked.
// Excused: the end of a game the player killed for its hang (that was the
// hang's finding), and under --watch an end with 0 (the game's own script
// has ended).
bool SanitizerReported(const std::string& err) {
    return err.find("Sanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos;
}

void Player::JudgeEnd(int status) {
    const std::string err = NewErrText();
    const bool deadly = err.find("SEGV") != std::string::npos || err.find("deadly signal") != std::string::npos;
    std::string how = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                          : "exit code " + std::to_string(WEXITSTATUS(status));
    if (killedForHang_) {
        killedForHang_ = false;
        Note("the game, killed for its hang, ended with " + how);
    } else if (SanitizerReported(err) && !deadly) {
        t_.sanitizer++;
        Find("sanitizer report", how + "\n" + err.substr(0, 6000));
    } else if (SanitizerReported(err) || WIFSIGNALED(status) || WEXITSTATUS(status) != 0) {
        t_.crashes++;
        Find("crash", how + "\n" + err.substr(0, 6000));
    } else if (o_.watch) {
        Note("the game ended");
        stop_ = true;
    } else if (quitAnswer_.given && [&] {
                   // The question the player answered is gone: the game took
                   // the answer before it ended.
                   for (Window w : QuitQuestion())
                       if (quitAnswer_.shown.count(w)) return false;
                   return true;
               }()) {
        t_.askedQuits++;
        Note("the game quit on the player's answer");
    } else {
        t_.unasked++;
        Find("unasked quit", quitAnswer_.given          ? "the game ended with its quit question still open"
                             : lastEnding_ == Last::Close ? "the game ended after a close of one of its windows"
                                                          : "the game ended with no answer of the player's to its quit question");
    }
}

// ---------------------------------------------------------------------------
// Rule: hang. The game's windows have answered no _NET_WM_PING for --hang
// seconds (30), counted from the first ping after the last answer. A window
// may go before it answers (made anew), so pings go on once a second to
// whatever windows the game has, and any later answer will do. The game is
// killed then (its end is no crash). Proved by hang-at-frame-50.
bool Player::HangFound(Clock::time_point now) {
    if (answered_ >= pingSerial_ || now - waitingSince_ <= std::chrono::duration<double>(o_.hang)) return false;
    t_.hangs++;
    Find("hang", "the game answered no ping for " + std::to_string(int(o_.hang)) + " s");
    killedForHang_ = true;
    kill(game_, SIGABRT);
    answered_ = pingSerial_;
    return true;
}

// ---------------------------------------------------------------------------
// Rule: blind player, the player's own. A run of half a minute or more in
// which the player never right-clicked a figure looked at far less than it
// claims: it took the game's windows for something else (icewm's frames are
// override-redirect, and a popup test that read the frame's attribute saw
// every game window as a popup menu). No mutant of the game proves it: it
// guards the player's reading of the desktop, not the game.
bool Player::Blind() const { return !o_.watch && Elapsed() >= 30 && t_.figureClicks == 0; }

// ---------------------------------------------------------------------------
// Rule: focus steal. While the other program holds the keyboard (from the
// player's click on it, once the window manager made it active, until the
// player clicks anything else), a game window becomes the window manager's
// active window; in a Wayland session also one that gets XWayland's input
// focus, looked at every 50 ms. Nothing is excused: the player's own click
// on the game ends the other's hold first.
// No mutant proves it through the player yet: the faults that take the
// keyboard (input-hint-on, raise-while-another-has-keys) need a game window
// mapped or raised while the other program has it, a moment random play
// meets only by chance; tests/qt/desktop_keyboard.sh makes those moments
// and is their catch.
void Player::JudgeActiveWindow() {
    const long active = CardinalOf(root_, active_);
    NoteKeyboardHolder(active);
    if (!otherHolds_) return;
    if (active > 0 && IsGameWindow(Window(active))) FocusStolen(Window(active), "became the active window");
}

void Player::CheckKeyboard() {
    if (!nested_ || !otherHolds_ || game_ <= 0 || Clock::now() - lastFocusLook_ < std::chrono::milliseconds(50)) return;
    lastFocusLook_ = Clock::now();
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d_, &focus, &revert);
    t_.focusLooks++;
    if (Within(focus)) FocusStolen(focus, "has XWayland's input focus");
}

void Player::FocusStolen(Window w, const char* how) {
    otherHolds_ = false;
    t_.steals++;
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", w);
    Find("focus steal", std::string("game window ") + id + " " + how + " while the other program held the keyboard");
}

// ---------------------------------------------------------------------------
// Rule: keyboard lost. The game holds the keyboard once the window manager
// names one of its windows the active one while the player plays in the
// game (from the player's click on a game window, as the X server finds the
// window clicked, until the player clicks anything else, or closes a game
// window through the window manager: the game may end, and the window
// manager moves the keyboard as it likes). If the
// active window then becomes the other program's, or none, for
// KeyboardLostMs on end while a game window still shows, or for KeyLostMs
// when the player is about to type a key for the game, the game let the
// keyboard go: the player's keys meant for the game reach the other
// program, or nothing. Excused: a window of a third program (the help in a
// browser the player asked for), and a moment's change (a window manager
// may hand the keyboard round for a moment as a window goes). Proved by
// keyboard-never-handed-on (a game window with the keyboard hidden, and
// nothing handed on: the window manager gives the keyboard to the other
// program).
void Player::NoteKeyboardHolder(long active) {
    if (active > 0 && IsGameWindow(Window(active))) {
        if (!otherHolds_ && playerInGame_) gameHolds_ = true;
        lostSince_.reset();
        return;
    }
    if (!gameHolds_ || lostSince_) return;
    if (active > 0 && Window(active) != otherClient_) return;  // a third program's
    lostSince_ = Clock::now();
    lostTo_ = active;
}

void Player::ClickedAt(int x, int y) {
    // The window the click goes to, as the X server finds it: through the
    // stage where no figure stands (its input shape), onto what lies below.
    Window child = 0;
    int cx = 0, cy = 0;
    playerInGame_ = false;
    if (XTranslateCoordinates(d_, root_, root_, x, y, &cx, &cy, &child) && child)
        for (const Top& t : Tops())
            if (t.frame == child) playerInGame_ = t.game;
    if (!playerInGame_) LetKeyboardGo();
}

void Player::LetKeyboardGo() {
    playerInGame_ = false;
    gameHolds_ = false;
    lostSince_.reset();
}

void Player::CheckKeyboardKept(bool keyComing) {
    if (!gameHolds_ || !lostSince_ || game_ <= 0) return;
    // A yes to the quit question unloads the game's windows one by one.
    if (quitAnswer_.given) return lostSince_.reset();
    const auto lost = Clock::now() - *lostSince_;
    if (lost < std::chrono::milliseconds(keyComing ? KeyLostMs : KeyboardLostMs)) return;
    bool shows = false;
    for (const Top& t : Tops()) shows |= t.viewable && t.game && t.form;
    gameHolds_ = false;
    lostSince_.reset();
    if (!shows) return;  // the game has no window left to hold it (it is ending)
    t_.lost++;
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", lostTo_);
    const long ms = long(std::chrono::duration_cast<std::chrono::milliseconds>(lost).count());
    Find("keyboard lost", std::string("the keyboard went to ") +
                              (lostTo_ > 0 ? std::string("the other program (") + id + ")" : "no window") + " for " +
                              std::to_string(ms) + " ms while the player played only in the game" +
                              (keyComing ? ", and the player's next key for the game would go there" : ""));
}

// ---------------------------------------------------------------------------
// Rule: the stage off the bar. For OffBarMs on end (the game's move of both
// windows takes a moment) the stage's window is not across the bar's (the
// game's one window on the taskbar) with its bottom a pixel of the stage's
// into it, or the bar is not on the bottom edge of the primary monitor's
// work area: the monitor (--monitor, the whole screen when none is told)
// less the struts of the panels on it. Nothing is looked at while the stage
// or the bar is not shown. Proved by whole-screen-work-area (two monitors,
// the desktop's whole work area taken for the primary's).
void Player::CheckStageOnBar() {
    Probe p;
    auto fine = [this] {
        offBarSince_.reset();
        offBarFound_ = false;
    };
    XWindowAttributes stage;
    if (game_ <= 0 || !ReadProbe(p) || !p.done || !p.window || !XGetWindowAttributes(d_, p.window, &stage) ||
        stage.map_state != IsViewable)
        return fine();
    // The bar: the game's one window on the taskbar, across the monitor (a
    // tooltip's window is in no window manager's hands and says nothing of
    // the taskbar). The bottom edge of the primary monitor's work area: the
    // monitor's, above the panels whose struts reach onto it.
    std::optional<XRectangle> bar;
    const std::array<int, 4> monitor = Primary();
    int bottom = monitor[1] + monitor[3];
    for (const Top& t : Tops()) {
        if (t.viewable && !t.game)
            for (Window w : {t.client, t.frame}) {
                // Left, right, top, bottom, then where each reaches; the bottom
                // one from its 11th to its 12th (_NET_WM_STRUT: across the screen).
                std::vector<long> v = CardinalsOf(w, strutPartial_, 12);
                if (v.size() < 12) {
                    v = CardinalsOf(w, strut_, 4);
                    if (v.size() < 4) continue;
                    v.resize(12, 0);
                    v[11] = screenW_ - 1;
                }
                if (v[3] > 0 && v[11] >= monitor[0] && v[10] < monitor[0] + monitor[2])
                    bottom = std::min(bottom, int(screenH_ - v[3]));
                break;
            }
        if (!t.viewable || !t.game || t.dialog || t.client == p.window) continue;
        const std::vector<Atom> state = AtomsOf(t.client, netWmState_);
        const bool skips = std::find(state.begin(), state.end(), skipTaskbar_) != state.end();
        XWindowAttributes a;
        int x = 0, y = 0;
        Window child;
        if (skips || !XGetWindowAttributes(d_, t.client, &a) ||
            !XTranslateCoordinates(d_, t.client, root_, 0, 0, &x, &y, &child) || (bar && bar->width >= a.width))
            continue;
        bar = XRectangle{short(x), short(y), static_cast<unsigned short>(a.width), static_cast<unsigned short>(a.height)};
    }
    int sx = 0, sy = 0;
    Window child;
    if (!bar || !XTranslateCoordinates(d_, p.window, root_, 0, 0, &sx, &sy, &child)) return fine();
    t_.barLooks++;
    const bool barOnWorkArea = bar->y + bar->height == bottom && bar->x >= monitor[0] &&
                               bar->x + bar->width <= monitor[0] + monitor[2];
    // The stage's foot a logical row over the bar: that row's device rows
    // at a fractional ratio as many as its place gives it.
    const bool on = sx == bar->x && stage.width == bar->width && std::abs(sy + stage.height - bar->y - p.ratio) < 1;
    if (on && barOnWorkArea) return fine();
    if (!offBarSince_) offBarSince_ = Clock::now();
    if (offBarFound_ || Clock::now() - *offBarSince_ < std::chrono::milliseconds(OffBarMs)) return;
    offBarFound_ = true;
    t_.offBar++;
    std::ostringstream d;
    d << "the stage's window at " << sx << "," << sy << " " << stage.width << "x" << stage.height << " (bottom "
      << sy + stage.height << "), the bar's at " << bar->x << "," << bar->y << " " << bar->width << "x" << bar->height
      << ", the primary monitor's work area's bottom edge at " << bottom << ", for " << OffBarMs << " ms";
    Find("stage off the bar", d.str());
}

// ---------------------------------------------------------------------------
// Rule: broken frame. The game tells each stage frame it drew (FrameProbe.h)
// after its requests have all gone out; the player grabs the screen under a
// grab of the server while the probe still says that frame, paints the
// frame itself and compares the figures' pixels (CompareFrame). More than
// Threshold differing is a broken frame, a figure in pieces, unless one of
// these excuses holds:
// - covered: pixels under a window stacked above the stage (not an
//   InputOnly one; a window manager's frame less --frame-margin), under a
//   Wayland compositor's pointer, or outside the window manager's frame
//   while its shape still differs from the stage window's are not compared;
// - a shadow: a pixel shown darker, as a compositor's shadow darkens, within
//   --shadow-reach of a window above the stage that casts one
//   (ShownAsDrawn, CastsShadow);
// - disturbed (no compositor): after another window went, moved or came
//   over the stage, or in pixels the window manager's frame has only just
//   taken in following the stage's new shape, X shows the game's pixels
//   only once the game has painted what was exposed: the same frame is
//   looked at again once the game has answered two pings
//   (ExposedAndShownWhole);
// - late (a compositor): the screen shows a frame once the compositor has
//   painted it; a frame is looked at again once the window manager's frame
//   has reshaped after it and the compositor has shown a marker painted
//   after it (once, then once more), and accepted when the screen then
//   shows it or the last frame told whole (AcceptedLate);
// - the desktop behind (a compositor): the screen shows instead the frames
//   about it, the desktop the stage is to cover, or windows that just went,
//   for BehindAllowed (DesktopBehind, StillShowsBefore).
// A stage window that moved under a frame is never excused: its place
// reaching the screen apart from its picture is what is looked for.
// Proved by figures-dark (every desktop: the figures at half brightness)
// and stage-off (the figures three pixels right of their outlines, under
// weston's margins). A picture painted through the last frame's mask is
// whole again by the time its frame is told done, beyond any grab: the
// offscreen test StageMaskPaint catches it where it is made
// (stage-mask-after-picture, stage-picture-deferred).
void Player::CheckFrame() {
    if (!stallGoesOn_) stalledSince_.reset();
    stallGoesOn_ = false;
    Probe p;
    if (game_ <= 0 || !ReadProbe(p)) return;
    Grab g;
    long bad = CompareFrame(p, g);
    if (bad < 0) return;
    const auto seen = Clock::now();
    t_.framesChecked++;
    if (!o_.shots.empty() && checkedShots_ < 6 && t_.framesChecked % 200 == 1) {
        const std::string base = o_.shots + "/checked-" + std::to_string(o_.seed) + "-" + std::to_string(++checkedShots_);
        WritePpm(base + "-screen.ppm", g.shot, g.w, g.h, false);
        WritePpm(base + "-drawn.ppm", g.want, g.w, g.h, true);
    }
    if (bad < Threshold) {
        // Seen whole: a later time the desktop is behind on it is counted from then.
        if (behindOn_.first == p.serial) behindOn_ = {};
        return;
    }
    t_.differing++;
    // The game's requests for the frame were all on the screen before it
    // said the frame was done, so with nothing else changed since, what the
    // screen shows is the frame as it reached it. Disturbed: another window
    // went, moved or came since the game last answered two pings, or the
    // differing pixels are ones the window manager's frame has just taken
    // in, or its shape is still the old one.
    Drain();
    long notTakenIn = 0;
    for (int yy = 0; yy < g.h; ++yy)
        for (int xx = 0; xx < g.w; ++xx) {
            const std::uint32_t want = g.want[size_t(yy) * size_t(g.w) + size_t(xx)];
            const std::uint32_t got = g.shot[size_t(yy) * size_t(g.w) + size_t(xx)];
            if (want && !ShownAsDrawn(want, got, g.Shaded(size_t(yy) * size_t(g.w) + size_t(xx))) &&
                !TakenInByReshape(g.x0 + xx, g.y0 + yy))
                ++notTakenIn;
        }
    const bool shapeBehind = FrameShapeBehind(p.window);
    const bool disturbed = (!Settled() || notTakenIn < Threshold || shapeBehind) && movedUnder_ != p.serial;
    if (log_)
        log_ << Elapsed() << " frame " << p.serial << " differs at a first grab by " << bad << " pixels"
             << (g.cutOff ? " (" + std::to_string(g.cutOff) + " more outside the window manager's frame)" : "")
             << (disturbed ? ", after a change of the windows" : "")
             << (shapeBehind ? ", the frame's shape still the old one" : "") << "\n";
    // Composited, none of this exposes the stage: what a window uncovers the
    // compositor paints from the stage's own picture, within its lag.
    if (disturbed && !composited_ && ExposedAndShownWhole(p, g, bad, shapeBehind)) return;
    if (composited_ && movedUnder_ != p.serial) {
        Grab later;
        const Late late = AcceptedLate(p, seen, later);
        if (late == Late::Accepted || late == Late::OutOfSight) return;
        if (game_ <= 0 || stop_) return;
        if (DesktopBehind(p, seen, later, late == Late::Stalled)) return;
    }
    ReportBroken(p, g, bad, disturbed);
}

// Tells a broken frame, with what may help whoever looks into it.
void Player::ReportBroken(const Probe& p, const Grab& g, long bad, bool disturbed) {
    // A frame the screen still shows is grabbed again: it is one broken frame.
    if (p.serial == lastBroken_) return;
    if (composited_) StillShowsBefore(p, g, true);
    lastBroken_ = p.serial;
    t_.broken++;
    if (composited_ && log_) {
        // For whoever looks into it: when the screen came to show it, or a
        // later frame, whole (a second at most).
        const auto from = Clock::now();
        int whole = 0;
        Grab later;
        while (Clock::now() - from < std::chrono::seconds(1) && game_ > 0 && (whole = WholeNow(p, later)) == 0) usleep(10000);
        log_ << Elapsed() << " frame " << p.serial << " broken"
             << (whole > 0 ? " until " + std::to_string(long(std::chrono::duration<double, std::milli>(Clock::now() - from).count())) +
                                 " ms after it was found, frame " + std::to_string(lastDone_) + " the last told"
                           : whole < 0 ? ", then out of sight" : " a second after it was found")
             << (FrameShapeBehind(p.window) ? "; the frame's shape is still the old one" : "") << "\n";
    }
    std::string where = disturbed                  ? "; still after a change of the windows"
                        : movedUnder_ == p.serial ? "; the stage's window moved under it"
                                                  : "; nothing else had changed the screen";
    const auto before = boxes_.find(p.serial - 1), now = boxes_.find(p.serial);
    if (before != boxes_.end() && now != boxes_.end()) {
        const bool moved = before->second != now->second;
        if (!moved) t_.brokenStill++;
        where += moved ? "; the figures' box moved from " + std::to_string(before->second.first) + "," +
                             std::to_string(before->second.second) + " to " + std::to_string(now->second.first) + "," +
                             std::to_string(now->second.second)
                       : "; the figures' box stood still";
    }
    // Whether the screen shows the frame before it (its figures, where this
    // frame shows any).
    if (const auto last = frames_.find(p.serial - 1); last != frames_.end()) {
        const std::vector<std::uint32_t> old = Paint(last->second, g.x0, g.y0, g.w, g.h);
        long differ = 0;
        for (size_t i = 0; i < old.size(); ++i)
            if (old[i] && g.want[i] && (old[i] & 0xFFFFFFu) != g.shot[i]) ++differ;
        where += "; against frame " + std::to_string(p.serial - 1) + " the screen differs by " + std::to_string(differ);
    }
    std::string shots;
    if (!o_.shots.empty() && shotCount_ < 20) {
        const std::string base = o_.shots + "/broken-" + std::to_string(o_.seed) + "-" + std::to_string(++shotCount_);
        WritePpm(base + "-screen.ppm", g.shot, g.w, g.h, false);
        WritePpm(base + "-drawn.ppm", g.want, g.w, g.h, true);
        shots = "\nthe screen and the frame drawn: " + base + "-screen.ppm, " + base + "-drawn.ppm";
    }
    Find("broken frame", "frame " + std::to_string(p.serial) + ": " + std::to_string(bad) +
                             " pixels of its figures differ on the screen" + where + shots);
}

// Keeps the frames told since the last one read, while the player was busy,
// from their ring slots: the screen may show any of them. Those the ring has
// come round to since are lost.
void Player::FrameTold() {
    Probe p;
    if (!ReadProbe(p, probeAtom_) || !p.done || p.serial <= lastDone_) return;
    const unsigned long long ring = ringAtoms_.size();
    const unsigned long long from = std::max(lastDone_ + 1, p.serial >= ring ? p.serial - ring + 1 : 1);
    t_.framesLost += long(from - (lastDone_ + 1));
    for (unsigned long long n = from; n < p.serial; ++n) {
        Probe missed;
        if (!ReadProbe(missed, ringAtoms_[n % ring]) || !missed.done) continue;
        // An older frame in the slot: number n was begun and never done.
        if (missed.serial == n) Remember(std::move(missed)), t_.framesReadLate++;
        else if (missed.serial > n) t_.framesLost++;
    }
    Remember(std::move(p));
}

void Player::Remember(Probe p) {
    // Where each frame's figures stand, to tell a broken frame whose box
    // moved from one whose box stood still.
    std::pair<int, int> box{1 << 30, 1 << 30};
    for (const auto& sp : p.sprites)
        if (!q::frm_RGN_Picture::pPicture(sp.n).empty())
            box = {std::min(box.first, p.left + sp.x), std::min(box.second, p.top + sp.y)};
    // Where the game puts its stage, in the log: it moves only as the work
    // area does.
    if (log_ && (p.left != stageAt_[0] || p.top != stageAt_[1]))
        log_ << Elapsed() << " frame " << p.serial << ": the stage form at " << p.left << "," << p.top << "\n";
    stageAt_ = {p.left, p.top};
    boxes_[p.serial] = box;
    if (boxes_.size() > 64) boxes_.erase(boxes_.begin());
    p.told = Clock::now();
    lastDone_ = p.serial;
    t_.framesTold++;
    frames_[p.serial] = std::move(p);
    if (frames_.size() > 64) frames_.erase(frames_.begin());
}

// What the desktop's top level did, for the excuses: the windows that
// disturbed the stage, the stage's frame that moved under a frame (never
// excused), the windows that went (a Wayland compositor may draw them a
// while longer), and the stage mapped again (its first frames may show the
// desktop). HandleEvent hands on Create, Configure, Map, Unmap and Destroy.
void Player::TopLevelChanged(const XEvent& e) {
    if (nested_ && e.type == CreateNotify && e.xcreatewindow.parent == root_) {
        const XCreateWindowEvent& c = e.xcreatewindow;
        known_[c.window] = {c.x, c.y, c.width, c.height};
        return;
    }
    if (nested_ && e.type == ConfigureNotify && e.xany.window == root_) {
        const XConfigureEvent& c = e.xconfigure;
        known_[c.window] = {c.x, c.y, c.width, c.height};
    }
    if ((e.type == ConfigureNotify || e.type == MapNotify || e.type == UnmapNotify || e.type == DestroyNotify) &&
        e.xany.window == root_) {
        // A window of the desktop's top level changed. Only the stage's own
        // frame taking a new place or size is no disturbance: a stage shown
        // there apart from its picture is what the check is for.
        // No frame of the game's was drawn, so none was moved, at:
        // - a 1x1 place: a window manager sizes a new frame from 1x1 before
        //   it puts it in place (KWin even maps it so);
        // - a frame not yet mapped;
        // - a place the stage's frame left before the check read where it is
        //   (the check reads it under a grab of the server, while the events
        //   sent before wait in the queue).
        // The player's own marker is raised (or mapped anew) each time it is painted.
        if (marker_ && (e.xany.type == ConfigureNotify ? e.xconfigure.window : e.type == MapNotify ? e.xmap.window
                                                                        : e.type == UnmapNotify ? e.xunmap.window
                                                                                                : e.xdestroywindow.window) == marker_)
            return;
        if (nested_ && (e.type == UnmapNotify || e.type == DestroyNotify)) {
            const Window w = e.type == UnmapNotify ? e.xunmap.window : e.xdestroywindow.window;
            // Not the stage's: what its own window showed is the frames about it.
            if (const auto at = known_.find(w); at != known_.end() && shown_.count(w) && w != stageTop_)
                gone_.push_back({at->second, Clock::now()});
            if (e.type == DestroyNotify) known_.erase(w);
        }
        if (e.type == DestroyNotify) places_.erase(e.xdestroywindow.window), shown_.erase(e.xdestroywindow.window);
        if (e.type == MapNotify) shown_.insert(e.xmap.window);
        if (e.type == MapNotify && e.xmap.window == stageTop_) stageFrom_ = lastDone_;
        if (e.type == UnmapNotify) shown_.erase(e.xunmap.window);
        if (e.type != ConfigureNotify) return Disturbed();
        const XConfigureEvent& c = e.xconfigure;
        if (c.window == stageTop_ && c.serial < stageReadAt_) return Disturbed();
        const std::array<int, 4> place{c.x, c.y, c.width, c.height};
        auto it = places_.find(c.window);
        const bool fromAPlace = it != places_.end() && it->second[2] > 1 && it->second[3] > 1;
        const bool moved = fromAPlace && it->second != place;
        const std::array<int, 4> was = moved ? it->second : place;
        places_[c.window] = place;
        if (moved && c.window == stageTop_ && shown_.count(c.window)) {
            movedUnder_ = lastDone_;
            if (log_)
                log_ << Elapsed() << " the stage's frame moved from " << was[0] << "," << was[1] << " " << was[2] << "x"
                     << was[3] << " to " << c.x << "," << c.y << " " << c.width << "x" << c.height << " under frame "
                     << lastDone_ << "\n";
        } else {
            Disturbed();
        }
        return;
    }
}

OnScreen Player::Placed(const Probe& p) {
    OnScreen at;
    at.ratio = p.ratio;
    int x = 0, y = 0;
    Window child;
    if (!p.window || !XTranslateCoordinates(d_, p.window, root_, 0, 0, &x, &y, &child)) return at;
    // The window's corner was put at its logical place times the ratio,
    // rounded: one logical place a device place, the ratio being at least 1.
    at.deviceX = x, at.deviceY = y;
    at.logicalX = int(std::floor(x / p.ratio + 0.5)), at.logicalY = int(std::floor(y / p.ratio + 0.5));
    return at;
}

std::vector<std::uint32_t> Player::Paint(const Probe& p, int x0, int y0, int w, int h) {
    const OnScreen at = Placed(p);
    std::vector<std::uint32_t> expect(size_t(w) * size_t(h), 0);
    for (const auto& s : p.sprites) {
        const q::SpritePicture& pic = q::frm_RGN_Picture::pPicture(s.n);
        if (pic.empty()) continue;
        static std::vector<q::RegionRecord> outlines(q::SpriteCount);
        q::RegionRecord& rec = outlines[size_t(s.n)];
        if (!rec.IsRegion()) q::OutlineOf(pic, rec);
        for (const q::PixelRect& r : rec.rects)
            for (int py = r.top; py < r.bottom; ++py)
                for (int px = r.left; px < r.right; ++px) {
                    const std::uint32_t c = 0xFF000000u | (q::OpaquePixel(pic.At(px, py)) & 0xFFFFFFu);
                    const int x = p.left + s.x + px, y = p.top + s.y + py;
                    for (int sy = std::max(at.Row(y) - y0, 0); sy < std::min(at.Row(y + 1) - y0, h); ++sy)
                        for (int sx = std::max(at.Column(x) - x0, 0); sx < std::min(at.Column(x + 1) - x0, w); ++sx)
                            expect[size_t(sy) * size_t(w) + size_t(sx)] = c;
                }
    }
    return expect;
}

long Player::CompareFrame(const Probe& p, Grab& g) {
    if (!p.done || !p.window || p.sprites.empty()) return -1;
    const OnScreen at = Placed(p);
    // The box of the figures on the screen, in device pixels.
    int x0 = screenW_, y0 = screenH_, x1 = 0, y1 = 0;
    for (const auto& s : p.sprites) {
        const q::SpritePicture& pic = q::frm_RGN_Picture::pPicture(s.n);
        if (pic.empty()) continue;
        x0 = std::min(x0, at.Column(p.left + s.x)), y0 = std::min(y0, at.Row(p.top + s.y));
        x1 = std::max(x1, at.Column(p.left + s.x + pic.width)), y1 = std::max(y1, at.Row(p.top + s.y + pic.height));
    }
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, screenW_), y1 = std::min(y1, screenH_);
    if (x1 <= x0 || y1 <= y0) return -1;
    const int w = x1 - x0, h = y1 - y0;
    std::vector<std::uint32_t> expect = Paint(p, x0, y0, w, h);
    // Under a grab of the server: the probe still says this frame, nothing
    // covers the pixels compared, and the screen's pixels.
    XGrabServer(d_);
    Probe now;
    long bad = -1;
    XImage* img = nullptr;
    if (ReadProbe(now) && now.done && now.serial == p.serial) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d_, p.window, &a) && a.map_state == IsViewable) {
            // The stage's frame among the root's children, and everything above it.
            Window top = p.window;
            for (int i = 0; i < 8; ++i) {
                Window r, parent, *kids = nullptr;
                unsigned n = 0;
                if (!XQueryTree(d_, top, &r, &parent, &kids, &n)) break;
                if (kids) XFree(kids);
                if (parent == root_ || !parent) break;
                top = parent;
            }
            if (top != stageTop_) {
                stageTop_ = top;
                stageFrom_ = p.serial;
                XWindowAttributes t;
                stageReadAt_ = NextRequest(d_);
                if (XGetWindowAttributes(d_, top, &t)) places_[top] = {t.x, t.y, t.width, t.height};
                reshapes_.clear();
                frameReshapedAt_ = {};
                frameShape_.clear();
                if (top != p.window && shapeEvent_ >= 0) {
                    XShapeSelectInput(d_, top, ShapeNotifyMask);
                    frameShape_ = FrameShape(top);
                }
            }
            Window r, parent, *kids = nullptr;
            unsigned n = 0;
            XQueryTree(d_, root_, &r, &parent, &kids, &n);
            bool above = false;
            g.shade.clear();
            if (composited_ && shadowReach_ > 0) g.shade.assign(size_t(w) * size_t(h), 0);
            g.hidden.assign(size_t(w) * size_t(h), 0);
            for (unsigned i = 0; i < n; ++i) {
                if (kids[i] == top) {
                    above = true;
                    continue;
                }
                if (!above) continue;
                XWindowAttributes c;
                if (!XGetWindowAttributes(d_, kids[i], &c) || c.map_state != IsViewable) continue;
                // Only a window's input (KWin keeps several such above
                // everything, for the screen's edges): it shows nothing.
                if (c.c_class == InputOnly) continue;
                // What it shows: a window manager's frame less the margin
                // its compositor keeps round it for the shadow.
                const int in = c.override_redirect ? 0 : o_.frameMargin;
                const int left = c.x + in, top = c.y + in;
                const int right = c.x + c.width + 2 * c.border_width - in;
                const int bottom = c.y + c.height + 2 * c.border_width - in;
                const int cx0 = std::max(left - x0, 0), cy0 = std::max(top - y0, 0);
                const int cx1 = std::min(right - x0, w), cy1 = std::min(bottom - y0, h);
                for (int yy = cy0; yy < cy1; ++yy)
                    for (int xx = cx0; xx < cx1; ++xx)
                        expect[size_t(yy) * size_t(w) + size_t(xx)] = 0, g.hidden[size_t(yy) * size_t(w) + size_t(xx)] = 1;
                if (g.shade.empty()) continue;
                // Where its shadow may fall.
                const int r = shadowReach_;
                const int sx0 = std::max(left - r - x0, 0), sy0 = std::max(top - r - y0, 0);
                const int sx1 = std::min(right + r - x0, w), sy1 = std::min(bottom + r - y0, h);
                if (sx1 <= sx0 || sy1 <= sy0 || !CastsShadow(kids[i])) continue;
                for (int yy = sy0; yy < sy1; ++yy)
                    std::fill(g.shade.begin() + long(yy) * w + sx0, g.shade.begin() + long(yy) * w + sx1, 1);
            }
            if (kids) XFree(kids);
            // A Wayland compositor draws the pointer into its picture of the
            // screen: the figures under its arrow (or hand, or I-beam, about
            // its hot spot) are covered, where it is and, for a second, where
            // it was before the compositor has painted it moved.
            if (nested_) {
                std::vector<std::array<int, 2>> at{pointer_};
                if (Clock::now() - pointerMovedAt_ < std::chrono::seconds(1)) at.push_back(pointerBefore_);
                for (const auto& pt : at)
                    for (int yy = std::max(pt[1] - PointerBefore - y0, 0); yy < std::min(pt[1] + PointerAfter - y0, h); ++yy)
                        for (int xx = std::max(pt[0] - PointerBefore - x0, 0); xx < std::min(pt[0] + PointerAfter - x0, w); ++xx) {
                            const size_t i = size_t(yy) * size_t(w) + size_t(xx);
                            expect[i] = 0, g.hidden[i] = 1;
                        }
            }
            // Composited, the window manager's frame cuts the stage's window
            // to its own shape, which follows the window's when the window
            // manager gets to it (xfwm4 does so when idle, after painting):
            // while the two differ, what lies outside the frame's shape is
            // not on the desktop yet, as if covered.
            g.cutOff = 0;
            if (above && composited_ && FrameShapeBehind(p.window)) {
                const Shape frame(FrameShape(top));
                for (int yy = 0; yy < h; ++yy)
                    for (int xx = 0; xx < w; ++xx) {
                        std::uint32_t& e = expect[size_t(yy) * size_t(w) + size_t(xx)];
                        if (!frame.Contains(x0 + xx, y0 + yy)) {
                            g.hidden[size_t(yy) * size_t(w) + size_t(xx)] = 1;
                            if (e) e = 0, ++g.cutOff;
                        }
                    }
            }
            if (above) img = Look(x0, y0, w, h);
        }
    }
    XUngrabServer(d_);
    XFlush(d_);
    if (!img) return -1;
    bad = 0;
    long checked = 0;
    g.shot.assign(size_t(w) * size_t(h), 0);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            const std::uint32_t got = std::uint32_t(XGetPixel(img, xx, yy)) & 0xFFFFFFu;
            g.shot[size_t(yy) * size_t(w) + size_t(xx)] = got;
            const std::uint32_t e = expect[size_t(yy) * size_t(w) + size_t(xx)];
            if (!e) continue;
            ++checked;
            pixelsShadable_ += g.Shaded(size_t(yy) * size_t(w) + size_t(xx));
            if (!ShownAsDrawn(e, got, g.Shaded(size_t(yy) * size_t(w) + size_t(xx)))) ++bad;
        }
    XDestroyImage(img);
    pixelsCompared_ += checked;
    g.want = std::move(expect);
    g.x0 = x0, g.y0 = y0, g.w = w, g.h = h;
    return checked ? bad : -1;
}

// Excuse, a shadow: a compositor's shadow (mutter casts one from every
// window with no frame of its own, a panel's or the game's bar among them)
// darkens what lies under it, near the window: each channel of the pixel
// drawn scaled by one factor. A figure in pieces shows other colours (the
// desktop, an older frame), not its own ones darker.
bool UnderAShadow(std::uint32_t want, std::uint32_t got) {
    const int w[3] = {int(want >> 16 & 0xFF), int(want >> 8 & 0xFF), int(want & 0xFF)};
    const int g[3] = {int(got >> 16 & 0xFF), int(got >> 8 & 0xFF), int(got & 0xFF)};
    const int top = std::max({w[0], w[1], w[2]});
    if (top < 8) return std::abs(w[0] - g[0]) <= 2 && std::abs(w[1] - g[1]) <= 2 && std::abs(w[2] - g[2]) <= 2;
    const int brightest = top == w[0] ? 0 : top == w[1] ? 1 : 2;
    const double f = double(g[brightest]) / top;
    if (f < 0.4 || f > 1.0) return false;
    for (int c = 0; c < 3; ++c)
        if (g[c] > w[c] + 1 || std::abs(w[c] * f - g[c]) > 2.5) return false;
    return true;
}

// The screen's pixel shows the colour wanted: to within TOLERANCE a channel
// (the desktop through a compositor's blending), or, where SHADED, in the
// shadow of a window near it.
bool Player::ShowsColour(std::uint32_t want, std::uint32_t got, bool shaded, int tolerance) const {
    bool near = true;
    for (int shift : {0, 8, 16}) near = near && std::abs(int(want >> shift & 0xFF) - int(got >> shift & 0xFF)) <= tolerance;
    return near || (shaded && UnderAShadow(want, got));
}

bool Player::CastsShadow(Window w) {
    if (!o_.framedShadows) return true;
    // The frame and the windows in it (the program's own window among them,
    // where the window manager sets _NET_FRAME_EXTENTS).
    const Atom extents = A("_NET_FRAME_EXTENTS"), asks = A("_KDE_NET_WM_SHADOW");
    std::vector<Window> todo{w};
    for (int depth = 0; depth < 4 && !todo.empty(); ++depth) {
        std::vector<Window> next;
        for (Window v : todo) {
            Atom type;
            int format;
            unsigned long n, after;
            unsigned char* data = nullptr;
            bool casts = false;
            if (XGetWindowProperty(d_, v, asks, 0, 0, False, AnyPropertyType, &type, &format, &n, &after, &data) ==
                    Success && type != None)
                casts = true;
            if (data) XFree(data), data = nullptr;
            if (!casts && XGetWindowProperty(d_, v, extents, 0, 4, False, XA_CARDINAL, &type, &format, &n, &after,
                                             &data) == Success && data && format == 32)
                for (unsigned long k = 0; k < n; ++k) casts |= reinterpret_cast<unsigned long*>(data)[k] != 0;
            if (data) XFree(data);
            if (casts) return true;
            Window r, parent, *kids = nullptr;
            unsigned m = 0;
            if (!XQueryTree(d_, v, &r, &parent, &kids, &m)) continue;
            next.insert(next.end(), kids, kids + m);
            if (kids) XFree(kids);
        }
        todo = std::move(next);
    }
    return false;
}

// Excuse, disturbed: the window manager gives the frame around the stage's
// window each new shape of the window when it gets to it; the pixels the
// frame takes in show what the game paints once it has handled their
// exposure.
std::vector<XRectangle> Player::FrameShape(Window frame) {
    std::vector<XRectangle> out;
    int count = 0, ordering = 0, x = 0, y = 0;
    Window child;
    if (!XTranslateCoordinates(d_, frame, root_, 0, 0, &x, &y, &child)) return out;
    XRectangle* rects = XShapeGetRectangles(d_, frame, ShapeBounding, &count, &ordering);
    for (int i = 0; i < count; ++i) {
        XRectangle r = rects[i];
        r.x = short(r.x + x), r.y = short(r.y + y);
        out.push_back(r);
    }
    if (rects) XFree(rects);
    return out;
}

void Player::Reshaped() {
    frameReshapedAt_ = Clock::now();
    std::vector<XRectangle> now = FrameShape(stageTop_);
    reshapes_.push_back({pingSerial_, frameShape_, now});
    frameShape_ = std::move(now);
    if (reshapes_.size() > 64) reshapes_.pop_front();
}

bool Player::FrameShapeBehind(Window client) {
    // A window manager gives its frame the shape of the window inside once
    // it has read the window's new shape: until then the screen shows the
    // stage through the frame's old shape.
    if (!stageTop_ || stageTop_ == client || shapeEvent_ < 0) return false;
    return !(Shape(FrameShape(stageTop_)) == Shape(FrameShape(client)));
}

bool Player::TakenInByReshape(int x, int y) {
    // Settled once the game has answered two pings sent after it.
    while (!reshapes_.empty() && AnsweredTwiceSince(reshapes_.front().ping)) reshapes_.pop_front();
    const auto in = [x, y](const std::vector<XRectangle>& rects) {
        for (const XRectangle& r : rects)
            if (x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height) return true;
        return false;
    };
    for (const Reshape& r : reshapes_)
        if (in(r.after) && !in(r.before)) return true;
    return false;
}

// Without a compositor: a window that went or moved uncovers the stage's
// pixels, and the window manager's frame takes in the stage's new pixels
// after the game has painted them; X shows the game's pixels there once the
// game has handled the exposure. So the frame's shape is given a third of a
// second to follow the stage's, the game two pings and 30 ms, and the frame
// is grabbed again: whole, or drawn over by the next (checked in its turn),
// it is excused; still broken, G and BAD are the new grab's.
bool Player::ExposedAndShownWhole(const Probe& p, Grab& g, long& bad, bool shapeBehind) {
    for (const auto by = Clock::now() + std::chrono::milliseconds(300);
         shapeBehind && Clock::now() < by && FrameShapeBehind(p.window);) {
        usleep(10000);
        Drain();
    }
    const auto until = Clock::now() + std::chrono::milliseconds(30);
    if (!RoundTrip() || !RoundTrip()) return true;
    while (Clock::now() < until) usleep(2000);
    Grab again;
    const long now = CompareFrame(p, again);
    if (now < Threshold) return true;
    bad = now, g = std::move(again);
    return false;
}

// Excuse, late: the compositor's lag.
// The screen shows what the game drew once the compositor has painted it,
// and by then the game may have drawn the next frame: once the compositor
// has shown a marker painted after the frame (once, then once more: its own
// lag), the screen is to show this frame or the last one told whole. A
// window manager whose frame follows the stage's shape (or has yet to give
// a new frame its first shape) first reshapes it after the frame was told,
// where it was behind (a third of a second at most). A marker not shown
// within a second tells a compositor that paints nothing for now (a busy
// machine): Stalled, judged as the desktop behind unless the screen shows
// the frame whole already. LATER is the last grab.
Player::Late Player::AcceptedLate(const Probe& p, Clock::time_point seen, Grab& later) {
    const auto told = frames_.count(p.serial) ? frames_[p.serial].told : seen;
    double wmMs = 0;
    if (frameReshapedAt_ < told && FrameShapeBehind(p.window)) {
        const auto from = Clock::now();
        while (frameReshapedAt_ < told && Clock::now() - from < std::chrono::milliseconds(300) && game_ > 0) {
            usleep(2000);
            Drain();
        }
        wmMs = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
        t_.wmLagMostMs = std::max(t_.wmLagMostMs, wmMs);
    }
    for (int paints = 0; paints < 2 && game_ > 0 && !stop_; ++paints) {
        const double lag = CompositorCaughtUp();
        if (lag < 0) {
            if (!stalledSince_) stalledSince_ = behindOn_.first == p.serial ? behindOn_.second : seen;
            const int whole = WholeNow(p, later);
            if (whole < 0 && log_) log_ << Elapsed() << " frame " << p.serial << ": the screen can no longer be checked against it\n";
            if (whole > 0) {
                t_.late++;
                if (behindOn_.first == p.serial) behindOn_ = {};
                if (log_) log_ << Elapsed() << " frame " << p.serial << " whole, the compositor's marker not shown within a second\n";
            }
            return whole > 0 ? Late::Accepted : whole < 0 ? Late::OutOfSight : Late::Stalled;
        }
        const int whole = WholeNow(p, later);
        if (whole == 0) continue;
        if (whole < 0) {
            if (log_) log_ << Elapsed() << " frame " << p.serial << ": the screen can no longer be checked against it\n";
            return Late::OutOfSight;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - seen).count();
        t_.late++;
        if (behindOn_.first == p.serial) behindOn_ = {};
        t_.lateMostMs = std::max(t_.lateMostMs, ms);
        if (log_)
            log_ << Elapsed() << " frame " << p.serial << " accepted late: whole " << long(ms)
                 << " ms after it was seen differing, once "
                 << (wmMs > 0 ? "the window manager's frame had taken its shape (in " + std::to_string(long(wmMs)) + " ms) and " : "")
                 << "the compositor had shown " << (paints ? "a second marker" : "a marker") << " (in " << long(lag) << " ms)\n";
        return Late::Accepted;
    }
    return Late::NotShown;
}

double Player::CompositorCaughtUp() {
    if (!marker_) return -1;
    // A colour the screen does not show there now: a compositor that
    // painted none of the last marker's still shows the one before it.
    XImage* before = Look(markerX_, markerY_, 1, 1);
    const std::uint32_t shown = before ? std::uint32_t(XGetPixel(before, 0, 0)) & 0xFFFFFFu : 0;
    if (before) XDestroyImage(before);
    for (const std::uint32_t c : {0x20C040u, 0xC04020u, 0x2040C0u})
        if (c != markerColour_ && c != shown) {
            markerColour_ = c;
            break;
        }
    XSetWindowBackground(d_, marker_, markerColour_);
    XClearWindow(d_, marker_);
    // A Wayland compositor stacks XWayland's override-redirect windows in
    // the order they were mapped, whatever X's stacking says: a game window
    // mapped over the marker since hides it there until it is mapped anew.
    const auto covers = [this](Window w) {
        const auto at = known_.find(w);
        if (w == marker_ || at == known_.end()) return false;
        const auto& r = at->second;
        return markerX_ >= r[0] && markerY_ >= r[1] && markerX_ < r[0] + r[2] && markerY_ < r[1] + r[3];
    };
    // A window new to it the compositor may show later than a window's new
    // picture: the marker mapped anew is given two seconds.
    const bool remapped = nested_ && std::any_of(shown_.begin(), shown_.end(), covers);
    if (remapped) {
        XUnmapWindow(d_, marker_);
        XMapRaised(d_, marker_);
    } else {
        XRaiseWindow(d_, marker_);
    }
    XSync(d_, False);
    const auto from = Clock::now();
    // A compositor already behind is waited for no longer than the two
    // seconds it is given from when it fell behind.
    auto limit = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(remapped ? 2 : 1));
    if (stalledSince_)
        limit = std::clamp(*stalledSince_ + BehindAllowed - from,
                           std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(50)), limit);
    while (Clock::now() - from < limit) {
        XImage* img = Look(markerX_, markerY_, 1, 1);
        const std::uint32_t got = img ? std::uint32_t(XGetPixel(img, 0, 0)) & 0xFFFFFFu : 0;
        if (img) XDestroyImage(img);
        if (got == markerColour_) {
            stalledSince_.reset();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
            t_.compositorLagMostMs = std::max(t_.compositorLagMostMs, ms);
            return ms;
        }
        usleep(1000);
    }
    if (log_)
        log_ << Elapsed() << " the compositor did not show the marker" << (remapped ? " mapped anew" : "") << " within "
             << (remapped ? "two seconds" : "a second") << "\n";
    return -1;
}

int Player::WholeNow(const Probe& p, Grab& later) {
    // A frame the game is drawing is let finish (a tenth of a second at most).
    Probe now;
    for (const auto by = Clock::now() + std::chrono::milliseconds(100);
         ReadProbe(now) && !now.done && Clock::now() < by;)
        usleep(2000);
    Drain();
    long bad = CompareFrame(p, later);
    // Another frame since: the screen is to show that one whole.
    if (const auto newest = frames_.find(lastDone_); bad < 0 && newest != frames_.end() && lastDone_ != p.serial)
        bad = CompareFrame(newest->second, later);
    return bad < 0 ? -1 : bad < Threshold;
}

// Excuse, the desktop behind.
// Still neither this frame nor the last whole: where the screen shows,
// instead, the frames about it (xfwm4 on a busy machine shows the stage's
// frames later than it paints other windows), the desktop is behind, for
// BehindAllowed from when the frame was first seen differing (xfwm4
// reshapes its frame when idle, which a busy machine puts off), from when
// the compositor stopped (STALLED: it paints nothing, whatever frames the
// game has drawn meanwhile), or from when each window went where only such
// windows differ. Counted; a figure in pieces is not excused.
bool Player::DesktopBehind(const Probe& p, Clock::time_point seen, const Grab& later, bool stalled) {
    if (!StillShowsBefore(p, later)) return false;
    if (behindOn_.first != p.serial) t_.behind++, behindOn_ = {p.serial, seen};
    const auto from = stalled && stalledSince_ ? std::min(behindOn_.second, *stalledSince_) : behindOn_.second;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    const double allowed = std::chrono::duration<double, std::milli>(BehindAllowed).count();
    t_.behindMostMs = std::max(t_.behindMostMs, std::min(ms, allowed));
    if (log_)
        log_ << Elapsed() << " frame " << p.serial << ": the desktop is behind, showing "
             << (lingering_ ? "windows that went" : "the frames about it") << ", " << long(ms)
             << " ms after the frame was first seen differing (the game at frame " << lastDone_ << ")\n";
    stallGoesOn_ = stalled;
    return ms < allowed || lingering_;
}

bool Player::StillShowsBefore(const Probe& p, const Grab& g, bool tell) {
    lingering_ = false;
    if (g.shot.empty() || g.hidden.size() != g.shot.size()) return false;
    const std::vector<std::uint32_t> own = Paint(p, g.x0, g.y0, g.w, g.h);
    std::vector<std::vector<std::uint32_t>> about;
    // 1 where a frame before it had no figure: the pixel was outside the
    // window's shape then.
    std::vector<std::uint8_t> outside(own.size(), 0);
    bool earlier = false;
    for (const auto& [serial, m] : frames_) {
        if (serial == p.serial) continue;
        about.push_back(Paint(m, g.x0, g.y0, g.w, g.h));
        if (serial > p.serial) continue;
        earlier = true;
        for (size_t i = 0; i < own.size(); ++i) outside[i] |= !about.back()[i];
    }
    // A stage window new to the desktop, or mapped again, within its first frames.
    const bool windowNew = p.serial < stageFrom_ + 64;
    if (!earlier && !windowNew) return false;
    long unexplained = 0, shown = 0, differing = 0, inGone = 0;
    for (int yy = 0; yy < g.h; ++yy)
        for (int xx = 0; xx < g.w; ++xx) {
            const size_t i = size_t(yy) * size_t(g.w) + size_t(xx);
            if (g.hidden[i] || !own[i]) continue;
            if (ShownAsDrawn(own[i], g.shot[i], g.Shaded(i))) {
                ++shown;
                continue;
            }
            ++differing;
            // New to the window's shape since one of those frames: the
            // compositor, still at that shape, may show the desktop or the
            // window's old pixels there until it has painted the frame. A
            // window new to the desktop, or mapped again, may show in parts
            // within its first frames, and elsewhere the desktop's background
            // it is to cover, at that place.
            bool explained = outside[i] || (windowNew && ShowsDesktop(g.x0 + xx, g.y0 + yy, g.shot[i], g.Shaded(i)));
            for (size_t k = 0; k < about.size() && !explained; ++k)
                explained = about[k][i] && about[k][i] != own[i] && ShownAsDrawn(about[k][i], g.shot[i], g.Shaded(i));
            if (!explained && InAWindowGone(g.x0 + xx, g.y0 + yy)) explained = true, ++inGone;
            unexplained += !explained;
            if (tell && !explained && log_ && unexplained <= 8) {
                log_ << "  " << g.x0 + xx << "," << g.y0 + yy << std::hex << ": screen " << g.shot[i] << ", drawn "
                     << (own[i] & 0xFFFFFFu) << ", about it";
                for (const auto& was : about) log_ << " " << (was[i] & 0xFFFFFFu);
                log_ << std::dec << "\n";
            }
        }
    lingering_ = inGone > 0 && differing - inGone < Threshold;
    // Not one pixel of it as drawn (its outlines are black at any
    // brightness): a window the compositor has not put on the desktop yet.
    return unexplained < Threshold || shown == 0;
}

bool Player::InAWindowGone(int x, int y) {
    // A Wayland compositor may draw a window XWayland has taken away (a
    // closed popup menu) a while longer than the other windows' new
    // pictures, its own marker's among them: the desktop is behind there.
    while (!gone_.empty() && Clock::now() - gone_.front().second > BehindAllowed) gone_.pop_front();
    for (const auto& [r, when] : gone_)
        if (x >= r[0] && y >= r[1] && x < r[0] + r[2] && y < r[1] + r[3]) return true;
    return false;
}

void Player::SeeDesktop() {
    desktop_.assign(size_t(screenW_) * size_t(screenH_), Unknown);
    XImage* img = Look(0, 0, screenW_, screenH_);
    if (!img) return;
    for (int y = 0; y < screenH_; ++y)
        for (int x = 0; x < screenW_; ++x)
            desktop_[size_t(y) * size_t(screenW_) + size_t(x)] = std::uint32_t(XGetPixel(img, x, y)) & 0xFFFFFFu;
    XDestroyImage(img);
    const auto forget = [this](int x0, int y0, int x1, int y1) {
        for (int y = std::max(y0, 0); y < std::min(y1, screenH_); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, screenW_); ++x)
                desktop_[size_t(y) * size_t(screenW_) + size_t(x)] = Unknown;
    };
    // The windows on it then (the other program, the taskbar, the player's
    // marker) and their shadows are no part of it; a window over the whole
    // screen (a desktop's own, or a window manager's guard below all) is.
    Window r, parent, *kids = nullptr;
    unsigned n = 0;
    if (XQueryTree(d_, root_, &r, &parent, &kids, &n)) {
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(d_, kids[i], &a) || a.map_state != IsViewable || a.c_class == InputOnly)
                continue;
            const int w = a.width + 2 * a.border_width, h = a.height + 2 * a.border_width;
            if (a.x <= 0 && a.y <= 0 && a.x + w >= screenW_ && a.y + h >= screenH_) continue;
            forget(a.x - shadowReach_, a.y - shadowReach_, a.x + w + shadowReach_, a.y + h + shadowReach_);
        }
        if (kids) XFree(kids);
    }
    // A compositor draws the pointer into its picture (as CompareFrame leaves out).
    if (nested_) {
        Window rr, child;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        if (XQueryPointer(eye_, eyeRoot_, &rr, &child, &rx, &ry, &wx, &wy, &mask))
            forget(rx - eyeX_ - PointerBefore, ry - eyeY_ - PointerBefore, rx - eyeX_ + PointerAfter, ry - eyeY_ + PointerAfter);
    }
}

// Whether the screen's pixel at x, y shows the desktop's background as the
// player saw it before the game started: as it was, to within the
// compositor's blending through the stage's see-through pixels (a unit or
// two a channel), or in the shadow of a window near it.
bool Player::ShowsDesktop(int x, int y, std::uint32_t got, bool shaded) const {
    if (x < 0 || y < 0 || x >= screenW_ || y >= screenH_ || desktop_.size() != size_t(screenW_) * size_t(screenH_))
        return false;
    const std::uint32_t was = desktop_[size_t(y) * size_t(screenW_) + size_t(x)];
    return was != Unknown && ShowsColour(was, got, shaded, 2);
}

// ---------------------------------------------------------------------------
// Totals, in one line for a machine.
std::string Totals::Line(double seconds, bool blind) const {
    std::ostringstream s;
    s.precision(0);
    s << std::fixed << "totals seconds=" << seconds << " inputs=" << inputs << " figures=" << figureClicks
      << " starts=" << starts << " asked_quits=" << askedQuits << " frames=" << framesChecked
      << " frames_told=" << framesTold << " frames_read_late=" << framesReadLate << " frames_lost=" << framesLost
      << " differing=" << differing << " late=" << late << " behind=" << behind << " crashes=" << crashes
      << " sanitizer=" << sanitizer << " hangs=" << hangs << " steals=" << steals << " lost=" << lost << " unasked=" << unasked
      << " broken=" << broken << " broken_still=" << brokenStill << " off_bar=" << offBar << " bar_looks=" << barLooks
      << " focus_looks=" << focusLooks << " blind=" << (blind ? 1 : 0) << " late_most_ms=" << lateMostMs
      << " behind_most_ms=" << behindMostMs << " compositor_lag_most_ms=" << compositorLagMostMs
      << " wm_lag_most_ms=" << wmLagMostMs;
    return s.str();
}

}  // namespace deskplay
