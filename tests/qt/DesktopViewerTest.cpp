/*
 * Checks how a desktop viewer is chosen and started for a help page. ExecLine feeds Exec lines
 * through CommandLine and compares the argument lists it builds. Registrations writes a config
 * folder and two data folders under a temporary directory, fills them with entries and mimeapps
 * lists, and reads back the ids ViewersFor gives for text/html. The last test starts a viewer
 * through OpenWithViewer and checks the page it received.
 */
#include "qt/DesktopViewer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "CaseName.h"

// A failure shows the strings, not their bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace q {
namespace {

// The path holds non-ASCII characters and a space, so the %u and %f cases give different
// arguments.
const QString Page = "/opt/game/ヘルプ/Help page.html";
// Page as a file URL, with its non-ASCII characters and its space percent-encoded; %u and %U
// expand to this form.
const QString PageUrl = "file:///opt/game/%E3%83%98%E3%83%AB%E3%83%97/Help%20page.html";

struct ExecCase {
    const char* what;
    const char* exec;
    QStringList expected;
};

class ExecLine : public ::testing::TestWithParam<ExecCase> {};

// The entry path, name and icon given here are what %k, %c and %i expand to in the icon case
// below.
TEST_P(ExecLine, GivesTheCommandThatOpensThePage) {
    const DesktopViewer viewer{"viewer.desktop", "/usr/share/applications/viewer.desktop", "Viewer", "viewer-icon",
                               QString::fromUtf8(GetParam().exec), ""};
    EXPECT_EQ(CommandLine(viewer, Page), GetParam().expected);
}

// A %% becomes one percent sign and %d and %m give nothing, while an open quote or a line of
// spaces gives an empty list. Each case is named by its what field.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExecLine,
    ::testing::Values(
        ExecCase{"a list of addresses", "browser %U", {"browser", PageUrl}},
        ExecCase{"a file after an option", "browser --new-window %f", {"browser", "--new-window", Page}},
        ExecCase{"a code inside an argument", "viewer --open=%u", {"viewer", "--open=" + PageUrl}},
        ExecCase{"no code: the file last", "viewer", {"viewer", Page}},
        ExecCase{"the icon, name and entry",
                 "viewer %i %c %k %F",
                 {"viewer", "--icon", "viewer-icon", "Viewer", "/usr/share/applications/viewer.desktop", Page}},
        ExecCase{"a percent sign and deprecated codes", "viewer 100%% %d %m %f", {"viewer", "100%", Page}},
        ExecCase{"a quoted program with spaces", R"("/opt/My Browser/run" %u)", {"/opt/My Browser/run", PageUrl}},
        ExecCase{"escapes within quotes", R"(sh -c "exec \"\$0\" \`x\` \\" %f)", {"sh", "-c", R"(exec "$0" `x` \)", Page}},
        ExecCase{"a quote left open", R"(viewer "%f)", {}},
        ExecCase{"nothing but spaces", "  ", {}}),
    test::NameBy(&ExecCase::what));

// A desktop of the test's own: its config folder, two data folders and the
// entries in them.
class Registrations : public ::testing::Test {
protected:
    // Every path below comes from root_, so a failed temporary directory stops the test here.
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        folders_.config = {Path("config")};
        folders_.data = {Path("data1"), Path("data2")};
    }
    QString Path(const QString& name) const { return root_.filePath(name); }
    void Write(const QString& name, const QString& text) {
        const QString file = Path(name);
        // Creates any missing parents, such as data2/applications/kde for a nested entry.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    // An entry in the first data folder, its lines after the usual ones.
    void Entry(const QString& id, const QString& lines = "", const QString& data = "data1") {
        // An id of a.desktop gives the line "Exec=a.desktop %u". There is no MimeType line unless
        // lines supplies one.
        Write(data + "/applications/" + id,
              "[Desktop Entry]\nType=Application\nName=" + id + "\nExec=" + id + " %u\n" + lines + "\n");
    }
    void Browser(const QString& id, const QString& data = "data1") { Entry(id, "MimeType=text/plain;text/html;", data); }
    QStringList Ids() const {
        QStringList ids;
        // The ids of the viewers for text/html, in the order ViewersFor returns them.
        for (const DesktopViewer& v : ViewersFor("text/html", folders_)) ids << v.id;
        return ids;
    }

    QTemporaryDir root_;
    DesktopFolders folders_;
};

