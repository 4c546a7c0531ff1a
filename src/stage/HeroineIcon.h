// The program's icon: the heroine standing in her blue dress, drawn from her
// sprite picture. The figure, cut to its outline, is enlarged by the largest
// whole factor that fits and centred on a clear square.
#pragma once

#include <cstdint>
#include <vector>

namespace q {

// The least size of the icon: the figure's taller side at its own size.
int HeroineIconLeastSize();
// The icon as a square of `size` pixels, rows from the top, each pixel
// 0xAARRGGBB (clear around the figure); empty below the least size.
std::vector<std::uint32_t> HeroineIcon(int size);

}  // namespace q
