// quorvane-deskplay: a player at random on the real desktop. It starts the
// game (the command after --) on the X display it is given, and plays it as
// a person at the desktop does, with inputs drawn from a seed and put in
// through XTest as xdotool does: right clicks on the figures and on the
// game's windows, clicks on the items of the popup menus, clicks on the bar
// and the windows, the game's keys, Alt+F4 and the taskbar's close on the
// game's windows, answers to its dialogs, and clicks and typing into another
// program, which holds the keyboard part of the time. While it plays it
// watches for
//   a crash            the game ends on a signal or with an exit code
//   a sanitizer report in the game's standard error
//   a hang             the game's windows stop answering the window
//                      manager's ping (_NET_WM_PING) for --hang seconds (30)
//   a focus steal      while the other program holds the keyboard, a game
//                      window becomes the active one without a click of the
//                      player's on the game
//   an unasked quit    the game ends other than at once on the player's
//                      answer to its quit question (a message box or the
//                      bar's question, told by the game's probe while it is
//                      open, FrameProbe.h) or on the title's おわる: an
//                      input counts as the answer only when it went to the
//                      window showing the question while it was open, and
//                      the question is gone when the game has ended
//   a broken frame     a grab of the screen whose figures differ from the
//                      stage's frame the game says it drew (FrameProbe.h;
//                      the frames it told while the player was busy are
//                      read from the game's ring of them, as the screen
//                      may show any of them) while nothing else has
//                      changed the screen since. After
//                      another window went, moved or came over the stage, or
//                      in pixels the window manager's frame around the stage
//                      has only just taken in following the stage's new shape
//                      (X shows the game's pixels there only once the game has
//                      painted what was exposed), the same frame still
//                      differing once the game has answered two pings. A
//                      stage window that moved is never excused. Under a
//                      compositor nothing exposes the stage, and the screen
//                      shows a frame once the compositor has painted it: a
//                      frame seen differing is looked at again once the
//                      window manager's frame has reshaped after it (where
//                      it follows the stage's shape and was behind, a third
//                      of a second at most) and the compositor has shown a
//                      marker of the player's painted after it (once, then
//                      once more: its own lag). It is accepted late, and
//                      counted, when the screen then shows it or the last
//                      frame told whole. Where the screen shows instead the
//                      frames about it (each differing pixel as one of the
//                      last 64 told paints it, or one that one of those
//                      before left outside the window's shape; in a stage
//                      window's first 64 frames, new or mapped again, the
//                      desktop's own background there, as the player saw it
//                      before the game started: the desktop it is to cover;
//                      or none of it, a window not on the desktop yet; in a
//                      Wayland session, a window other than the stage's
//                      that went in the last two seconds, which the
//                      compositor may still draw), the
//                      desktop is behind: counted, and allowed for two seconds from
//                      when the frame was first seen differing (from when
//                      each window went, where only such windows differ). Anything
//                      else, a figure in pieces, is a broken frame. Pixels outside the window manager's
//                      frame while its shape differs from the stage
//                      window's are not on the desktop yet; a figure's pixel
//                      darkened as a shadow darkens is shown as drawn only
//                      within --shadow-reach pixels of a window stacked
//                      above the stage that can cast a shadow: one that
//                      shows pixels (an InputOnly window neither covers the
//                      stage nor casts a shadow), and with --framed-shadows
//                      only one the window manager frames or that asks for
//                      a shadow (_KDE_NET_WM_SHADOW).
//   the stage off the bar  the stage's window not across the bar's window (the
//                      game's one window on the taskbar) with its bottom a
//                      pixel into it, or the bar's not on the bottom edge of
//                      the primary monitor's work area (the monitor less the
//                      struts of the panels on it), for two seconds on end
// On a finding it prints the seed, what it found and the last inputs. It
// stops at the first unless --keep-going, when it starts the game again
// after a crash or a quit and counts; either way it ends with a line of
// totals and exit code 1 when anything was found.
//   quorvane-deskplay --seed N --seconds S --other NAME --game-err FILE
//                     [--keep-going] [--hang S] [--shots DIR] [--log FILE]
//                     [--no-closes] [--no-frame-check] [--watch]
//                     [--shadow-reach PX] [--framed-shadows] [--monitor X,Y,W,H]...
//                     [--outer DISPLAY --outer-at X,Y] [--frame-margin PX] -- GAME ARGS...
// --no-closes leaves out Alt+F4 and the taskbar's close, --no-frame-check
// the grabs: to look for the other faults while these are known. --watch
// puts in no input at all and grabs every 20 ms until the game ends (a
// game driven by its own --script): an end with 0 is then no finding.
// With --shots the first few frames checked are written there too, the
// screen beside the frame drawn (checked-SEED-N-*.ppm). --shadow-reach is
// how far from a window its compositor's shadow may fall (40 pixels under
// a compositor unless told; 0 where the window manager casts none);
// --framed-shadows is for a compositor that casts them only from the frames
// it draws about windows (_NET_FRAME_EXTENTS not all 0) and from windows
// that ask for one (KWin), not from a panel or a window without a frame.
// --monitor tells the monitors of the screen, the primary one first (the
// whole screen is one when none is told): the title stands in the middle of
// one, the bar on the primary one's work area.
// In a Wayland session the game's display is the compositor's XWayland, and
// what the player sees and touches is the compositor's window on another X
// screen (--outer, XWayland's screen shown 1:1 at --outer-at there): the
// inputs go to that screen through XTest, and the frames are read from it.
// There the compositor draws every frame (as under a compositing window
// manager), and the keyboard is the X input focus the compositor gives
// XWayland's windows, looked at every 50 ms as well as the active window.
// A Wayland compositor stacks XWayland's override-redirect windows in the
// order they were mapped, not as X stacks them: the marker is mapped anew
// while a window stands over its place, and given two seconds then.
// --frame-margin: a window manager's frames reach that far round what the
// compositor shows of them (weston keeps 32 pixels for the shadow it casts
// there): a window above the stage covers its frame less that margin.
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

