// SPDX-License-Identifier: MIT
#include "core/drawings.h"

#include "core/joint_kinds.h"

namespace core {

namespace embedded {
// The built-in drawing resources/drawings/<name>.bmp (generated with the list of drawings).
std::string_view drawing(std::string_view name);
}  // namespace embedded

std::string_view jointDrawingBmp(int jointKind) { return embedded::drawing(core::jointKind(jointKind).drawing); }

}  // namespace core
