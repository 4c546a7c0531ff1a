// quorvane-icon: the program's icon (stage/HeroineIcon.h) at a size of the
// desktop's icon themes, as a PNG file.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "sim/PngWriter.h"
#include "stage/HeroineIcon.h"

// Exits with 2 on a usage problem (wrong argument count or an unusable SIZE) and with 1 when the
// picture or the file fails.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: quorvane-icon OUT.png SIZE\n"
                    "  Writes the heroine standing as a square icon of SIZE pixels to OUT.png.\n");
        return 2;
    }
    // std::stoi also accepts a leading number such as "48px"; a SIZE it cannot read leaves 0, and
    // the empty result below then reports it.
    int size = 0;
    try {
        size = std::stoi(argv[2]);
    } catch (const std::exception&) {
    }
    // Checked before rendering so that a picture with no outline is reported as such rather than
    // as a bad SIZE.
    if (q::HeroineIconLeastSize() <= 0) {
        std::fprintf(stderr, "quorvane-icon: the heroine's picture has no outline\n");
        return 1;
    }
    const std::vector<std::uint32_t> px = q::HeroineIcon(size);
    if (px.empty()) {
        std::fprintf(stderr, "quorvane-icon: SIZE is a whole number of pixels, at least %d\n", q::HeroineIconLeastSize());
        return 2;
    }
    std::string error;
    // The pixels are written as a square of size by size; WritePng fills error on failure.
    if (!q::WritePng(argv[1], size, size, px, error)) {
        std::fprintf(stderr, "quorvane-icon: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
