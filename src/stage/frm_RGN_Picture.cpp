/*
 * Decodes the embedded text pixel art into coloured sprite pictures. A Decoder reads the manifest
 * into one SpriteInfo per sprite number. It then builds each sprite's symbol picture, either from
 * rows drawn in a file or by copying another sprite's symbol picture and applying mirror, recolour
 * and overlay steps to the copy. Colour checks that picture's size against the manifest and turns
 * its symbols into byte places in a colour palette. Files are parsed on first use and cached by
 * path. Failures throw AssetError, and PictureSet::Decode collects them in its error list, leaving
 * each failed picture empty.
 */
#include "stage/frm_RGN_Picture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace q {

namespace {

// ParseFile refuses this symbol in a palette, so a keep mark can never also name a colour.
constexpr char KeepPixel = '-';  // in an overlay: leave the pixel below

// Every decoding failure throws this one type, so the catch blocks below take asset faults and let
// any other exception through.
struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The lines of an embedded text, as views into it: the texts live as long as
// the program, and decoding copies none of them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // find gives npos on a last line without a newline; min turns that into the text's size,
        // so substr takes the rest of the text.
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Removing the carriage return makes CRLF text split into the same lines as LF text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // Example "ab\ncd": end=2 gives "ab" and drops 3 characters; then end=2 gives "cd" and
        // drops min(3,2)=2, leaving the text empty. A trailing newline therefore adds no empty
        // last line.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// Stream extraction splits on any run of whitespace, so no word is empty and an all-blank line
// gives no words.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

int ToInt(const std::string& s, const std::string& where) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be the number: "12x" stops early and fails the end check, and a value
    // beyond int makes from_chars report an error.
    if (ec != std::errc() || end != s.data() + s.size()) throw AssetError(where + ": not a number: " + s);
    return v;
}

// A palette in declaration order: symbol -> colour (none: past the table).
struct Palette {
    // Order matters because Colour numbers each symbol by its place here. A symbol without a
    // colour becomes PastTable.
    std::vector<std::pair<char, std::optional<std::uint32_t>>> entries;

    int Find(char sym) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].first == sym) return int(i);
        return -1;
    }
    // Replaces the colour of a symbol, or adds the symbol.
    void Set(char sym, std::optional<std::uint32_t> colour) {
        int i = Find(sym);
        // A replaced symbol keeps its old place, so recolouring never shifts the places of other
        // symbols.
        if (i >= 0) entries[size_t(i)].second = colour;
        else entries.emplace_back(sym, colour);
    }
};

// A picture while it is being derived: symbols over a palette.
struct SymbolPicture {
    int width = 0, height = 0;
    Palette palette;
    // Row by row, the symbol at (x, y) is at y * width + x.
    std::string pixels;  // width * height symbols
};

// One parsed asset file: its palette, its picture blocks and its overlay.
struct ParsedFile {
    Palette palette;
    // Keyed by picture number; a second block with the same number replaces the first.
    std::map<int, std::vector<std::string_view>> pictures;
    std::vector<std::string_view> overlay;
    // Tells an empty overlay block apart from no overlay at all; a later overlay block replaces an
    // earlier one.
    bool hasOverlay = false;
};