TEST_F(Registrations, EditorsAndTerminalProgramsAreNoViewers) {
    Entry("vim.desktop", "Terminal=true\nMimeType=text/plain;text/html;");
    Entry("editor.desktop", "MimeType=text/plain;");
    Entry("hidden.desktop", "Hidden=true\nMimeType=text/html;");
    Entry("gone.desktop", "TryExec=/nonexistent/gone\nMimeType=text/html;");
    Write("data1/applications/link.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org/\nMimeType=text/html;\n");
    Browser("browser.desktop");
    // The player's choice, an editor and programs that are not there, first.
    Write("config/mimeapps.list",
          "[Default Applications]\ntext/html=vim.desktop;editor.desktop;missing.desktop;gone.desktop;browser.desktop\n");
    // Of the list, only browser.desktop remains once the terminal program, the text-only editor,
    // the hidden entry, the entry whose TryExec is missing, the Link and the missing id are left
    // out.
    EXPECT_EQ(Ids(), QStringList{"browser.desktop"});
}

TEST_F(Registrations, FollowTheListsInTheirOrder) {
    for (const char* id : {"a.desktop", "b.desktop", "c.desktop", "d.desktop", "e.desktop"}) Browser(id);
    Write("config/xfce-mimeapps.list", "[Default Applications]\ntext/html=b.desktop\n");
    Write("config/mimeapps.list",
          "# the player's\n[Default Applications]\ntext/html=a.desktop;\n"
          "[Removed Associations]\ntext/html=c.desktop\n");
    Write("data1/applications/mimeapps.list", "[Added Associations]\ntext/html = c.desktop;d.desktop;\n");
    // The desktop's own list first; then the common one, the associations
    // added (less one the player removed), every other entry of the type.
    folders_.desktops = {"xfce"};
    // c.desktop is both added and removed, so it never appears. Without a desktop, b.desktop falls
    // back among the other entries.
    EXPECT_EQ(Ids(), (QStringList{"b.desktop", "a.desktop", "d.desktop", "e.desktop"}));
    folders_.desktops = {};
    EXPECT_EQ(Ids(), (QStringList{"a.desktop", "d.desktop", "b.desktop", "e.desktop"}));
}

TEST_F(Registrations, AnEntryIsKnownByItsIdInTheFirstFolderThatHasIt) {
    // kde/browser.desktop is kde-browser.desktop; the first data folder's
    // hidden entry hides the second's.
    Browser("kde/browser.desktop", "data2");
    Entry("old.desktop", "Hidden=true", "data1");
    Browser("old.desktop", "data2");
    Write("config/mimeapps.list", "[Default Applications]\ntext/html=old.desktop;kde-browser.desktop\n");
    // The entry at kde/browser.desktop is known by the id kde-browser.desktop. The hidden
    // old.desktop in data1 hides the one in data2.
    EXPECT_EQ(Ids(), QStringList{"kde-browser.desktop"});
}

TEST_F(Registrations, AViewerThatDoesNotStartGivesWayToTheNext) {
    const QString received = Path("received");
    // The script writes a .part file and then renames it, so the poll never reads a half-written
    // file.
    Write("bin/viewer", "#!/bin/sh\necho \"$1\" >" + received + ".part && mv " + received + ".part " + received + "\n");
    ASSERT_TRUE(QFile::setPermissions(Path("bin/viewer"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    Write("data1/applications/broken.desktop",
          "[Desktop Entry]\nType=Application\nExec=/nonexistent/browser %u\nMimeType=text/html;\n");
    Write("data1/applications/viewer.desktop",
          "[Desktop Entry]\nType=Application\nExec=" + Path("bin/viewer") + " %f\nMimeType=text/html;\n");
    Write("config/mimeapps.list", "[Default Applications]\ntext/html=broken.desktop;viewer.desktop\n");

    // broken.desktop names a program that does not exist, so the call must go on to viewer.desktop
    // to return true.
    ASSERT_TRUE(OpenWithViewer(Page, "text/html", folders_));
    (void)QTest::qWaitFor([&] { return QFile::exists(received); }, 10000);
    QFile f(received);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the viewer was not started";
    // %f passes the plain path, so the script's first argument is Page itself.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), Page);

    QFile::remove(Path("data1/applications/viewer.desktop"));
    // With viewer.desktop removed, only the broken entry is left, so the call fails.
    EXPECT_FALSE(OpenWithViewer(Page, "text/html", folders_));
}

}  // namespace
}  // namespace q
