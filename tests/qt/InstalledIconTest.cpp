// The picture of each installed icon: the heroine whole and in the middle of
// the square, at every size the desktop's icon theme is given. The icons are
// read where an install put them: QUORVANE_ICON_ROOT names the theme's folder
// (PREFIX/share/icons/hicolor), which holds NxN/apps/quorvane.png.
//
// What an icon of the program is, whatever figure it shows:
// - centred: as many clear columns left of the figure as right of it, and as
//   many clear rows above as below, give or take the one pixel an odd
//   leftover leaves;
// - whole: nothing drawn in the first or last column, and the first and last
//   rows either both clear or both drawn on (a figure fitted to the square's
//   height touches both; a figure cut off, or pushed up or down, one only);
// - as large as the square allows by a whole factor: its taller side is more
//   than half the square (twice the factor would not fit);
// - a figure: it covers between a third and nine tenths of the box around it.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "CaseName.h"

namespace q {
namespace {

// The sizes the icon theme is given, in pixels.
class InstalledIcon : public ::testing::TestWithParam<int> {};

bool Drawn(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) != 0; }

TEST_P(InstalledIcon, ShowsTheFigureWholeAndCentred) {
    const int size = GetParam();
    const QByteArray root = qgetenv("QUORVANE_ICON_ROOT");
    ASSERT_FALSE(root.isEmpty()) << "QUORVANE_ICON_ROOT names no icon theme folder";
    const QString path = QString("%1/%2x%2/apps/quorvane.png").arg(QString::fromLocal8Bit(root)).arg(size);
    QImage image(path);
    ASSERT_FALSE(image.isNull()) << "no picture in " << path.toStdString();
    ASSERT_EQ(image.size(), QSize(size, size)) << path.toStdString();
    ASSERT_TRUE(image.hasAlphaChannel()) << path.toStdString() << " has no clear pixels";
    image = image.convertToFormat(QImage::Format_ARGB32);

    int left = size, right = -1, top = size, bottom = -1, drawn = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (Drawn(image, x, y)) {
                ++drawn;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GT(drawn, 0) << "nothing drawn";
    const int width = right - left + 1, height = bottom - top + 1;
    const std::string box = "the figure spans x " + std::to_string(left) + ".." + std::to_string(right) + ", y " +
                            std::to_string(top) + ".." + std::to_string(bottom) + " of " + std::to_string(size);

    EXPECT_LE(std::abs(left - (size - 1 - right)), 1) << "not centred across: " << box;
    EXPECT_LE(std::abs(top - (size - 1 - bottom)), 1) << "not centred up and down: " << box;

    EXPECT_GT(left, 0) << "cut at the left edge: " << box;
    EXPECT_LT(right, size - 1) << "cut at the right edge: " << box;
    EXPECT_EQ(top == 0, bottom == size - 1) << "cut at one edge only: " << box;

    EXPECT_GT(2 * std::max(width, height), size) << "smaller than the square allows: " << box;
    EXPECT_GE(3 * drawn, width * height) << drawn << " pixels drawn: " << box;
    EXPECT_LE(10 * drawn, 9 * width * height) << drawn << " pixels drawn: " << box;
}

INSTANTIATE_TEST_SUITE_P(Theme, InstalledIcon, ::testing::Values(32, 64, 128, 256),
                         q::test::NameBy([](int size) { return q::test::Name("Size", size); }));

}  // namespace
}  // namespace q
