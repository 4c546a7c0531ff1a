/*
 * Sets up each Qt test process around its application. PrivateFolders makes a fresh folder under
 * the starting TMPDIR, or under /tmp, and points six environment variables at subfolders of it. It
 * records their old values so the destructor can restore them before removing the folder, and a
 * file-scope pointer exposes the live instance. UnansweredDialogWatch polls every 100 ms for an
 * active modal or popup widget. If the same one stays open past the limit, it adds a non-fatal
 * gtest failure and closes that widget.
 */
#include "QtTestSession.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace q::test {
namespace {

namespace fs = std::filesystem;

// Set by the constructor and cleared first in the destructor, so Current() is null outside that
// span.
const PrivateFolders* current = nullptr;

// Each variable and its folder under the test's own.
constexpr const char* Folders[][2] = {{"TMPDIR", "tmp"},         {"XDG_DATA_HOME", "data"},
                                      {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},
                                      {"XDG_RUNTIME_DIR", "runtime"}, {"HOME", "home"}};

// Builds the one-line name used in the failure message; a menu lists the texts of its
// non-separator actions.
std::string Describe(QWidget& open) {
    std::string what;
    if (auto* box = qobject_cast<QMessageBox*>(&open))
        what = "message box \"" + box->windowTitle().toStdString() + "\": " + box->text().toStdString();
    else if (auto* input = qobject_cast<QInputDialog*>(&open))
        what = "input box \"" + input->windowTitle().toStdString() + "\": " + input->labelText().toStdString();
    else if (auto* menu = qobject_cast<QMenu*>(&open)) {
        what = "popup menu:";
        for (const QAction* a : menu->actions())
            if (!a->isSeparator()) what += " " + a->text().toStdString();
    } else {
        what = "window " + std::string(open.metaObject()->className()) + " \"" + open.windowTitle().toStdString() + "\"";
    }
    return what;
}

}  // namespace

PrivateFolders::PrivateFolders() {
    // Under the temporary folder the test was started with.
    const char* tmp = std::getenv("TMPDIR");
    // A relative or empty TMPDIR falls back to /tmp. mkdtemp fills in the X's in place, so it
    // needs the writable, NUL-terminated copy below.
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/quorvane-test-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // Without the folder nothing else can be set up, so the process stops here.
    if (!::mkdtemp(name.data())) {
        std::perror(pattern.c_str());
        std::abort();
    }
    root_ = name.data();
    for (const auto& [variable, folder] : Folders) {
        const fs::path path = fs::path(root_) / folder;
        fs::create_directory(path);
        // The runtime folder is the user's alone, or Qt will not use it.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
        const char* was = std::getenv(variable);
        // An unset variable is kept as nullopt, so the destructor unsets it rather than setting it
        // empty.
        saved_[variable] = was ? std::optional<std::string>(was) : std::nullopt;
        ::setenv(variable, path.c_str(), 1);
    }
    current = this;
}

PrivateFolders::~PrivateFolders() {
    current = nullptr;
    for (const auto& [variable, was] : saved_) {
        if (was) ::setenv(variable.c_str(), was->c_str(), 1);
        else ::unsetenv(variable.c_str());
    }
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root_, ec);
}

const PrivateFolders* PrivateFolders::Current() { return current; }

UnansweredDialogWatch::UnansweredDialogWatch(int seconds) : limitMs_(seconds * 1000) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start(100);
}

void UnansweredDialogWatch::Look() {
    QWidget* open = QApplication::activeModalWidget();
    if (!open) open = QApplication::activePopupWidget();
    // A different widget, or none, restarts the clock, so the limit counts only while one widget
    // stays open.
    if (open != open_) {
        open_ = open;
        since_.start();
        return;
    }
    if (!open || since_.elapsed() < limitMs_) return;
    ADD_FAILURE() << "a " << Describe(*open) << " stayed open " << limitMs_ / 1000
                  << " s with nobody to answer it";
    // Cleared so the next poll restarts timing rather than failing again for the same widget.
    open_ = nullptr;
    // As the desktop's close of it: a message box takes its Escape button,
    // any other dialog is cancelled, a menu closes with nothing chosen.
    QPointer<QWidget> box(open);
    box->close();
    if (auto* dialog = qobject_cast<QDialog*>(box.data()); dialog && dialog->isVisible()) dialog->reject();
}

}  // namespace q::test