ParsedFile ParseFile(const std::string& path, const char* text) {
    ParsedFile f;
    const auto lines = Lines(text);
    size_t i = 0;
    // Gives the 1-based number of the line i points at; inside a block, i has already moved to the
    // offending entry.
    auto where = [&] { return path + ":" + std::to_string(i + 1); };
    while (i < lines.size()) {
        const std::string_view line = lines[i];
        // A line of spaces only gets past this test and is skipped by the empty-words test below.
        if (line.empty() || line[0] == '#') {
            ++i;
            continue;
        }
        const auto w = Words(line);
        if (w.empty()) {
            ++i;
            continue;
        }
        if (w[0] == "palette") {
            // The block stops only at a line exactly "end". Blank and '#' lines inside it are
            // skipped.
            for (++i; i < lines.size() && lines[i] != "end"; ++i) {
                if (lines[i].empty() || lines[i][0] == '#') continue;
                const auto e = Words(lines[i]);
                if (e.empty() || e[0].size() != 1) throw AssetError(where() + ": a palette entry starts with one symbol");
                const char sym = e[0][0];
                if (sym == KeepPixel) throw AssetError(where() + ": '-' is not a palette symbol");
                if (e.size() == 2 && e[1] == "none") {
                    f.palette.Set(sym, std::nullopt);
                } else if (e.size() == 4) {
                    const int r = ToInt(e[1], where()), g = ToInt(e[2], where()), b = ToInt(e[3], where());
                    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
                        throw AssetError(where() + ": a colour component lies in 0..255");
                    // Packs the colour as 0x00RRGGBB; for example, 255 128 0 gives 0x00FF8000.
                    f.palette.Set(sym, std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b));
                } else {
                    throw AssetError(where() + ": a palette entry is SYMBOL R G B or SYMBOL none");
                }
            }
            if (i == lines.size()) throw AssetError(path + ": palette without end");
            // Steps over the "end" line.
            ++i;
        } else if (w[0] == "picture" || w[0] == "overlay") {
            std::vector<std::string_view> rows;
            const bool overlay = w[0] == "overlay";
            int number = -1;
            if (!overlay) {
                if (w.size() != 2) throw AssetError(where() + ": picture N");
                number = ToInt(w[1], where());
            }
            // Rows are kept verbatim, blank and '#' lines included, because a row of symbols may
            // begin with '#'. Row lengths are checked later, in Symbols.
            for (++i; i < lines.size() && lines[i] != "end"; ++i) rows.push_back(lines[i]);
            if (i == lines.size()) throw AssetError(path + ": " + w[0] + " without end");
            ++i;
            if (overlay) {
                f.overlay = std::move(rows);
                f.hasOverlay = true;
            } else {
                f.pictures[number] = std::move(rows);
            }
        } else {
            throw AssetError(where() + ": unknown line: " + std::string(line));
        }
    }
    return f;
}

class Decoder {
public:
    explicit Decoder(std::span<const AssetFile> files) {
        // If two files share a path, the later one wins.
        for (const auto& f : files) texts_[f.path] = f.text;
    }

