// SPDX-License-Identifier: MIT
// Minimal readers for the committed pictures: 1-bit BMP and XPM.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace drawtest {

std::string readBytes(const std::string& path);

struct Bmp {
    // Header fields as stored.
    std::string magic;
    std::uint32_t fileSizeField = 0;
    std::uint32_t dataOffset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    std::size_t fileSize = 0;

    // Palette index of each pixel, top row first.
    std::vector<std::uint8_t> index;

    bool black(int x, int y) const;
    int rgbAt(int x, int y) const;
};

// Parses a bottom-up or top-down 1-bit BMP; throws std::runtime_error.
Bmp parseBmp(const std::string& bytes);

struct Xpm {
    int width = 0;
    int height = 0;
    int charsPerPixel = 0;
    std::map<std::string, std::string> colours;  // key -> "None" or "#RRGGBB"
    std::vector<std::string> rows;

    std::string colourAt(int x, int y) const;
};

// Parses the quoted strings of an XPM file; throws std::runtime_error.
Xpm parseXpm(const std::string& text);

}  // namespace drawtest
