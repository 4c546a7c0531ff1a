/*
 * Writes the notes into root window properties over Qt's own xcb connection, and does nothing
 * where the build has no xcb. Open turns the names into atoms and keeps the connection and root;
 * Put, Remove and Flush act only once Open has succeeded.
 */
#include "qt/desktop/RootNotes.h"

#include <QGuiApplication>

#if defined(QUORVANE_XCB) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#define QUORVANE_ROOT_NOTES 1
#endif

namespace q {

bool RootNotes::Open(const std::vector<std::string>& names) {
#ifdef QUORVANE_ROOT_NOTES
    // No application yet, or one not on X11, gives no connection.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return false;
    auto* c = x11->connection();
    std::vector<std::uint32_t> atoms;
    for (const std::string& name : names) {
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(name.size()), name.c_str()), nullptr);
        // On any failure atoms_ and connection_ keep what an earlier Open left.
        if (!atom) return false;
        atoms.push_back(atom->atom);
        std::free(atom);
        if (!atoms.back()) return false;
    }
    atoms_ = std::move(atoms);
    // The first screen's root.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    connection_ = c;
    return true;
#else
    (void)names;
    return false;
#endif
}

void RootNotes::Put(std::size_t note, const std::string& text) {
#ifdef QUORVANE_ROOT_NOTES
    if (!connection_ || note >= atoms_.size()) return;
    // Queued in the connection until it is flushed.
    xcb_change_property(static_cast<xcb_connection_t*>(connection_), XCB_PROP_MODE_REPLACE, root_, atoms_[note],
                        XCB_ATOM_STRING, 8, std::uint32_t(text.size()), text.data());
#else
    (void)note, (void)text;
#endif
}

void RootNotes::Remove(std::size_t note) {
#ifdef QUORVANE_ROOT_NOTES
    if (!connection_ || note >= atoms_.size()) return;
    xcb_delete_property(static_cast<xcb_connection_t*>(connection_), root_, atoms_[note]);
#else
    (void)note;
#endif
}

void RootNotes::Flush() {
#ifdef QUORVANE_ROOT_NOTES
    if (connection_) xcb_flush(static_cast<xcb_connection_t*>(connection_));
#endif
}

}  // namespace q
