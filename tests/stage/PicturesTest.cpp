// Checks every picture the game ships: sizes, colour formats, key colours,
// the key margin and the line the figures stand on, the layouts and their
// mirror and recolour relations, which monsters share an outline and which
// have their own, the holes a figure closes in, and the outlines that must
// come out exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Print.h"
#include "stage/RegionRecord.h"
#include "stage/frm_RGN_Picture.h"

namespace q {
namespace {

// Packs the three channels as 0xRRGGBB, red in bits 16 to 23, so Rgb(10, 10, 10) is 0x0A0A0A;
// nothing masks a channel, so each must already lie in 0 to 255.
constexpr std::uint32_t Rgb(int r, int g, int b) { return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b); }
constexpr std::uint32_t PeopleKey = Rgb(10, 10, 10);
constexpr std::uint32_t TileKey = Rgb(8, 8, 8);
// The four key colours of the monster pictures 191 to 392. The key-colour test counts them across
// those 202 pictures: 173 use A, 26 use B, 2 use C and 1 uses D, which adds up to all 202.
constexpr std::uint32_t MonsterKeyA = Rgb(212, 208, 200);
constexpr std::uint32_t MonsterKeyB = Rgb(214, 211, 203);
constexpr std::uint32_t MonsterKeyC = Rgb(202, 198, 190);
constexpr std::uint32_t MonsterKeyD = Rgb(214, 210, 202);

// Linear search through the braced list; it is used only for short literal lists.
bool In(int n, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), n) != list.end(); }
// Both ends are inclusive, so Between(n, b, b + 5) covers the six sprites b to b+5.
bool Between(int n, int lo, int hi) { return n >= lo && n <= hi; }

// Each base starts six sprites, b to b+5, read as three facing left followed by three facing
// right.
const std::vector<int> Walk6 = {5, 23, 30, 38, 55, 72, 86, 113, 119, 127, 137, 150, 166, 176};
// Each base starts seven sprites, b to b+6: the base itself, then two mirrored triples b+1 to b+3
// and b+4 to b+6.
const std::vector<int> HeroineSets = {92, 99, 106};
// Each entry b names the pair b and b+1.
const std::vector<int> PeoplePairs = {1,   3,   11,  13,  15,  17,  19,  21,  36,  47,  49,  51,  53,  61,  63,  65,  67,  70,  78,
                                      80,  82,  84,  125, 133, 135, 146, 148, 156, 158, 160, 162, 164, 172, 174, 182, 184, 186};
// Bases of monster pairs whose outlines must equal the first base's outline, frame by frame; a
// base's frames are b and b+1.
const std::vector<std::vector<int>> MonsterFamilies = {
    {195, 197}, {211, 213}, {225, 227, 229}, {231, 233}, {237, 239, 241}, {243, 245}, {285, 287}, {291, 293},
    {299, 301}, {305, 307}, {309, 311},      {319, 321}, {325, 327, 329}, {333, 335}, {337, 339, 341}, {351, 353},
    {363, 365, 367}, {369, 371}, {373, 375}, {379, 381}, {383, 385}, {387, 389, 391}};
// Pair bases, all odd, whose two frames b and b+1 use different key colours; every other pair from
// 191 to 391 uses one key for both frames.
const std::set<int> MonsterPairsWithTwoKeys = {203, 239, 241, 285, 291, 293, 297, 311, 319, 321,
                                               333, 337, 339, 341, 349, 351, 353, 369, 371, 373};
// Pair bases whose second frame is not a pixel mirror of the first, although its outline is.
const std::set<int> ClockPairs = {215, 217, 219};

struct Size {
    int w, h;
};

// The checks run in order and the first match wins: 106 is caught before any range, and 398 and
// 399 take 15x15 before the 395 to 397 rule is reached. Anything unlisted is 34x34; for example 44
// gives 66x34, while 47 falls through to 34x34.
Size SpecSize(int n) {
    if (n == 106) return {32, 32};
    if (Between(n, 38, 46)) return {66, 34};
    if (Between(n, 188, 190) || n == 398 || n == 399) return {15, 15};
    if (Between(n, 395, 397)) return {15, 34};
    if (In(n, {400, 406, 407, 409, 410}) || Between(n, 417, 421)) return {66, 34};
    return {34, 34};
}

