// SPDX-License-Identifier: MIT
#pragma once
// The pictures' file format, shared by the picture generators.
#include <cstdint>
#include <functional>
#include <vector>

namespace monobmp {

// A width x height picture as a Windows bitmap: BITMAPINFOHEADER, 1 bit per
// pixel, bottom-up rows padded to 32 bits, palette entry 0 black and entry 1
// white, no resolution recorded. black(x, y) with y = 0 the top row.
std::vector<std::uint8_t> encode(int width, int height, const std::function<bool(int x, int y)>& black);

}  // namespace monobmp
