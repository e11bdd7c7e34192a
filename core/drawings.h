#pragma once
// The two joint drawings, as the 1-bit BMP files the window shows, built into
// the core so that pages written without Qt can carry them.
#include <string_view>

namespace core {

// The lap-joint drawing for joint kind 0, the cover-plate drawing for any other.
std::string_view jointDrawingBmp(int jointKind);

}  // namespace core
