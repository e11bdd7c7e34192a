#include "core/drawings.h"

#include "core/calculation.h"

#include <cstddef>

namespace core {

namespace embedded {
extern const unsigned char lapBmp[];
extern const std::size_t lapBmpSize;
extern const unsigned char coverBmp[];
extern const std::size_t coverBmpSize;
}  // namespace embedded

std::string_view jointDrawingBmp(int jointKind)
{
    using namespace embedded;
    if (jointKind == Lap) return {reinterpret_cast<const char*>(lapBmp), lapBmpSize};
    return {reinterpret_cast<const char*>(coverBmp), coverBmpSize};
}

}  // namespace core