// The sprites fall into three bands: people up to 190, monsters 191 to 392 and scenery from 393.
// Each band has its own rule, and a sprite that no rule matches is 4-bit.
int SpecBits(int n) {
    if (n <= 190) {
        for (int b : {5, 23, 30, 38, 55, 72, 86, 113, 119, 127, 166, 176})
            if (Between(n, b, b + 5)) return 24;
        if (Between(n, 92, 98) || Between(n, 188, 190)) return 24;
        for (int b : {53, 63, 67, 70})
            if (n == b || n == b + 1) return 24;
        return 4;
    }
    if (n <= 392) {
        // Reduces a monster to the odd base of its pair, so both frames get the same depth: 196
        // becomes 195, which is listed, so 4 bits; 204 becomes 203, which is unlisted, so 8 bits.
        const int base = n % 2 ? n : n - 1;
        return In(base, {195, 197, 199, 215, 217, 219, 225, 227, 229, 313, 315, 317, 373, 377, 379, 381}) ? 4 : 8;
    }
    if (Between(n, 393, 398) || In(n, {401, 403, 408}) || Between(n, 411, 416)) return 24;
    if (In(n, {406, 407, 409, 410, 418, 419})) return 8;
    return 4;
}

// The order of the checks decides overlaps: 38 to 43 match Walk6 first and are "walk6", while 44
// to 46 reach the "three" rule. The heroine set at 106 claims 106 to 112. An empty result tells
// the caller to skip the layout check.
std::string SpecLayout(int n) {
    for (int b : Walk6)
        if (Between(n, b, b + 5)) return "walk6";
    for (int b : HeroineSets)
        if (Between(n, b, b + 6)) return "heroine";
    if (Between(n, 44, 46) || Between(n, 143, 145)) return "three";
    for (int b : PeoplePairs)
        if (n == b || n == b + 1) return "pair";
    if (In(n, {0, 29, 69})) return "single";
    if (Between(n, 188, 190)) return "gem";
    if (Between(n, 191, 392)) return "pair";
    return "";  // the scenery's layouts are ours to name
}

const PictureSet& Pictures() { return frm_RGN_Picture::Get(); }
const SpritePicture& Pic(int n) { return Pictures().pPicture(n); }
// The table is built on the first call, running OutlineOf once over all SpriteCount pictures, and
// later calls only index it. n must lie in 0 to SpriteCount-1, because the index is not checked.
const RegionRecord& Outline(int n) {
    static const std::vector<RegionRecord> table = [] {
        std::vector<RegionRecord> t;
        for (int i = 0; i < SpriteCount; ++i) t.push_back(OutlineOf(Pic(i)));
        return t;
    }();
    return table[size_t(n)];
}

// A pixel that is not the key colour is figure. A pixel whose colour is PastTable also counts as
// figure, even if that value equals the key.
bool IsFigure(const SpritePicture& p, int x, int y) { return p.At(x, y) != p.Key() || p.At(x, y) == PastTable; }

// The rows and columns that hold figure pixels.
struct Extent {
    // The sentinels let the first figure pixel replace all four bounds. A picture without figure
    // pixels keeps bottom at -1, which the margin test asserts against.
    int top = 1 << 20, bottom = -1, left = 1 << 20, right = -1;
};
// Scans every pixel and widens the bounds to each figure pixel. The bounds are inclusive pixel
// coordinates, not half-open edges.
Extent FigureExtent(const SpritePicture& p) {
    Extent e;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (IsFigure(p, x, y)) {
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
            }
    return e;
}

// Expects rectangles grouped in bands of equal top, each band ordered left to right. A half-open
// run [left, right) maps to [width-right, width-left); with width 34, [1, 5) becomes [29, 33).
std::vector<PixelRect> Mirrored(const std::vector<PixelRect>& rects, int width) {
    // Mirroring keeps each band; the runs of a band reverse their order.
    std::vector<PixelRect> out;
    // i marks the first rectangle of a band, and j stops at the first rectangle with a different
    // top.
    for (size_t i = 0; i < rects.size();) {
        size_t j = i;
        while (j < rects.size() && rects[j].top == rects[i].top) ++j;
        // k runs from j-1 down to i, so the mirrored runs come out left to right again, which lets
        // the result compare equal to an outline built directly.
        for (size_t k = j; k-- > i;) out.push_back({width - rects[k].right, rects[k].top, width - rects[k].left, rects[k].bottom});
        i = j;
    }
    return out;
}

