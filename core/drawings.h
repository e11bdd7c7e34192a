// SPDX-License-Identifier: MIT
#pragma once
// The two joint drawings, as the 1-bit BMP files the window shows, built into
// the core so that pages written without Qt can carry them.
#include <string_view>

namespace core {

// The drawing of a joint kind (its row's drawing; any index no kind has gets the cover plate).
std::string_view jointDrawingBmp(int jointKind);

}  // namespace core
