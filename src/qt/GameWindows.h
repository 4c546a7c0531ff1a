// The game's top-level windows, one per loaded form, as a set: a window
// kept for its form's next load and reused, hidden a moment after its form
// lets it go, its native window released once none of its events is being
// handled; the focus passed on within the game when a window that had it
// gives way; the whole game minimised and restored with the bar; and each
// window where its form stands, or its form where the window manager put it.
// A file for each: the set, each window's caption, taskbar and owner
// (GameWindows.cpp); kept, reused, hidden and released (GameWindowsKept.cpp);
// the focus passed on (GameWindowsFocus.cpp); minimised and restored, and
// shown again (GameWindowsMinimise.cpp); the places (GameWindowsPlaces.cpp).
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "forms/Form.h"
#include "qt/FormWidgets.h"
#include "qt/FormWindow.h"

class QTimer;

namespace q {

class QtHost;

class GameWindows : public QObject {
public:
    explicit GameWindows(QtHost& host);
    ~GameWindows() override;

    // The window of a loaded form, or null.
    FormWindow* WindowFor(const Form& f) const;

    // A new window for a form loaded.
    FormWindow& Create(Form& f);
    // The program's first window, as the player started it: the form's
    // window is activated by the window manager as it first shows
    // (DesktopWindow::ActivateAtNextShowing), unless the player has turned
    // to another program since the program started. Every other window, and
    // every later showing of this one, shows without the keyboard. Before
    // the form is loaded.
    void ActivateAtFirstShowing(const Form& f) { activateFirst_ = &f; }
    // The form's window of its last load, made the form's again with the
    // widgets it kept; false where there is none. A hidden one shows at the
    // end of the game's turn (ShowLater).
    bool Reuse(Form& f, FormWidgets& widgets);
    // The window of a form unloaded is kept hidden, with its controls'
    // widgets, for the form's next load: a new tree each time would bring
    // new palettes, and with them new pictures in the style's cache. Its
    // native window goes once none of its events is being handled.
    void Keep(Form& f, FormWidgets::Kept widgets);
    // Hidden windows of unloaded forms whose native windows wait to be
    // released until none of their events is being handled.
    int WindowsAwaitingRelease() const { return int(releasing_.size()); }

    // The window as its form has it: caption, taskbar, place, shown or not.
    void Sync(Form& f);

    // The rows of a stage form its figures can take; true when they changed.
    bool SetStageRows(const Form& stage, int top, int bottom);
    // Where a form's window stands on the screen: the form's rectangle, or
    // for a stage form only the rows its figures can take.
    QRect WindowRect(const Form& f) const;
    // Where the window's top-left corner lies on its form, in pixels.
    QPoint WindowOffset(const Form& f) const;
    // The window manager has put the window somewhere: once it stays there
    // the form's Left and Top follow it.
    void WindowMoved(FormWindow& w);

    // The control's widget takes the focus, its window activated while the
    // game has the focus.
    void Focus(const Control& c, QWidget& widget);
    // A window shown or activated: the latest stands above the others.
    void NoteShown(const FormWindow& w) { shownOrder_[&w] = ++shown_; }
    // The focus passed on within the game while it has it: a game window
    // that had it gives way (hidden, or a dialog answered), and the game's
    // next window is activated once it can, and again should the window
    // manager hand the keyboard to another program within
    // timing::FocusPassMs, unless the player turned to one. With `to`, the
    // keyboard goes back to that window (one mapped again) while it shows.
    void PassFocus(FormWindow* to = nullptr);
    // The form's window stands in front of the game's other windows while
    // the form shows it (WindowManager::KeepInFront).
    void KeepInFront(const Form& f);
    // The window of the player's latest click or key on the game.
    const QWidget* LastInputWindow() const { return inputWindow_; }

    // The bar, the game's one window on the taskbar, minimised or restored
    // by the desktop: the game's other windows are hidden with it and come
    // back with it.
    void BarMinimised(FormWindow& bar, bool minimised);
    bool Minimised() const { return minimised_; }
    // Shows again a window of a form that shows, hidden or minimised by
    // itself: withdrawn if it is not, and mapped once the window manager has
    // let it go, as ICCCM asks. Mapped sooner, a busy window manager may take
    // the map for the old window's and withdraw the window afterwards: it
    // never shows though the game has it shown. Shown as the toolkit shows
    // a window, or restored without the focus (RestoreWithoutFocus), just
    // after `withdrawn` has run.
    enum class Showing { Show, Restore };
    void ShowAgain(FormWindow& w, Showing how, std::function<void()> withdrawn = {});

    // Shows the windows waiting for the end of the game's turn (ShowLater)
    // now: the game pauses, and handles no events meanwhile.
    void ShowPending();

