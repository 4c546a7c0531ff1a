// quorvane-deskplay, the random player on the real desktop: what the player
// (DesktopPlay.cpp: the game's start, the inputs, the X plumbing) and its
// judgement (DeskJudge.cpp: one rule per finding) share.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/types.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qt/FrameProbe.h"

namespace deskplay {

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

// A stage frame as the game's probe tells it (FrameProbe.h).
struct Probe {
    unsigned long long serial = 0;
    Clock::time_point told;  // when the player saw it done
    bool done = false;
    Window window = 0;
    int scale = 1;       // the device pixel ratio rounded
    double ratio = 1;    // the device pixel ratio
    int left = 0, top = 0;
    struct Sprite {
        int n, x, y;
    };
    std::vector<Sprite> sprites;
};

// Where a frame's pixels lie on the screen. Logical pixel x of the screen
// (the form's place plus the pixel's on the form) covers the device columns
// from Column(x) up to Column(x + 1): Qt puts each edge of a window's pixels
// at its place in the window times the ratio, rounded, from the window's
// corner on the screen, so that at a fractional ratio some logical pixels
// cover a device pixel more than others.
struct OnScreen {
    double ratio = 1;
    int deviceX = 0, deviceY = 0;    // the stage window's corner on the screen
    int logicalX = 0, logicalY = 0;  // the same in logical pixels
    static int Edge(int x, double ratio) { return int(std::floor(x * ratio + 0.5)); }
    int Column(int x) const { return deviceX + Edge(x - logicalX, ratio); }
    int Row(int y) const { return deviceY + Edge(y - logicalY, ratio); }
};

struct Totals {
    long inputs = 0, starts = 0, crashes = 0, sanitizer = 0, hangs = 0, steals = 0, lost = 0, unasked = 0, broken = 0,
         askedQuits = 0, framesChecked = 0, brokenStill = 0, differing = 0, figureClicks = 0, late = 0, behind = 0,
         offBar = 0, barLooks = 0, focusLooks = 0, framesTold = 0, framesReadLate = 0, framesLost = 0;
    double lateMostMs = 0, compositorLagMostMs = 0, wmLagMostMs = 0, behindMostMs = 0;
    long Findings() const { return crashes + sanitizer + hangs + steals + lost + unasked + broken + offBar; }
    // The totals in one line of KEY=VALUE for a machine to sum (the soak
    // does, by key; a key ending in _most_ms is a greatest, not a sum).
    std::string Line(double seconds, bool blind) const;
};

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

// Whether the game's standard error holds a sanitizer's report.
bool SanitizerReported(const std::string& err);

// Asked to stop (by a test's time-out, or Ctrl+C): the game goes with us.
extern volatile sig_atomic_t stopAsked;

class Player {
public:
    explicit Player(Options o) : o_(std::move(o)), rng_(o_.seed * 0x9E3779B97F4A7C15ULL + 7) {}
    int Run();

private:
    // ===== The player (DesktopPlay.cpp)
    // --- the game process
    void StartGame();
    // Sees whether the game has ended, has the end judged, and starts it again.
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
    // Pings the game's windows once a second (and has the hang rule judge).
    void Ping();
    bool SendPing();
    // The game's answer to a ping sent now: it has handled every input before it.
    bool RoundTrip();
    // Every event the server sent before this call has been handled.
    void Drain();
    // The latest frame told, or the one in a ring slot's property.
    bool ReadProbe(Probe& p, Atom from = 0);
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
    // Counts nothing: tells a finding (the seed, what, the last inputs), and
    // stops the run unless --keep-going.
    void Find(const std::string& what, const std::string& detail);
    long Between(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng_); }
    double Uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