#include "qt/FrameProbe.h"
#include "stage/RegionRecord.h"
#include "stage/frm_RGN_Picture.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::uint64_t seed = 1;
    double seconds = 60;
    std::string other = "another program";
    std::string gameErr;
    std::string shots;
    std::string log;
    bool keepGoing = false;
    bool closes = true, frames = true, watch = false;
    double hang = 30;
    int shadowReach = -1;  // -1: 40 under a compositor, 0 without one
    std::vector<std::array<int, 4>> monitors;  // x, y, width, height; the primary first
    std::string outer;  // the screen the player sees, in a Wayland session
    int outerX = 0, outerY = 0;
    int frameMargin = 0;  // how far a window manager's frame reaches round what its compositor shows
    bool framedShadows = false;
    std::vector<std::string> game;
};

struct Top {
    Window frame = 0;   // the root's child
    Window client = 0;  // the program's own window inside it (the frame itself when unmanaged)
    int x = 0, y = 0, w = 0, h = 0;
    bool viewable = false, overrideRedirect = false, game = false, dialog = false, other = false;
    // A game window of its own, not a popup (a menu, a tooltip): managed by
    // the window manager, a dialog, or a frameless window of the game's
    // (_KDE_NET_WM_WINDOW_TYPE_OVERRIDE among its types, which Qt gives no
    // popup), override-redirect where the window manager would give each
    // new window the keyboard, as weston does.
    bool form = false;
    // Where the player sees it and clicks on it: the frame; in a Wayland
    // session the program's own window (a compositor's frame reaches round
    // it as far as its shadow, where a click goes to no window).
    std::array<int, 4> seen{};
};

// A compositor's shadow (mutter casts one from every window with no frame
// of its own, a panel's or the game's bar among them) darkens what lies
// under it, near the window: each channel of the pixel drawn scaled by one
// factor. A figure in pieces shows other colours (the desktop, an older
// frame), not its own ones darker.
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

// A frame differs from the screen in more pixels than these (a few may be
// covered by a window the check does not know of, such as a tooltip's
// shadow): a broken frame is a figure in pieces.
constexpr long Threshold = 12;

struct Probe {
    unsigned long long serial = 0;
    std::chrono::steady_clock::time_point told;  // when the player saw it done
    bool done = false;
    Window window = 0;
    int scale = 1;
    int left = 0, top = 0;
    struct Sprite {
        int n, x, y;
    };
    std::vector<Sprite> sprites;
};

struct Totals {
    long inputs = 0, starts = 0, crashes = 0, sanitizer = 0, hangs = 0, steals = 0, unasked = 0, broken = 0,
         askedQuits = 0, framesChecked = 0, brokenStill = 0, differing = 0, figureClicks = 0, late = 0, behind = 0,
         offBar = 0, barLooks = 0, focusLooks = 0, framesTold = 0, framesReadLate = 0, framesLost = 0;
    double lateMostMs = 0, compositorLagMostMs = 0, wmLagMostMs = 0, behindMostMs = 0;
    long Findings() const { return crashes + sanitizer + hangs + steals + unasked + broken + offBar; }
};

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// Asked to stop (by a test's time-out, or Ctrl+C): the game goes with us.
volatile sig_atomic_t stopAsked = 0;
void AskStop(int) { stopAsked = 1; }

