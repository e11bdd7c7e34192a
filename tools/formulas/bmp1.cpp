#include "bmp1.h"

#include <fstream>

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}

} // namespace

std::string writeBmp1(const std::string& path, const InkRaster& raster) {
    const std::uint32_t width = static_cast<std::uint32_t>(raster.width());
    const std::uint32_t height = static_cast<std::uint32_t>(raster.height());
    // Rows are padded to whole 32-bit words.
    const std::uint32_t stride = (width + 31) / 32 * 4;
    const std::uint32_t imageSize = stride * height;
    const std::uint32_t fileHeaderSize = 14;
    const std::uint32_t infoHeaderSize = 40;
    const std::uint32_t paletteSize = 2 * 4;
    const std::uint32_t pixelOffset = fileHeaderSize + infoHeaderSize + paletteSize;

    std::vector<std::uint8_t> out;
    out.reserve(pixelOffset + imageSize);

    // BITMAPFILEHEADER
    out.push_back('B');
    out.push_back('M');
    put32(out, pixelOffset + imageSize);
    put16(out, 0);
    put16(out, 0);
    put32(out, pixelOffset);

    // BITMAPINFOHEADER; positive height = bottom-up rows.
    put32(out, infoHeaderSize);
    put32(out, width);
    put32(out, height);
    put16(out, 1);  // planes
    put16(out, 1);  // bits per pixel
    put32(out, 0);  // BI_RGB
    put32(out, imageSize);
    put32(out, 0);  // pixels per metre, x: not recorded
    put32(out, 0);  // pixels per metre, y: not recorded
    put32(out, 2);  // colours used
    put32(out, 0);  // all colours important

    // Palette (blue, green, red, reserved): 0 black, 1 white.
    for (std::uint8_t c : {0, 0, 0, 0, 255, 255, 255, 0})
        out.push_back(c);

    for (std::uint32_t row = 0; row < height; ++row) {
        const int y = static_cast<int>(height - 1 - row);
        std::vector<std::uint8_t> line(stride, 0);
        for (std::uint32_t x = 0; x < width; ++x) {
            if (!raster.ink(static_cast<int>(x), y))
                line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        out.insert(out.end(), line.begin(), line.end());
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return "cannot open " + path + " for writing";
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    file.close();
    if (!file)
        return "cannot write " + path;
    return {};
}