    std::vector<SpriteInfo> ReadManifest() {
        auto it = texts_.find("manifest.txt");
        if (it == texts_.end()) throw AssetError("manifest.txt is missing");
        // Each slot starts with number -1, which marks a sprite not yet listed. That mark is what
        // the duplicate test and Decode rely on.
        std::vector<SpriteInfo> infos(SpriteCount);
        const auto lines = Lines(it->second);
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string where = "manifest.txt:" + std::to_string(i + 1);
            if (lines[i].empty() || lines[i][0] == '#') continue;
            const auto w = Words(lines[i]);
            if (w.empty()) continue;
            // Six words: number, size, bits, layout, and a source of at least two words.
            if (w.size() < 6) throw AssetError(where + ": NUMBER WxH BITS LAYOUT SOURCE...");
            SpriteInfo info;
            info.number = ToInt(w[0], where);
            const auto x = w[1].find('x');
            if (x == std::string::npos) throw AssetError(where + ": size is WxH");
            info.width = ToInt(w[1].substr(0, x), where);
            // "16x24" gives width 16 and height 24.
            info.height = ToInt(w[1].substr(x + 1), where);
            info.bits = ToInt(w[2], where);
            info.layout = w[3];
            // The source words are rejoined with single spaces; Symbols splits them again.
            for (size_t k = 4; k < w.size(); ++k) info.source += (k > 4 ? " " : "") + w[k];
            if (info.number < 0 || info.number >= SpriteCount) throw AssetError(where + ": no such sprite number");
            // A slot whose number is no longer -1 was filled by an earlier line.
            if (infos[size_t(info.number)].number >= 0) throw AssetError(where + ": sprite listed twice");
            infos[size_t(info.number)] = info;
        }
        return infos;
    }

    // The symbol picture of sprite n, derived afresh from its source: none is
    // kept, so decoding the whole set never holds every picture twice.
    SymbolPicture Symbols(int n, const std::vector<SpriteInfo>& infos) {
        if (n < 0 || n >= int(infos.size())) throw AssetError("sprite " + std::to_string(n) + " is not in the set");
        // busy_ marks the sprites on the current chain of "from" sources. A chain that comes back
        // to one of them throws instead of recursing without end.
        if (busy_[size_t(n)]) throw AssetError("sprite " + std::to_string(n) + " is derived from itself");
        busy_[size_t(n)] = true;
        struct Release {
            bool& flag;
            // The flag is cleared on every exit, throws included, so a failed sprite does not
            // block later requests.
            ~Release() { flag = false; }
        } release{busy_[size_t(n)]};
        const SpriteInfo& info = infos[size_t(n)];
        if (info.number < 0) throw AssetError("sprite " + std::to_string(n) + " is not in the manifest");
        const std::string where = "sprite " + std::to_string(n);
        const auto w = Words(info.source);
        SymbolPicture pic;
        size_t k = 0;
        // "draw FILE" takes the picture whose number equals the sprite's own number n.
        if (w.size() >= 2 && w[0] == "draw") {
            const ParsedFile& f = File(w[1]);
            auto it = f.pictures.find(n);
            if (it == f.pictures.end()) throw AssetError(where + ": " + w[1] + " has no picture " + std::to_string(n));
            pic.palette = f.palette;
            pic.height = int(it->second.size());
            // The first row sets the width. An empty block gives 0 by 0, which Colour compares
            // with the manifest size.
            pic.width = pic.height ? int(it->second[0].size()) : 0;
            for (const auto& row : it->second) {
                if (int(row.size()) != pic.width) throw AssetError(where + ": rows of " + w[1] + " differ in length");
                pic.pixels += row;
            }
            k = 2;
        } else if (w.size() >= 2 && w[0] == "from") {
            const int from = ToInt(w[1], where);
            if (from < 0 || from >= SpriteCount) throw AssetError(where + ": no sprite " + w[1]);
            // Works on a copy of the source's symbol picture, so the steps below never alter the
            // source sprite.
            pic = Symbols(from, infos);
            k = 2;
        } else {
            throw AssetError(where + ": the source is draw FILE or from N OPS...");
        }
        // Steps run left to right. In "from 12 mirror overlay f.txt", for example, the patch lands
        // on the already mirrored picture.
        while (k < w.size()) {
            const std::string& op = w[k++];
            if (op == "mirror") {
                for (int y = 0; y < pic.height; ++y) {
                    auto row = pic.pixels.begin() + std::ptrdiff_t(y) * pic.width;
                    std::reverse(row, row + pic.width);
                }
            } else if (op == "recolour" && k < w.size()) {
                const ParsedFile& f = File(w[k++]);
                for (const auto& [sym, colour] : f.palette.entries) pic.palette.Set(sym, colour);
            } else if (op == "overlay" && k < w.size()) {
                const std::string& path = w[k++];
                const ParsedFile& f = File(path);
                if (!f.hasOverlay) throw AssetError(where + ": " + path + " has no overlay");
                // The overlay file's palette is merged first, so symbols that only the patch uses
                // can be coloured.
                for (const auto& [sym, colour] : f.palette.entries) pic.palette.Set(sym, colour);
                if (int(f.overlay.size()) != pic.height) throw AssetError(where + ": " + path + " is not of the picture's size");
                for (int y = 0; y < pic.height; ++y) {
                    const std::string_view row = f.overlay[size_t(y)];
                    if (int(row.size()) != pic.width) throw AssetError(where + ": " + path + " is not of the picture's size");
                    for (int x = 0; x < pic.width; ++x)
                        if (row[size_t(x)] != KeepPixel) pic.pixels[size_t(y * pic.width + x)] = row[size_t(x)];
                }
            } else {
                throw AssetError(where + ": unknown operation " + op);
            }
        }
        return pic;
    }

private:
    const ParsedFile& File(const std::string& path) {
        // A file is parsed at most once per Decoder. References into a std::map stay valid as
        // entries are added, so a file reference held across a recursive Symbols call stays
        // usable.
        if (auto it = parsed_.find(path); it != parsed_.end()) return it->second;
        auto t = texts_.find(path);
        if (t == texts_.end()) throw AssetError("no file " + path);
        return parsed_.emplace(path, ParseFile(path, t->second)).first->second;
    }

    std::map<std::string, const char*> texts_;
    std::map<std::string, ParsedFile> parsed_;
    // Value-initialised, so every flag starts false.
    std::array<bool, SpriteCount> busy_{};
};

