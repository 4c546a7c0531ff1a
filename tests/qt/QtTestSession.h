// What every Qt test program sets up in its main, around the application:
// folders of its own and a watch over dialogs nobody answers.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <map>
#include <optional>
#include <string>

namespace q::test {

// A fresh folder for the test process, made before the application (Qt and
// the libraries under it read these as they start): the temporary folder
// (where the game keeps its single-instance lock), the data, settings, cache
// and runtime folders and the home folder all point into it, so that no test
// meets the lock of a game the player has open, nor reads or writes the
// player's saves and settings. The folder goes, and the variables are as
// they were, when it is destroyed.
class PrivateFolders {
public:
    PrivateFolders();
    ~PrivateFolders();
    PrivateFolders(const PrivateFolders&) = delete;
    PrivateFolders& operator=(const PrivateFolders&) = delete;

    const std::string& root() const { return root_; }
    // The folder made for the test process, while one is (null otherwise).
    static const PrivateFolders* Current();

private:
    std::string root_;
    std::map<std::string, std::optional<std::string>> saved_;
};

// Offscreen no one answers a dialog: a message box, an input box or a popup
// menu that stays open `seconds` fails the test that is running and is
// closed as its Cancel, No or Escape would close it, so that the test goes
// on to its end instead of waiting for ever. Made once the application is.
class UnansweredDialogWatch {
public:
    explicit UnansweredDialogWatch(int seconds = 5);

private:
    void Look();
    int limitMs_;
    QTimer timer_;
    QPointer<QWidget> open_;
    QElapsedTimer since_;
};

}  // namespace q::test
