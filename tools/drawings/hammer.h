// SPDX-License-Identifier: MIT
// The hammer: the main window's icon (32 x 32) and the program's icon in the
// desktop's icon theme, drawn anew at each size, as XPM text. Black outlines,
// a maroon handle rising from the lower left, a grey head with a black end at
// the upper right, all else transparent.
#pragma once

#include <string>

namespace drawings {

// The sizes of the icon theme.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

std::string hammerXpm(int size = 32);

}  // namespace drawings