// Pixels where b differs from a mirrored; keys are compared as keys.
int MirrorDifferences(const SpritePicture& a, const SpritePicture& b) {
    int diff = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::uint32_t pa = a.At(a.width - 1 - x, y), pb = b.At(x, y);
            const bool keyA = !IsFigure(a, a.width - 1 - x, y), keyB = !IsFigure(b, x, y);
            // A pixel counts as a difference when only one side is key, or when both are figure
            // with different colours.
            if (keyA != keyB || (!keyA && pa != pb)) ++diff;
        }
    return diff;
}

TEST(Pictures, AllDecodeWithoutErrors) {
    EXPECT_EQ(Pictures().Errors(), std::vector<std::string>{});
    ASSERT_EQ(Pictures().Count(), SpriteCount);
    // The manifest entry at index n must carry number n, which catches gaps and reordering.
    for (int n = 0; n < SpriteCount; ++n) EXPECT_EQ(Pictures().Info(n).number, n) << "sprite " << n << " missing from the manifest";
}

// The game's set is decoded once and kept; the embedded texts read again
// decode to the very same pictures.
TEST(Pictures, TheTextsDecodeAlikeAfterTheGameSetIsMade) {
    const PictureSet& game = Pictures();
    const PictureSet again = PictureSet::Decode(SpriteAssets());
    EXPECT_EQ(again.Errors(), std::vector<std::string>{});
    ASSERT_EQ(again.Count(), game.Count());
    for (int n = 0; n < SpriteCount; ++n) {
        const SpritePicture &a = game.pPicture(n), &b = again.pPicture(n);
        // Compares every decoded field, palette and index included, so any change in decoding
        // shows up for that sprite.
        EXPECT_TRUE(a.width == b.width && a.height == b.height && a.bits == b.bits && a.tableSize == b.tableSize &&
                    a.palette == b.palette && a.index == b.index)
            << "sprite " << n;
    }
}

// Sizes are asked for before any picture is needed; the manifest alone answers.
TEST(Pictures, TheManifestAloneGivesTheSizesOfThePictures) {
    for (int n = 0; n < SpriteCount; ++n) {
        EXPECT_EQ(frm_RGN_Picture::Info(n).width, Pic(n).width) << "sprite " << n;
        EXPECT_EQ(frm_RGN_Picture::Info(n).height, Pic(n).height) << "sprite " << n;
    }
    // Info answers out-of-range numbers instead of failing: the index one past the end gives
    // number -1, and -1 gives height 0.
    EXPECT_EQ(frm_RGN_Picture::Info(SpriteCount).number, -1);
    EXPECT_EQ(frm_RGN_Picture::Info(-1).height, 0);
}

TEST(Pictures, SizesFormatsAndLayoutsAreThoseOfTheCatalogue) {
    for (int n = 0; n < SpriteCount; ++n) {
        SCOPED_TRACE("sprite " + std::to_string(n));
        const SpritePicture& p = Pic(n);
        EXPECT_EQ(p.width, SpecSize(n).w);
        EXPECT_EQ(p.height, SpecSize(n).h);
        EXPECT_EQ(p.bits, SpecBits(n));
        if (p.bits == 4) {
            EXPECT_LE(p.tableSize, 16);
        }
        if (p.bits == 8) {
            EXPECT_LE(p.tableSize, 256);
        }
        // Only the people and gem pictures up to 187 are held to a 4-bit table of 4 to 12 entries;
        // other 4-bit pictures need only fit 16.
        if (n <= 187 && p.bits == 4) {
            EXPECT_GE(p.tableSize, 4);
            EXPECT_LE(p.tableSize, 12);
        }
        const std::string layout = SpecLayout(n);
        // Scenery returns an empty layout, so its layout is left unchecked.
        if (!layout.empty()) {
            EXPECT_EQ(Pictures().Info(n).layout, layout);
        }
    }
}