SpritePicture Colour(const SymbolPicture& s, const SpriteInfo& info) {
    const std::string where = "sprite " + std::to_string(info.number);
    if (s.width != info.width || s.height != info.height)
        throw AssetError(where + ": the picture is " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                         ", the manifest says " + std::to_string(info.width) + "x" + std::to_string(info.height));
    std::array<int, 256> index{};
    index.fill(-1);
    // The lookup table maps each symbol byte to its palette place; -1 marks a symbol with no
    // entry.
    for (size_t i = 0; i < s.palette.entries.size(); ++i) index[static_cast<unsigned char>(s.palette.entries[i].first)] = int(i);
    SpritePicture p;
    p.width = s.width;
    p.height = s.height;
    p.bits = info.bits;
    for (const auto& e : s.palette.entries)
        if (e.second) ++p.tableSize;
    p.palette.reserve(s.palette.entries.size());
    // A symbol without a colour still takes a place, as PastTable, so the indices stay aligned
    // with the symbol palette.
    for (const auto& e : s.palette.entries) p.palette.push_back(e.second ? *e.second : PastTable);
    p.index.resize(s.pixels.size());
    for (size_t i = 0; i < s.pixels.size(); ++i) {
        const int k = index[static_cast<unsigned char>(s.pixels[i])];
        if (k < 0) throw AssetError(where + ": symbol '" + std::string(1, s.pixels[i]) + "' is not in the palette");
        p.index[i] = static_cast<std::uint8_t>(k);
    }
    return p;
}

}  // namespace

PictureSet PictureSet::Decode(std::span<const AssetFile> files, int count) {
    PictureSet set;
    // Sized before the manifest is read, so a set whose manifest fails still holds count empty
    // pictures.
    set.pictures_.resize(size_t(count));
    set.infos_.resize(size_t(count));
    Decoder decoder(files);
    try {
        set.infos_ = decoder.ReadManifest();
        // ReadManifest returns SpriteCount entries; this trims them or pads them with unlisted
        // entries (number -1) to count.
        set.infos_.resize(size_t(count));
    } catch (const AssetError& e) {
        set.errors_.push_back(e.what());
        return set;
    }
    for (int n = 0; n < count; ++n) {
        if (set.infos_[size_t(n)].number < 0) {
            set.errors_.push_back("sprite " + std::to_string(n) + " is not in the manifest");
            continue;
        }
        try {
            // All sprites share one Decoder, so each file is parsed once per decode. A failure
            // leaves only that sprite empty.
            set.pictures_[size_t(n)] = Colour(decoder.Symbols(n, set.infos_), set.infos_[size_t(n)]);
        } catch (const AssetError& e) {
            set.errors_.push_back(e.what());
        }
    }
    return set;
}

const SpritePicture& PictureSet::pPicture(int n) const {
    static const SpritePicture none;
    // The static empty picture makes the returned reference valid for any n.
    return n >= 0 && n < int(pictures_.size()) ? pictures_[size_t(n)] : none;
}

const SpriteInfo& PictureSet::Info(int n) const {
    static const SpriteInfo none;
    return n >= 0 && n < int(infos_.size()) ? infos_[size_t(n)] : none;
}

const SpriteInfo& frm_RGN_Picture::Info(int n) {
    // Reads the manifest once with its own Decoder and no picture. On failure the vector is empty,
    // so every n gets the unlisted entry.
    static const std::vector<SpriteInfo> infos = [] {
        try {
            return Decoder(SpriteAssets()).ReadManifest();
        } catch (const AssetError&) {
            return std::vector<SpriteInfo>();  // the decode reports it
        }
    }();
    static const SpriteInfo none;
    return n >= 0 && n < int(infos.size()) ? infos[size_t(n)] : none;
}

const PictureSet& frm_RGN_Picture::Get() {
    // Decoded on the first call only; later calls return the same set.
    static const PictureSet set = PictureSet::Decode(SpriteAssets());
    return set;
}

TextsRange SpriteTextsRange() {
    TextsRange range;
    for (const AssetFile& f : SpriteAssets()) {
        const auto at = reinterpret_cast<std::uintptr_t>(f.text);
        // An empty range is reset by the next text, so the first non-empty text starts the range.
        if (range.begin == range.end) range = {at, at};
        range.begin = std::min(range.begin, at);
        // strlen leaves out the terminating null, so end points just past the last character.
        range.end = std::max(range.end, at + std::strlen(f.text));
    }
    return range;
}

}  // namespace q