    // The program ends: nothing more is shown or activated.
    void End() { ended_ = true; }

private:
    // Releases the native windows of the hidden windows of unloaded forms,
    // each once no event of it is being handled: a window torn down inside
    // its own click (a menu's choice that leaves the scene, a double click
    // that closes a list) would crash the toolkit as the click returns.
    void ReleaseIdleWindows();
    // A window is hidden once the game is done with it for the moment, not
    // at once: a form unloaded and shown again in one go (the status page,
    // closed and opened anew as its tab is chosen) keeps its window mapped,
    // rather than wait for the window manager to let it go (ShowAgain).
    void HideLater(FormWindow& w);
    // A window taken up again by its form's new load is shown once the game
    // is done with it for the moment, not at once: the form comes back at its
    // design place, and the game may show it first and give it its place
    // after (the second bar), in one turn. Mapped at once, the window would
    // be mapped at the design place and moved a moment later, and a window
    // manager may hold a mapped window short of the place it asks for,
    // though it maps a window where the window asks: xfwm4 keeps the top of
    // a mapped window that moves at least 29 pixels above the screen's foot
    // (the bar stands 16 pixels above its place).
    void ShowLater(FormWindow& w);
    // Hides the windows pending hiding whose forms do not show them now.
    // Until then they take no input. One that has the keyboard waits till
    // the keyboard has gone on to the game's next window (at most
    // timing::HandOnWaitMs).
    void HidePending();
    // Whether the window's form no longer shows it (hidden, or unloaded).
    bool Dismissed(const FormWindow& w) const;
    // Looks every timing::FocusPassStepMs, for timing::FocusPassMs, until one
    // of the game's windows has the keyboard or the player turns to another
    // program: asks for the next window once it can be activated, and again
    // every timing::FocusAskAgainMs while the request is not granted.
    void PassFocusStep();
    // Asks the window manager to activate the game's next window, if it can
    // be activated now; true when it asked.
    bool HandFocusOn();
    // The window the focus goes on to: the one the game last gave a control
    // the focus in, else the game's latest shown window, the stage last.
    FormWindow* NextWindow() const;
    // Forms whose place follows where the window manager put their windows;
    // a window the game moved while it showed and the window manager held
    // short of its place is mapped again there instead (HeldShort).
    void ReadBackPlaces();
    // Whether a window the game moved while it showed, found elsewhere once
    // the window manager has answered, was held short of a place it may
    // have: the game placed it inside the work area, where no panel keeps it
    // out, and it is not minimised. A window manager may hold a mapped
    // window short of the place it asks for, though it maps a window where
    // the window asks: xfwm4 keeps the top of a mapped window that moves at
    // least 29 pixels above the screen's foot, so a bar moved to the foot of
    // a work area grown there (a panel gone from the bottom, hidden or moved
    // to the top, another monitor made the primary one) stands 16 pixels
    // above it.
    bool HeldShort(const FormWindow& w) const;
    // Withdraws the window and maps it again where the game placed it
    // (ShowAgain); one that had the keyboard gets it back once it shows.
    void MapAgain(FormWindow& w);
    // Every window of the game but the bar and the stage belongs to the
    // bar, the game's one window on the taskbar (WindowManager::SetOwner):
    // a list window that has the keyboard counts as the bar for a taskbar,
    // whose click on the game's entry then minimises the game. Not the
    // stage: a window manager keeps a window that belongs to another above
    // it, and the bar stands in front of the figures.
    void KeepOwner(FormWindow& w);
    QPointer<FormWindow> bar_;

    QtHost& host_;
    bool ended_ = false;
    const Form* activateFirst_ = nullptr;  // ActivateAtFirstShowing, until its window is made
    std::unordered_map<const Form*, QPointer<FormWindow>> windows_;
    // The hidden windows of unloaded forms, with their controls' widgets.
    struct Pooled {
        QPointer<FormWindow> window;
        FormWidgets::Kept widgets;
    };
    std::unordered_map<const Form*, Pooled> pool_;
    std::vector<QPointer<FormWindow>> releasing_;
    QTimer* releaseTimer_ = nullptr;
    std::vector<QPointer<FormWindow>> pendingHide_;
    // When each pooled window was taken up again by its form's new load.
    std::unordered_map<const FormWindow*, std::int64_t> reloadedAt_;
    QTimer* hideTimer_ = nullptr;
    // The windows taken up again and not shown since, and those waiting to
    // be shown (ShowLater).
    std::unordered_set<const FormWindow*> reused_;
    std::vector<QPointer<FormWindow>> pendingShow_;
    QTimer* showTimer_ = nullptr;
    std::unique_ptr<QObject> inputBlocker_;

    // The rows of each stage form its figures can take (Host::StageRows).
    std::unordered_map<const Form*, std::pair<int, int>> stageRows_;
    QTimer* placeTimer_ = nullptr;
    // When the game last asked for each window's place, and the forms whose
    // windows it last moved while they showed, until the window manager's
    // answer is read back (a move within timing::PlaceAnswerMs of the ask).
    std::unordered_map<const Form*, std::int64_t> placedAt_;
    std::unordered_set<const Form*> movedShown_;

    QTimer* focusPassTimer_ = nullptr;
    std::int64_t focusPassUntil_ = 0;
    bool focusAsked_ = false;         // the next window asked for in this pass
    QPointer<FormWindow> passTo_;     // the window this pass gives the keyboard back to, if any
    // When the game asked for the keyboard for its next window, while the
    // window that has it waits to be hidden (HidePending).
    std::optional<std::int64_t> handOnAskedAt_;
    std::int64_t focusAskedAt_ = 0;   // when last asked
    // The X server's time of the player's latest click or key on a game window.
    unsigned long userTime_ = 0;
    std::unique_ptr<QObject> userTimeNoter_;
    QPointer<QWidget> inputWindow_;  // the window of that click or key
    std::unordered_map<const QWidget*, std::uint64_t> shownOrder_;
    std::uint64_t shown_ = 0;
    QPointer<QWidget> focusedWindow_;

    bool minimised_ = false;
    // The windows ShowAgain waits for the window manager to unmap.
    std::unordered_set<const FormWindow*> awaitingUnmap_;
};

// Milliseconds on a steady clock.
std::int64_t Elapsed();

}  // namespace q