class Player {
public:
    explicit Player(Options o) : o_(std::move(o)), rng_(o_.seed * 0x9E3779B97F4A7C15ULL + 7) {}
    int Run();

private:
    // --- the game process
    void StartGame();
    // Sees whether the game has ended; classifies and counts the end.
    void CheckGame();
    std::string NewErrText();
    // --- X
    Atom A(const char* name) { return XInternAtom(d_, name, False); }
    long CardinalOf(Window w, Atom prop);
    // The atoms a window's property of type ATOM lists (none when it has none).
    std::vector<Atom> AtomsOf(Window w, Atom prop);
    std::vector<long> CardinalsOf(Window w, Atom prop, long most);
    std::vector<Top> Tops();
    bool IsGameWindow(Window w);
    // Whether W, or a window it lies in, is the game's (or is `other`).
    bool Within(Window w, Window other = 0);
    // A window's place on the game's screen and its size, when it is viewable.
    bool PlaceOf(Window w, std::array<int, 4>& place);
    // What the player sees: the area of the game's screen at x, y as the
    // screen the player looks at shows it.
    XImage* Look(int x, int y, int w, int h) {
        return XGetImage(eye_, eyeRoot_, eyeX_ + x, eyeY_ + y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    }
    void Pump(double ms);
    void HandleEvent(XEvent& e);
    void Ping();
    bool SendPing();
    bool RoundTrip();
    // --- the frame check
    // The latest frame told, or the one in a ring slot's property.
    bool ReadProbe(Probe& p, Atom from = 0);
    // A frame told done, as the player read it.
    void Remember(Probe p);
    // The frame's figures in the area of the screen at x0, y0, w x h (device
    // pixels): each sprite inside its outline, in painting order; 0 where
    // nothing of the stage shows.
    std::vector<std::uint32_t> Paint(const Probe& p, int x0, int y0, int w, int h);
    // The screen's pixels of the area of a frame's figures, and the frame.
    struct Grab {
        int x0 = 0, y0 = 0, w = 0, h = 0;
        std::vector<std::uint32_t> shot, want;
        // 1 where a window stacked above the stage lies within a shadow's reach.
        std::vector<std::uint8_t> shade;
        // 1 where a window above the stage covers it, or outside the frame's shape.
        std::vector<std::uint8_t> hidden;
        long cutOff = 0;  // figures' pixels outside the window manager's frame, whose shape is behind
        bool Shaded(size_t i) const { return !shade.empty() && shade[i]; }
    };
    // Mismatched pixels of the screen against the probe's frame, or -1 when
    // nothing could be checked.
    long CompareFrame(const Probe& p, Grab& g);
    // Whether the compositor may cast a shadow from the root's child w, a
    // window that shows pixels.
    bool CastsShadow(Window w);
    void CheckFrame();
    // The stage stands on the bar: its window across the bar's, its bottom a
    // pixel into the bar. A stage found elsewhere for OffBarMs on end (the
    // game's move of both windows takes a moment) is a finding.
    void CheckStageOnBar();
    static constexpr int OffBarMs = 2000;
    std::optional<Clock::time_point> offBarSince_;
    bool offBarFound_ = false;
    Clock::time_point lastBarCheck_;
    // Another window went, moved, came or changed places with the stage
    // since the game last answered two pings: what it uncovered may not be
    // painted yet.
    void Disturbed() { disturbedAt_ = pingSerial_; }
    bool Settled() const { return answered_ >= disturbedAt_ + 2; }
    // The window manager gives the frame around the stage's window each new
    // shape of the window when it gets to it; the pixels the frame takes in
    // show what the game paints once it has handled their exposure. Whether
    // a pixel of the screen is one of those, not yet settled.
    std::vector<XRectangle> FrameShape(Window frame);
    void Reshaped();
    bool TakenInByReshape(int x, int y);
    // The screen's pixel shows the drawn one (under a compositor, maybe in
    // the shadow of a window near it).
    bool ShownAsDrawn(std::uint32_t drawn, std::uint32_t got, bool shaded) const {
        return (drawn & 0xFFFFFFu) == got || (shaded && UnderAShadow(drawn & 0xFFFFFFu, got));
    }
    // Under a compositor: paints the player's marker anew and waits until the
    // screen shows it, the compositor having painted by then whatever it was
    // given before (its lag in ms, or -1 when the marker did not show
    // within a second, or two where it was mapped anew).
    double CompositorCaughtUp();
    // Whether the screen shows the frame, or the last frame told, whole now
    // (1), broken (0), or neither can be checked any more (-1: no figure,
    // the stage's window gone or covered).
    int WholeNow(const Probe& p, Grab& later);
    // Whether the grab shows frame p where the compositor has painted it
    // and, elsewhere, the frames about it (the last 64 the game told): each pixel of p's figures that differs is one that one
    // of them paints otherwise and shows so, or one that one of those before
    // left outside the window's shape (the compositor paints what the game
    // changed as it gets to it, a box at a time, and may show a new shape
    // before the pixels in it).
    bool StillShowsBefore(const Probe& p, const Grab& g, bool tell = false);
    // Set by StillShowsBefore: every pixel that differed (beyond the few
    // allowed) lay in a window that went, each allowed two seconds from
    // when it went rather than from when the frame was first seen differing.
    bool lingering_ = false;
    // The screen as the player saw it before the game first started, row by
    // row: what a new stage window lies over until the compositor shows it.
    // Unknown where a window stood then (or its shadow, or the pointer a
    // compositor draws): only the background is the desktop's own.
    void SeeDesktop();
    // Whether the screen's pixel at x, y shows that background: as it was, to
    // within the compositor's blending through the stage's see-through
    // pixels (a unit or two a channel), or in the shadow of a window near it.
    bool ShowsDesktop(int x, int y, std::uint32_t got, bool shaded) const {
        if (x < 0 || y < 0 || x >= screenW_ || y >= screenH_ || desktop_.size() != size_t(screenW_) * size_t(screenH_))
            return false;
        const std::uint32_t was = desktop_[size_t(y) * size_t(screenW_) + size_t(x)];
        if (was == Unknown) return false;
        bool near = true;
        for (int shift : {0, 8, 16}) near = near && std::abs(int(was >> shift & 0xFF) - int(got >> shift & 0xFF)) <= 2;
        return near || (shaded && UnderAShadow(was, got));
    }
    static constexpr std::uint32_t Unknown = 0xFF000000u;
    std::vector<std::uint32_t> desktop_;
    bool FrameShapeBehind(Window client);
    void Drain();
    // --- the keyboard and the stage's place
    // In a Wayland session: the X input focus, looked at every 50 ms while
    // the other program holds the keyboard, is on no game window.
    void CheckKeyboard();
    // Counts and reports a game window that took the keyboard from the other
    // program (HOW says what it did).
    void FocusStolen(Window w, const char* how);
    // The other program has the keyboard: the window manager's active window
    // (and in a Wayland session XWayland's input focus).
    bool OtherHasKeyboard();
    std::array<int, 4> Primary() const {
        return o_.monitors.empty() ? std::array<int, 4>{0, 0, screenW_, screenH_} : o_.monitors.front();
    }
    // --- inputs
    void Input();
    void Note(const std::string& what);
    void Move(int x, int y) {
        XTestFakeMotionEvent(eye_, -1, eyeX_ + x, eyeY_ + y, 0);
        if (pointer_[0] != x || pointer_[1] != y) pointerBefore_ = pointer_, pointerMovedAt_ = Clock::now();
        pointer_ = {x, y};
    }
    // The inputs put in so far have reached the game's display: in a Wayland
    // session they go through the compositor first.
    void Delivered();
    void Click(int x, int y, int button, const std::string& what);
    void Key(KeySym key, std::initializer_list<KeySym> mods, const std::string& what);
    void CloseRequest(const Top& t);
    void MarkClose();
    // --- the quit question
    // The windows that show the game's quit question now (its probe tells
    // them), once the game has handled the inputs that may have opened it.
    std::set<Window> QuitQuestion();
    // Of those, the ones a key sent now reaches.
    std::set<Window> QuitQuestionKeyed(KeySym key);
    // A left click on a game window; one on the window that shows the quit
    // question, or on the title's おわる, is an answer.
    void ClickGame(const Top& t, int x, int y, const std::string& what);
    // The player has answered: a yes ends the game at once.
    void AwaitQuitAnswer(std::set<Window> shown, const std::string& what);
    bool IsTitle(const Top& t) const;
    bool OnTitleEnd(const Top& t, int x, int y);
    bool PickInside(const Top& t, const std::vector<Top>& tops, int& x, int& y, bool lowerThird = false, bool middle = false);
    void Find(const std::string& what, const std::string& detail);
    long Between(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng_); }
    double Uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

