// The main window's icon: a hammer, 32 x 32, as XPM text.
#pragma once

#include <string>

namespace drawings {

std::string hammerXpm();

}  // namespace drawings
