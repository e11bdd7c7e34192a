// SPDX-License-Identifier: MIT
#include "bmp1.h"

#include "monobmp.h"

#include <fstream>

// Encodes the raster fully in memory, then replaces the file at the path; a stream failure comes
// back as text.
std::string writeBmp1(const std::string& path, const InkRaster& raster) {
    const std::vector<std::uint8_t> out =
        monobmp::encode(raster.width(), raster.height(), [&raster](int x, int y) { return raster.ink(x, y); });
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return "cannot open " + path + " for writing";
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // Closing flushes buffered bytes, so a late write error still reaches the check below.
    file.close();
    if (!file)
        return "cannot write " + path;
    return {};
}