TEST(Pictures, KeyColoursFollowTheCatalogue) {
    std::map<std::uint32_t, int> monsterKeys;
    for (int n = 0; n < SpriteCount; ++n) {
        SCOPED_TRACE("sprite " + std::to_string(n));
        const std::uint32_t key = Pic(n).Key();
        // People use PeopleKey. Scenery from 393 uses TileKey when 66 wide and PeopleKey
        // otherwise. Monsters are only tallied here, then checked by count and by named sprites.
        if (n <= 190) {
            EXPECT_EQ(key, PeopleKey);
        }
        else if (n >= 393) EXPECT_EQ(key, Pic(n).width == 66 ? TileKey : PeopleKey);
        else ++monsterKeys[key];
    }
    EXPECT_EQ(monsterKeys[MonsterKeyA], 173);
    EXPECT_EQ(monsterKeys[MonsterKeyB], 26);
    EXPECT_EQ(monsterKeys[MonsterKeyC], 2);
    EXPECT_EQ(monsterKeys[MonsterKeyD], 1);
    EXPECT_EQ(Pic(357).Key(), MonsterKeyC);
    EXPECT_EQ(Pic(358).Key(), MonsterKeyC);
    EXPECT_EQ(Pic(373).Key(), MonsterKeyD);
    EXPECT_EQ(Pic(374).Key(), MonsterKeyB);
    EXPECT_EQ(Pic(203).Key(), MonsterKeyA);
    EXPECT_EQ(Pic(204).Key(), MonsterKeyB);
    // For each monster pair, the frames' keys must differ exactly when the base is in
    // MonsterPairsWithTwoKeys.
    for (int b = 191; b <= 391; b += 2)
        EXPECT_EQ(Pic(b).Key() != Pic(b + 1).Key(), MonsterPairsWithTwoKeys.count(b) == 1) << "pair " << b;
}

TEST(Pictures, FiguresKeepTheMarginAndStandOnTheLastRowButOne) {
    for (int n = 0; n < SpriteCount; ++n) {
        SCOPED_TRACE("sprite " + std::to_string(n));
        const SpritePicture& p = Pic(n);
        const Extent e = FigureExtent(p);
        // A bottom of -1 means the picture has no figure pixel, and stopping here keeps the checks
        // below from reading sentinel bounds.
        ASSERT_GE(e.bottom, 0) << "no figure";
        // The picture is a single figure pixel at (33, 33); the exact-outline test expects this
        // same pixel.
        if (n == 393) {
            EXPECT_EQ(e.top, 33);
            EXPECT_EQ(e.left, 33);
            continue;
        }
        if (n == 106) {
            // The dragon costume fills its picture to the right and bottom edges.
            EXPECT_EQ(e.bottom, 31);
            EXPECT_EQ(e.right, 31);
            EXPECT_GE(e.top, 1);
            EXPECT_GE(e.left, 1);
            continue;
        }
        // By default a key margin of at least one pixel is kept on the top, left and right. The
        // figure stands on row height-2, which is 32 in a 34-high picture.
        EXPECT_GE(e.top, 1);
        EXPECT_GE(e.left, 1);
        EXPECT_LE(e.right, p.width - 2);
        // The 15x15 gems keep a margin of two and end on row 12.
        if (Between(n, 188, 190)) {
            EXPECT_GE(e.top, 2);
            EXPECT_GE(e.left, 2);
            EXPECT_LE(e.right, 12);
            EXPECT_EQ(e.bottom, 12);
        } else if (n == 398 || n == 399) {
            EXPECT_EQ(e.bottom, 12);
        } else if (n == 147) {
            EXPECT_EQ(e.bottom, 31);  // its edge line is keyed away
        } else if (Between(n, 191, 392)) {
            // Monsters may end anywhere from row 30 to row 32.
            EXPECT_GE(e.bottom, 30);
            EXPECT_LE(e.bottom, 32);
        } else {
            EXPECT_EQ(e.bottom, 32);
        }
    }
}

