// SPDX-License-Identifier: MIT
#include "monobmp.h"

#include <initializer_list>

namespace monobmp {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> encode(int width, int height, const std::function<bool(int x, int y)>& black)
{
    const auto stride = static_cast<std::uint32_t>((width + 31) / 32 * 4);
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(height);
    const std::uint32_t offset = 14 + 40 + 8;

    std::vector<std::uint8_t> out;
    out.reserve(offset + imageSize);
    // BITMAPFILEHEADER
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + imageSize);
    put32(out, 0);
    put32(out, offset);
    // BITMAPINFOHEADER: positive height means bottom-up rows.
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);  // planes
    put16(out, 1);  // bits per pixel
    put32(out, 0);  // BI_RGB
    put32(out, imageSize);
    put32(out, 0);  // pixels per metre, x: not recorded
    put32(out, 0);  // pixels per metre, y: not recorded
    put32(out, 2);  // colours used
    put32(out, 0);  // all colours important
    // Palette (blue, green, red, reserved): entry 0 black, entry 1 white.
    for (const std::uint8_t c : std::initializer_list<std::uint8_t>{0, 0, 0, 0, 255, 255, 255, 0}) out.push_back(c);

    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x)
            if (!black(x, y)) row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace monobmp
