/*
 * Builds a mask of the heroine's standing sprite once, from the rectangles of its outline, along
 * with the box around them. It then draws that figure into a square ARGB icon, enlarged by a
 * whole-number factor and centred. Both public functions read the same lazily built figure.
 */
#include "stage/HeroineIcon.h"

#include <algorithm>

#include "stage/RegionRecord.h"
#include "stage/frm_RGN_Picture.h"

namespace q {

namespace {

constexpr int HeroineStanding = 92;

// The figure's pixels (1 inside its outline) and the box around them.
struct Figure {
    const SpritePicture* picture = nullptr;
    std::vector<unsigned char> inside;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The figure is built on the first call and kept for the program's life; later calls reuse it.
const Figure& Heroine() {
    static const Figure figure = [] {
        Figure f;
        const SpritePicture& pic = frm_RGN_Picture::pPicture(HeroineStanding);
        f.picture = &pic;
        f.inside.assign(size_t(pic.width) * size_t(pic.height), 0);
        const RegionRecord outline = OutlineOf(pic);
        // An empty outline leaves the box at zero, so the least size is 0 and every icon comes
        // back empty.
        if (outline.rects.empty()) return f;
        // The box starts inverted (left and top at the far edges, right and bottom at 0), so the
        // first rectangle sets it.
        f.left = pic.width;
        f.top = pic.height;
        for (const auto& r : outline.rects) {
            f.left = std::min(f.left, r.left);
            f.top = std::min(f.top, r.top);
            f.right = std::max(f.right, r.right);
            f.bottom = std::max(f.bottom, r.bottom);
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) f.inside[size_t(y) * size_t(pic.width) + size_t(x)] = 1;
        }
        return f;
    }();
    return figure;
}

}  // namespace

// The smallest size for which HeroineIcon returns pixels: the longer side of the box.
int HeroineIconLeastSize() {
    const Figure& f = Heroine();
    return std::max(f.right - f.left, f.bottom - f.top);
}

std::vector<std::uint32_t> HeroineIcon(int size) {
    const Figure& f = Heroine();
    const int w = f.right - f.left, h = f.bottom - f.top;
    if (w <= 0 || h <= 0 || size < std::max(w, h)) return {};
    // Whole-number scale, so each picture pixel becomes a square block. Example: a 20x30 box at
    // size 64 gives scale 2, a 40x60 figure, and offsets 12 and 2.
    const int scale = size / std::max(w, h);
    const int x0 = (size - w * scale) / 2, y0 = (size - h * scale) / 2;
    const SpritePicture& pic = *f.picture;
    std::vector<std::uint32_t> px(size_t(size) * size_t(size), 0);
    for (int y = 0; y < h * scale; ++y)
        for (int x = 0; x < w * scale; ++x) {
            // Maps the icon pixel back to its picture pixel by dividing by the scale; pixels
            // outside the outline stay 0.
            const size_t i = size_t(f.top + y / scale) * size_t(pic.width) + size_t(f.left + x / scale);
            if (f.inside[i]) px[size_t(y0 + y) * size_t(size) + size_t(x0 + x)] = pic.Argb(i);
        }
    return px;
}

}  // namespace q