TEST(Pictures, PeopleAreEdgedInBlackOrTheirOwnEdge) {
    // The pixels of a figure that touch the key are its edge line.
    for (int n = 0; n <= 190; ++n) {
        if (n == 147) continue;  // drawn without an edge line
        SCOPED_TRACE("sprite " + std::to_string(n));
        const SpritePicture& p = Pic(n);
        // Black is the default edge colour; 186 and 187 use grey, and 37, 183 and 185 use the
        // PastTable value.
        std::uint32_t edge = Rgb(0, 0, 0);
        if (n == 186 || n == 187) edge = Rgb(128, 128, 128);
        if (n == 37 || n == 183 || n == 185) edge = PastTable;
        int wrong = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                if (!IsFigure(p, x, y)) continue;
                bool touchesKey = false;
                // Checks the four side neighbours; a neighbour outside the picture does not count
                // as key, so the picture's border alone does not make a pixel an edge pixel.
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < p.width && ny < p.height && !IsFigure(p, nx, ny)) touchesKey = true;
                }
                if (touchesKey && p.At(x, y) != edge) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Pictures, PixelsPastTheColourTableOnlyInTheirThreePictures) {
    for (int n = 0; n < SpriteCount; ++n) {
        const SpritePicture& p = Pic(n);
        bool has = false;
        // Scans every pixel's colour through Colour(i), so an index outside the table anywhere in
        // the picture is found.
        for (size_t i = 0; i < p.index.size(); ++i) has = has || p.Colour(i) == PastTable;
        EXPECT_EQ(has, In(n, {37, 183, 185})) << "sprite " << n;
    }
}

TEST(Pictures, PairsAndSetsMirrorAsTheLayoutsSay) {
    // People pairs: the second is the first mirrored, pixel for pixel, but
    // for the three whose edge lies past the colour table and 147.
    for (int b : PeoplePairs) {
        SCOPED_TRACE("pair " + std::to_string(b));
        // For 37, 183 and 185 only the outline is required to mirror, and each PastTable pixel
        // must sit where the first frame has black at the mirrored column, 33-x in a 34-wide
        // picture.
        if (In(b, {36, 182, 184})) {
            EXPECT_EQ(Outline(b + 1).rects, Mirrored(Outline(b).rects, Pic(b).width));
            for (int y = 0; y < 34; ++y)
                for (int x = 0; x < 34; ++x)
                    if (Pic(b + 1).At(x, y) == PastTable) {
                    EXPECT_EQ(Pic(b).At(33 - x, y), Rgb(0, 0, 0));
                }
        } else if (b == 146) {
            // 147 has no edge line, so its outline is not 146's mirrored; the record limit is what
            // it must still meet.
            EXPECT_NE(Outline(147).rects, Mirrored(Outline(146).rects, 34));
            EXPECT_LT(Outline(147).rdh.nCount, 119u);
        } else {
            EXPECT_EQ(MirrorDifferences(Pic(b), Pic(b + 1)), 0);
        }
    }
    // Walking sets: the three walking right are the three walking left, mirrored.
    for (int b : Walk6)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(MirrorDifferences(Pic(b + i), Pic(b + 3 + i)), 0) << "set " << b;
    // The base frame of each heroine set has no mirror; only b+1 to b+3 mirror b+4 to b+6.
    for (int b : HeroineSets)
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(MirrorDifferences(Pic(b + i), Pic(b + 3 + i)), 0) << "set " << b;
    // Monster pairs: frame 2 mirrors frame 1; the clocks keep their numerals
    // readable but mirror their outlines; 378 differs in one pixel.
    for (int b = 191; b <= 391; b += 2) {
        SCOPED_TRACE("monster pair " + std::to_string(b));
        if (ClockPairs.count(b)) {
            EXPECT_GT(MirrorDifferences(Pic(b), Pic(b + 1)), 0);
            EXPECT_EQ(Outline(b + 1).rects, Mirrored(Outline(b).rects, 34));
        } else if (b == 377) {
            EXPECT_EQ(MirrorDifferences(Pic(b), Pic(b + 1)), 1);
            EXPECT_EQ(Outline(378).rdh.nCount, Outline(377).rdh.nCount + 1);
        } else {
            EXPECT_EQ(MirrorDifferences(Pic(b), Pic(b + 1)), 0);
        }
    }
    EXPECT_EQ(MirrorDifferences(Pic(404), Pic(405)), 0);
    EXPECT_EQ(MirrorDifferences(Pic(422), Pic(423)), 0);
}

