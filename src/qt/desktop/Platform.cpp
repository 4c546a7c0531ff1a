#include "qt/desktop/Platform.h"

#include <cctype>

namespace q {

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A platform's name, without the arguments it may be given ("xcb:option");
// Qt finds its plugins whatever the case.
bool Named(std::string_view entry, std::string_view name, bool prefix) {
    entry = Trimmed(entry.substr(0, entry.find(':')));
    if (entry.size() < name.size() || (!prefix && entry.size() != name.size())) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(entry[i])) != name[i]) return false;
    return true;
}

}  // namespace

PlatformChoice ChoosePlatform(std::string_view platform, std::string_view display, std::string_view waylandDisplay) {
    const bool x11 = !display.empty(), wayland = !waylandDisplay.empty();
    if (Trimmed(platform).empty()) {
        if (!wayland) return PlatformChoice::Kept;
        return x11 ? PlatformChoice::X11 : PlatformChoice::NoXWayland;
    }
    while (!platform.empty()) {
        const size_t end = platform.find(';');
        const std::string_view entry = Trimmed(platform.substr(0, end));
        platform = end == std::string_view::npos ? std::string_view() : platform.substr(end + 1);
        if (entry.empty()) continue;
        // wayland, wayland-egl, wayland-xcomposite-glx, ...
        if (Named(entry, "wayland", true)) {
            if (x11) return PlatformChoice::X11OverWayland;
            // Nowhere to show a window: Qt's X11 platform says so.
            return wayland ? PlatformChoice::NoXWayland : PlatformChoice::X11;
        }
        if (!Named(entry, "xcb", false) || x11) return PlatformChoice::Kept;
        // xcb with no display to open: Qt goes on to the next.
    }
    return wayland && !x11 ? PlatformChoice::NoXWayland : PlatformChoice::Kept;
}

}  // namespace q