    Options o_;
    std::mt19937_64 rng_;
    Display* d_ = nullptr;
    Window root_ = 0;
    // What the player sees and touches: the game's display, or in a Wayland
    // session the screen the compositor's window is on, XWayland's screen
    // shown at eyeX_, eyeY_ there.
    Display* eye_ = nullptr;
    Window eyeRoot_ = 0;
    int eyeX_ = 0, eyeY_ = 0;
    bool nested_ = false;
    // Where the player's pointer is, and was before its last move. A
    // compositor paints the pointer over what it composites.
    std::array<int, 2> pointer_{-1000, -1000}, pointerBefore_{-1000, -1000};
    Clock::time_point pointerMovedAt_;
    // Whether the window manager closes a window on a taskbar's request.
    bool closesFromTaskbar_ = true;
    Clock::time_point lastFocusLook_, lastInput_;
    int screenW_ = 0, screenH_ = 0;
    Atom active_ = 0, pidAtom_ = 0, probeAtom_ = 0, quitAtom_ = 0, protocols_ = 0, ping_ = 0, closeWindow_ = 0, type_ = 0,
         dialogType_ = 0, framelessType_ = 0, wmState_ = 0, netWmState_ = 0, skipTaskbar_ = 0, strutPartial_ = 0,
         strut_ = 0;
    // The game's ring of the frames last told (FrameProbe.h).
    std::array<Atom, q::FrameProbe::RingSize> ringAtoms_{};
    pid_t game_ = -1;
    long errRead_ = 0;
    Clock::time_point start_ = Clock::now();
    Totals t_;
    bool stop_ = false;
    // The other program has the keyboard from the player's click on it until
    // the player clicks anything else.
    bool otherHolds_ = false;
    Window otherClient_ = 0;
    // Pings: the last sent, and when the game last answered one.
    long pingSerial_ = 0, answered_ = 0;
    Clock::time_point waitingSince_, lastPing_;
    bool killedForHang_ = false;
    Clock::time_point lastFrameCheck_;
    // Whether the last input that could end the game was a close request.
    enum class Last { Nothing, Close } lastEnding_ = Last::Nothing;
    // The player's answer to the quit question while the game takes it, and
    // the windows that showed the question.
    struct QuitAnswer {
        bool given = false;
        std::set<Window> shown;
    } quitAnswer_;
    // An input since the game last answered two pings may have opened the
    // quit question (a close, a popup menu's item).
    bool mayAsk_ = false;
    std::deque<std::string> recent_;
    std::ofstream log_;
    int shotCount_ = 0;
    std::map<std::string, int> seen_;
    std::map<unsigned long long, std::pair<int, int>> boxes_;
    std::map<unsigned long long, Probe> frames_;
    // The stage's frame among the root's children, with its place and size.
    Window stageTop_ = 0;
    unsigned long long stageFrom_ = 0;  // the frame it was first seen on, or mapped again under
    std::map<Window, std::array<int, 4>> places_;
    std::array<int, 2> stageAt_{-1 << 30, -1 << 30};  // the stage form's place in the last frame told
    std::set<Window> shown_;  // the root's children mapped, by the events so far
    // In a Wayland session, the places of the root's children as made and
    // configured since, and of those that went (unmapped or destroyed) in
    // the last two seconds, with when.
    std::map<Window, std::array<int, 4>> known_;
    std::deque<std::pair<std::array<int, 4>, Clock::time_point>> gone_;
    bool InAWindowGone(int x, int y);
    unsigned long stageReadAt_ = 0;  // the request that read the stage frame's place
    long disturbedAt_ = -2;
    int shapeEvent_ = -1;
    // A compositing window manager owns the screen: what it shows of a
    // frame follows when it next paints, not when the game has drawn.
    bool composited_ = false;
    int shadowReach_ = 0;
    // The figures' pixels compared with the screen, and those of them where
    // a shadow may fall.
    long pixelsCompared_ = 0, pixelsShadable_ = 0;
    // The player's marker under a compositor: a pixel's window of its own,
    // painted anew to tell when the compositor has caught up.
    Window marker_ = 0;
    int markerX_ = 0, markerY_ = 0;
    std::uint32_t markerColour_ = 0;
    struct Reshape {
        long ping;
        std::vector<XRectangle> before, after;  // on the screen
    };
    std::vector<XRectangle> frameShape_;
    std::deque<Reshape> reshapes_;
    Clock::time_point frameReshapedAt_;  // when the stage's frame last took a new shape
    // The last frame the desktop was seen behind on, and when that frame
    // was first seen differing.
    std::pair<unsigned long long, Clock::time_point> behindOn_;
    // Since when the screen has been behind a compositor that showed none
    // of the markers raised since: kept only from one check of a frame to
    // the next that finds it so again (stallGoesOn_), and while no marker
    // shows.
    std::optional<Clock::time_point> stalledSince_;
    bool stallGoesOn_ = false;
    // The last frame told done, and the frame shown when the stage's window
    // last took a new place.
    unsigned long long lastDone_ = 0, movedUnder_ = 0, lastBroken_ = 0;
    int checkedShots_ = 0;
};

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
    // Its standard error is complete once it has ended.
    const std::string err = NewErrText();
    const bool report = err.find("Sanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos;
    const bool deadly = err.find("SEGV") != std::string::npos || err.find("deadly signal") != std::string::npos;
    std::string how = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                          : "exit code " + std::to_string(WEXITSTATUS(status));
    if (killedForHang_) {
        killedForHang_ = false;
        Note("the game, killed for its hang, ended with " + how);
    } else if (report && !deadly) {
        t_.sanitizer++;
        Find("sanitizer report", how + "\n" + err.substr(0, 6000));
    } else if (report || WIFSIGNALED(status) || WEXITSTATUS(status) != 0) {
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

void Player::HandleEvent(XEvent& e) {
    if (e.type == ClientMessage && e.xclient.message_type == protocols_ && Atom(e.xclient.data.l[0]) == ping_) {
        // The game's answer to the last ping (the window manager pings too).
        if (e.xclient.data.l[1] > answered_ && e.xclient.data.l[1] <= pingSerial_) answered_ = e.xclient.data.l[1];
        return;
    }
    if (e.type == PropertyNotify && e.xproperty.window == root_ && e.xproperty.atom == probeAtom_) {
        Probe p;
        if (!ReadProbe(p, probeAtom_) || !p.done || p.serial <= lastDone_) return;
        // The frames told since the last one read, while the player was
        // busy, from their ring slots: the screen may show any of them.
        // Those the ring has come round to since are lost.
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
        return;
    }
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
    if (shapeEvent_ >= 0 && e.type == shapeEvent_ + ShapeNotify) {
        const auto& se = reinterpret_cast<const XShapeEvent&>(e);
        if (se.window == stageTop_ && se.kind == ShapeBounding) Reshaped();
        return;
    }
    if (e.type == PropertyNotify && e.xproperty.window == root_ && e.xproperty.atom == active_) {
        if (!otherHolds_) return;
        const long active = CardinalOf(root_, active_);
        if (active > 0 && IsGameWindow(Window(active))) FocusStolen(Window(active), "became the active window");
    }
}

void Player::FocusStolen(Window w, const char* how) {
    otherHolds_ = false;
    t_.steals++;
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", w);
    Find("focus steal", std::string("game window ") + id + " " + how + " while the other program held the keyboard");
}

void Player::Ping() {
    const auto now = Clock::now();
    if (game_ <= 0) return;
    // Unanswered since the first ping after the last answer. A window may
    // go before it answers (made anew), so pings go on once a second to
    // whatever windows the game has, and any later answer will do.
    const bool waiting = answered_ < pingSerial_;
    if (waiting && now - waitingSince_ > std::chrono::duration<double>(o_.hang)) {
        t_.hangs++;
        Find("hang", "the game answered no ping for " + std::to_string(int(o_.hang)) + " s");
        killedForHang_ = true;
        kill(game_, SIGABRT);
        answered_ = pingSerial_;
        return;
    }
    if (now - lastPing_ < std::chrono::seconds(1)) return;
    if (SendPing() && !waiting) waitingSince_ = now;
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
    const bool on = sx == bar->x && stage.width == bar->width && sy + stage.height == bar->y + p.scale;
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
    p.scale = std::max(1, int(std::lround(dpr)));
    Probe::Sprite s;
    while (in >> s.n >> s.x >> s.y) p.sprites.push_back(s);
    return true;
}

std::vector<std::uint32_t> Player::Paint(const Probe& p, int x0, int y0, int w, int h) {
    const int k = p.scale;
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
                    for (int dy = 0; dy < k; ++dy)
                        for (int dx = 0; dx < k; ++dx) {
                            const int sx = (p.left + s.x + px) * k + dx - x0, sy = (p.top + s.y + py) * k + dy - y0;
                            if (sx >= 0 && sy >= 0 && sx < w && sy < h) expect[size_t(sy) * size_t(w) + size_t(sx)] = c;
                        }
                }
    }
    return expect;
}