// Pixels where b differs from a, as they stand.
int Differences(const SpritePicture& a, const SpritePicture& b) {
    // Pictures of different sizes count as wholly different, using a's area, so the difference is
    // above zero.
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int diff = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) diff += a.At(x, y) != b.At(x, y);
    return diff;
}

int Area(const RegionRecord& r) {
    int area = 0;
    // Adds width times height of each half-open rectangle.
    for (const auto& rect : r.rects) area += (rect.right - rect.left) * (rect.bottom - rect.top);
    return area;
}

TEST(Pictures, WalkingFiguresMoveTheirLegsFromStepToStep) {
    // A walk shows b, b+1, b, b+2: each step differs from the stance and the
    // two steps from each other, below the waist only, so the figure keeps
    // its place and its face while the legs alternate.
    std::vector<int> bases;
    // Each walking set gives two bases, b and b+3, the stance of the left triple and of the right;
    // the heroine sets give f+1 and f+4.
    for (int b : Walk6) bases.insert(bases.end(), {b, b + 3});
    for (int f : HeroineSets) bases.insert(bases.end(), {f + 1, f + 4});
    bases.insert(bases.end(), {44, 143});
    for (int b : bases) {
        SCOPED_TRACE("walking base " + std::to_string(b));
        EXPECT_GT(Differences(Pic(b), Pic(b + 1)), 0);
        EXPECT_GT(Differences(Pic(b), Pic(b + 2)), 0);
        EXPECT_GT(Differences(Pic(b + 1), Pic(b + 2)), 0);
        // For the 66-wide carriage sets 38 to 46 the loop bound is 0, so no rows are compared;
        // other figures must match exactly in rows 0 to 19.
        const bool carriage = Between(b, 38, 46);
        for (int step : {b + 1, b + 2})
            for (int y = 0; y < (carriage ? 0 : 20); ++y)
                for (int x = 0; x < Pic(b).width; ++x) EXPECT_EQ(Pic(step).At(x, y), Pic(b).At(x, y)) << step << " at " << x << "," << y;
    }
}

TEST(Pictures, PeopleOutlinesFitTheirRecords) {
    // A record has room for 119 rectangles.
    for (int n = 0; n <= 190; ++n) EXPECT_LE(Outline(n).rdh.nCount, 119u) << n;
    // 147 without its edge line: a smaller outline, and a more ragged one.
    EXPECT_LT(Area(Outline(147)), Area(Outline(146)));
    // More rectangles in 147 than in 146 shows the more ragged outline, even though its area is
    // smaller.
    EXPECT_GT(Outline(147).rdh.nCount, Outline(146).rdh.nCount);
}

TEST(Pictures, FamiliesShareTheirOutlines) {
    for (const auto& family : MonsterFamilies)
        for (int frame = 0; frame < 2; ++frame)
            for (int b : family) EXPECT_EQ(Outline(b + frame).rects, Outline(family[0] + frame).rects) << "family " << family[0] << ", " << b + frame;
    EXPECT_EQ(Outline(396).rects, Outline(395).rects);
    EXPECT_EQ(Outline(397).rects, Outline(395).rects);
    EXPECT_EQ(Outline(399).rects, Outline(398).rects);
    EXPECT_NE(Outline(402).rects, Outline(401).rects);  // the clerk's hair is gone
}

TEST(Pictures, PairsOutsideAFamilyHaveOutlinesOfTheirOwn) {
    std::map<int, int> head;  // base -> the first base of its family
    // Every base starts as its own head; the family loop then points each member at the first base
    // of its family.
    for (int b = 191; b <= 391; b += 2) head[b] = b;
    for (const auto& family : MonsterFamilies)
        for (int b : family) head[b] = family[0];
    // Compares each of the 101 pair bases with each later one, 5050 pairs in all, but only their
    // first frames.
    for (int a = 191; a <= 391; a += 2)
        for (int b = a + 2; b <= 391; b += 2)
            if (head[a] != head[b]) {
                EXPECT_NE(Outline(a).rects, Outline(b).rects) << a << " and " << b;
            }
}