    // ===== The judgement (DeskJudge.cpp), rule by rule
    // --- crash, sanitizer report, unasked quit: the game has ended so.
    void JudgeEnd(int status);
    // --- hang: whether the game has answered no ping for --hang seconds (it is killed then).
    bool HangFound(Clock::time_point now);
    // --- blind player: the player itself never got to the figures.
    bool Blind() const;
    // --- focus steal
    // The active window changed while the other program holds the keyboard.
    void JudgeActiveWindow();
    // In a Wayland session: the X input focus, looked at every 50 ms while
    // the other program holds the keyboard, is on no game window.
    void CheckKeyboard();
    // Counts and reports a game window that took the keyboard from the other
    // program (HOW says what it did).
    void FocusStolen(Window w, const char* how);
    // --- keyboard lost
    // The active window changed: whether the game holds the keyboard, or
    // has lost it to another program since.
    void NoteKeyboardHolder(long active);
    // The player clicked at x, y: anywhere but on a game window, the
    // keyboard is the player's to take from the game.
    void ClickedAt(int x, int y);
    // Judges a keyboard lost for KeyboardLostMs, or for KeyLostMs with a
    // key for the game coming.
    void CheckKeyboardKept(bool keyComing = false);
    static constexpr int KeyboardLostMs = 1500, KeyLostMs = 500;
    // A close asked through the window manager: the keyboard is its to move.
    void LetKeyboardGo();
    bool gameHolds_ = false, playerInGame_ = false;
    std::optional<Clock::time_point> lostSince_;
    long lostTo_ = 0;
    // --- the stage off the bar
    void CheckStageOnBar();
    static constexpr int OffBarMs = 2000;
    std::optional<Clock::time_point> offBarSince_;
    bool offBarFound_ = false;
    Clock::time_point lastBarCheck_;
    // --- broken frame
    void CheckFrame();
    // What the rule keeps of the frames told and of the desktop's changes,
    // from the X events (HandleEvent hands them on).
    void FrameTold();
    void TopLevelChanged(const XEvent& e);
    void Reshaped();
    // A frame told done, as the player read it.
    void Remember(Probe p);
    // The frame's figures in the area of the screen at x0, y0, w x h (device
    // pixels): each sprite inside its outline, in painting order; 0 where
    // nothing of the stage shows.
    // Where the frame's stage window shows its pixels.
    OnScreen Placed(const Probe& p);
    std::vector<std::uint32_t> Paint(const Probe& p, int x0, int y0, int w, int h);
    // Mismatched pixels of the screen against the probe's frame, or -1 when
    // nothing could be checked.
    long CompareFrame(const Probe& p, Grab& g);
    // The excuses, each in DeskJudge.cpp with why it holds.
    bool CastsShadow(Window w);
    bool ShowsColour(std::uint32_t want, std::uint32_t got, bool shaded, int tolerance) const;
    bool ShownAsDrawn(std::uint32_t drawn, std::uint32_t got, bool shaded) const {
        return ShowsColour(drawn & 0xFFFFFFu, got, shaded, 0);
    }
    bool ShowsDesktop(int x, int y, std::uint32_t got, bool shaded) const;
    void Disturbed() { disturbedAt_ = pingSerial_; }
    bool AnsweredTwiceSince(long ping) const { return answered_ >= ping + 2; }
    bool Settled() const { return AnsweredTwiceSince(disturbedAt_); }
    std::vector<XRectangle> FrameShape(Window frame);
    bool FrameShapeBehind(Window client);
    bool TakenInByReshape(int x, int y);
    bool ExposedAndShownWhole(const Probe& p, Grab& g, long& bad, bool shapeBehind);
    enum class Late { Accepted, OutOfSight, Stalled, NotShown };
    Late AcceptedLate(const Probe& p, Clock::time_point seen, Grab& later);
    bool DesktopBehind(const Probe& p, Clock::time_point seen, const Grab& later, bool stalled);
    double CompositorCaughtUp();
    int WholeNow(const Probe& p, Grab& later);
    bool StillShowsBefore(const Probe& p, const Grab& g, bool tell = false);
    bool InAWindowGone(int x, int y);
    void SeeDesktop();
    void ReportBroken(const Probe& p, const Grab& g, long bad, bool disturbed);

    // ===== State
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
    // Set by StillShowsBefore: every pixel that differed (beyond the few
    // allowed) lay in a window that went, each allowed two seconds from
    // when it went rather than from when the frame was first seen differing.
    bool lingering_ = false;
    // The screen as the player saw it before the game first started, row by
    // row: what a new stage window lies over until the compositor shows it.
    static constexpr std::uint32_t Unknown = 0xFF000000u;
    std::vector<std::uint32_t> desktop_;
    // The last frame told done, and the frame shown when the stage's window
    // last took a new place.
    unsigned long long lastDone_ = 0, movedUnder_ = 0, lastBroken_ = 0;
    int checkedShots_ = 0;
};

}  // namespace deskplay
