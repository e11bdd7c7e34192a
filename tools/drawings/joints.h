// SPDX-License-Identifier: MIT
// The two joint drawings of the main window: section above, plan below.
#pragma once

#include "raster.h"

namespace drawings {

constexpr int kDrawingSize = 400;

Canvas lapJointDrawing();
Canvas coverPlateDrawing();

}  // namespace drawings