// Key pixels the figure closes in: no path of key pixels leads from them to
// the picture's edge.
std::vector<std::pair<int, int>> Holes(const SpritePicture& p) {
    // Marks the key pixels that can be reached from the border; open is indexed y*width+x.
    std::vector<char> open(size_t(p.width) * size_t(p.height), 0);
    std::vector<std::pair<int, int>> todo;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if ((x == 0 || y == 0 || x == p.width - 1 || y == p.height - 1) && !IsFigure(p, x, y)) todo.emplace_back(x, y);
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        // Neighbours are pushed without checks, so this test drops anything out of bounds or on
        // the figure before it is marked.
        if (x < 0 || y < 0 || x >= p.width || y >= p.height || IsFigure(p, x, y)) continue;
        char& seen = open[size_t(y) * size_t(p.width) + size_t(x)];
        // Skipping pixels already marked keeps the fill from revisiting them, so the loop ends.
        if (seen) continue;
        seen = 1;
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    std::vector<std::pair<int, int>> holes;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (!IsFigure(p, x, y) && !open[size_t(y) * size_t(p.width) + size_t(x)]) holes.emplace_back(x, y);
    return holes;
}

TEST(Pictures, KeyPixelsClosedInByTheFigureStayOutsideTheOutline) {
    // The whips' loops and the gaps between the trees show the desktop.
    for (int n : {205, 206, 417}) {
        SCOPED_TRACE("sprite " + std::to_string(n));
        const auto holes = Holes(Pic(n));
        // Each of these sprites must have at least one hole; otherwise the loop below would check
        // nothing.
        EXPECT_FALSE(holes.empty());
        for (auto [x, y] : holes)
            for (const auto& r : Outline(n).rects)
                EXPECT_FALSE(x >= r.left && x < r.right && y >= r.top && y < r.bottom) << x << "," << y;
    }
}

TEST(Pictures, StatedOutlinesComeOutExactly) {
    auto one = [](PixelRect r) { return std::vector<PixelRect>{r}; };
    // The half-open rectangle {33, 33, 34, 34} covers exactly the pixel (33, 33).
    EXPECT_EQ(Outline(393).rects, one({33, 33, 34, 34}));
    EXPECT_EQ(Outline(393).rdh.rcBound, (PixelRect{33, 33, 34, 34}));
    // One rectangle takes 16 bytes, four 32-bit edges, which gives 16.
    EXPECT_EQ(Outline(393).rdh.nRgnSize, 16u);
    EXPECT_EQ(Pic(393).At(33, 33), Rgb(64, 0, 0));
    for (int n : {395, 396, 397}) EXPECT_EQ(Outline(n).rects, one({1, 1, 14, 33})) << n;
    for (int n : {404, 405, 422, 423}) EXPECT_EQ(Outline(n).rects, one({1, 1, 33, 33})) << n;
    for (int n : {188, 189, 190, 398, 399}) {
        EXPECT_EQ(Outline(n).rdh.nCount, 7u) << n;
        // Each gem outline has 7 rectangles bounded by {2, 2, 13, 13}, the same bound as the
        // two-pixel margin and row 12 in the margin test.
        EXPECT_EQ(Outline(n).rdh.rcBound, (PixelRect{2, 2, 13, 13})) << n;
    }
    // 421's waves begin at row 21; everything above is key.
    EXPECT_EQ(Outline(421).rdh.rcBound.top, 21);
}

TEST(Pictures, EveryPictureHasAnOutlineAndMonstersStayInsideTheirBorder) {
    for (int n = 0; n < SpriteCount; ++n) {
        const RegionRecord& r = Outline(n);
        EXPECT_TRUE(r.IsRegion()) << n;
        // The data size must be 16 bytes per rectangle; for example, 7 rectangles give 112.
        EXPECT_EQ(r.rdh.nRgnSize, 16 * r.rdh.nCount) << n;
        EXPECT_LE(r.rdh.nCount, 119u) << n;  // the room of a record
        // The monsters' outlines must stay within 1 to 33 on both axes, which leaves one key pixel
        // on every side of a 34x34 picture.
        if (Between(n, 191, 392)) {
            EXPECT_GE(r.rdh.rcBound.left, 1) << n;
            EXPECT_GE(r.rdh.rcBound.top, 1) << n;
            EXPECT_LE(r.rdh.rcBound.right, 33) << n;
            EXPECT_LE(r.rdh.rcBound.bottom, 33) << n;
        }
    }
}

}  // namespace
}  // namespace q