long Player::CompareFrame(const Probe& p, Grab& g) {
    if (!p.done || !p.window || p.sprites.empty()) return -1;
    const int k = p.scale;
    // The box of the figures on the screen, in device pixels.
    int x0 = screenW_, y0 = screenH_, x1 = 0, y1 = 0;
    for (const auto& s : p.sprites) {
        const q::SpritePicture& pic = q::frm_RGN_Picture::pPicture(s.n);
        if (pic.empty()) continue;
        x0 = std::min(x0, (p.left + s.x) * k), y0 = std::min(y0, (p.top + s.y) * k);
        x1 = std::max(x1, (p.left + s.x + pic.width) * k), y1 = std::max(y1, (p.top + s.y + pic.height) * k);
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
                    for (int yy = std::max(pt[1] - 16 - y0, 0); yy < std::min(pt[1] + 40 - y0, h); ++yy)
                        for (int xx = std::max(pt[0] - 16 - x0, 0); xx < std::min(pt[0] + 40 - x0, w); ++xx) {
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
            if (above && composited_ && top != p.window && shapeEvent_ >= 0) {
                const auto area = [](const std::vector<XRectangle>& rects) {
                    Region r = XCreateRegion();
                    for (XRectangle rect : rects) XUnionRectWithRegion(&rect, r, r);
                    return r;
                };
                Region frame = area(FrameShape(top)), inside = area(FrameShape(p.window));
                if (!XEqualRegion(frame, inside))
                    for (int yy = 0; yy < h; ++yy)
                        for (int xx = 0; xx < w; ++xx) {
                            std::uint32_t& e = expect[size_t(yy) * size_t(w) + size_t(xx)];
                            if (!XPointInRegion(frame, x0 + xx, y0 + yy)) {
                                g.hidden[size_t(yy) * size_t(w) + size_t(xx)] = 1;
                                if (e) e = 0, ++g.cutOff;
                            }
                        }
                XDestroyRegion(frame);
                XDestroyRegion(inside);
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
    const auto area = [](const std::vector<XRectangle>& rects) {
        Region r = XCreateRegion();
        for (XRectangle rect : rects) XUnionRectWithRegion(&rect, r, r);
        return r;
    };
    Region frame = area(FrameShape(stageTop_)), inside = area(FrameShape(client));
    const bool behind = !XEqualRegion(frame, inside);
    XDestroyRegion(frame);
    XDestroyRegion(inside);
    return behind;
}

bool Player::TakenInByReshape(int x, int y) {
    // Settled once the game has answered two pings sent after it.
    while (!reshapes_.empty() && answered_ >= reshapes_.front().ping + 2) reshapes_.pop_front();
    const auto in = [x, y](const std::vector<XRectangle>& rects) {
        for (const XRectangle& r : rects)
            if (x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height) return true;
        return false;
    };
    for (const Reshape& r : reshapes_)
        if (in(r.after) && !in(r.before)) return true;
    return false;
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
    // screen shows is the frame as it reached it. A window that went or
    // moved uncovers the stage's pixels, and the window manager's frame
    // takes in the stage's new pixels after the game has painted them; X
    // shows the game's pixels there once it has handled the exposure, so
    // such a frame is looked at again once the game has answered two pings
    // (and 30 ms have passed).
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
    // A window that moved under its frame is never excused: that the place
    // reaches the screen apart from the picture is what is looked for.
    const bool shapeBehind = FrameShapeBehind(p.window);
    const bool disturbed = (!Settled() || notTakenIn < Threshold || shapeBehind) && movedUnder_ != p.serial;
    if (log_)
        log_ << Elapsed() << " frame " << p.serial << " differs at a first grab by " << bad << " pixels"
             << (g.cutOff ? " (" + std::to_string(g.cutOff) + " more outside the window manager's frame)" : "")
             << (disturbed ? ", after a change of the windows" : "")
             << (shapeBehind ? ", the frame's shape still the old one" : "") << "\n";
    // Composited, none of this exposes the stage: what a window uncovers the
    // compositor paints from the stage's own picture, within its lag (below).
    if (disturbed && !composited_) {
        // The frame is to take the stage's shape within a third of a second.
        for (const auto by = Clock::now() + std::chrono::milliseconds(300);
             shapeBehind && Clock::now() < by && FrameShapeBehind(p.window);) {
            usleep(10000);
            Drain();
        }
        const auto until = Clock::now() + std::chrono::milliseconds(30);
        if (!RoundTrip() || !RoundTrip()) return;
        while (Clock::now() < until) usleep(2000);
        Grab again;
        const long now = CompareFrame(p, again);
        // The game has drawn another frame since: that one is checked in its turn.
        if (now < Threshold) return;
        bad = now, g = std::move(again);
    }
    if (composited_ && movedUnder_ != p.serial) {
        // The screen shows what the game drew once the compositor has
        // painted it, and by then the game may have drawn the next frame:
        // once the compositor has shown a marker painted after the frame
        // (once, then once more: its own lag), the screen is to show this
        // frame or the last one told whole.
        const auto told = frames_.count(p.serial) ? frames_[p.serial].told : seen;
        // A window manager whose frame follows the stage's shape (or has
        // yet to give a new frame its first shape) first reshapes it after
        // the frame was told, where it was behind (a third of a second at
        // most, as above).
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
        Grab later;
        bool stalled = false;
        for (int paints = 0; paints < 2 && game_ > 0 && !stop_; ++paints) {
            const double lag = CompositorCaughtUp();
            // A marker not shown in a second tells no lag. The compositor
            // is behind even on its own marker: the screen as it is now is
            // judged by the rule for a desktop behind (below), unless it
            // shows the frame whole already.
            if (lag < 0) {
                stalled = true;
                if (!stalledSince_) stalledSince_ = behindOn_.first == p.serial ? behindOn_.second : seen;
                const int whole = WholeNow(p, later);
                if (whole < 0 && log_) log_ << Elapsed() << " frame " << p.serial << ": the screen can no longer be checked against it\n";
                if (whole > 0) {
                    t_.late++;
                    if (behindOn_.first == p.serial) behindOn_ = {};
                    if (log_) log_ << Elapsed() << " frame " << p.serial << " whole, the compositor's marker not shown within a second\n";
                }
                if (whole != 0) return;
                break;
            }
            const int whole = WholeNow(p, later);
            if (whole == 0) continue;
            if (whole < 0) {
                if (log_) log_ << Elapsed() << " frame " << p.serial << ": the screen can no longer be checked against it\n";
                return;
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
            return;
        }
        // Still neither this frame nor the last whole: where the screen
        // shows, instead, the frames about it (xfwm4 on a busy machine shows
        // the stage's frames later than it paints other windows), the
        // desktop is behind, for two seconds at most from when the frame
        // was first seen differing (xfwm4 reshapes its frame when idle, which
        // a busy machine puts off); a figure in pieces is a broken frame.
        if (game_ <= 0 || stop_) return;
        if (StillShowsBefore(p, later)) {
            if (behindOn_.first != p.serial) t_.behind++, behindOn_ = {p.serial, seen};
            // A compositor that paints nothing is behind since it stopped,
            // whatever frames the game has drawn meanwhile.
            const auto from = stalled && stalledSince_ ? std::min(behindOn_.second, *stalledSince_) : behindOn_.second;
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
            t_.behindMostMs = std::max(t_.behindMostMs, std::min(ms, 2000.0));
            if (log_)
                log_ << Elapsed() << " frame " << p.serial << ": the desktop is behind, showing "
                     << (lingering_ ? "windows that went" : "the frames about it") << ", " << long(ms)
                     << " ms after the frame was first seen differing (the game at frame " << lastDone_ << ")\n";
            stallGoesOn_ = stalled;
            if (ms < 2000 || lingering_) return;
        }
    }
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
        limit = std::clamp(*stalledSince_ + std::chrono::seconds(2) - from,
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
    while (!gone_.empty() && Clock::now() - gone_.front().second > std::chrono::seconds(2)) gone_.pop_front();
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
            forget(rx - eyeX_ - 16, ry - eyeY_ - 16, rx - eyeX_ + 40, ry - eyeY_ + 40);
    }
}

void Player::Click(int x, int y, int button, const std::string& what) {
    Move(x, y);
    XTestFakeButtonEvent(eye_, unsigned(button), True, 0);
    XTestFakeButtonEvent(eye_, unsigned(button), False, 0);
    Delivered();
    t_.inputs++;
    Note((button == 1 ? "left click " : button == 3 ? "right click " : "click ") + what + " at " + std::to_string(x) +
         "," + std::to_string(y));
}

void Player::Key(KeySym key, std::initializer_list<KeySym> mods, const std::string& what) {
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
    // A click on the taskbar's close: on the game, as far as its keyboard goes.
    otherHolds_ = false;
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
                x = (p.left + s.x + int(Between(r.left, r.right - 1))) * p.scale;
                y = (p.top + s.y + int(Between(r.top, r.bottom - 1))) * p.scale;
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
        if (err.find("Sanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos) {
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
      << t_.crashes << ", sanitizer reports " << t_.sanitizer << ", hangs " << t_.hangs << ", focus steals " << t_.steals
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
    std::cout << s.str();
    if (log_) log_ << s.str();
    // A player who never gets to the figures (who takes the game's windows
    // for something else) looks at far less than the run claims.
    const bool played = o_.watch || Elapsed() < 30 || t_.figureClicks > 0;
    if (!played) std::cout << "the player never right-clicked a figure: the game's windows were not seen as they are\n";
    return t_.Findings() || !played ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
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
