// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A black-and-white raster, one byte per pixel (true = black ink), top row first.
class InkRaster {
public:
    InkRaster(int width, int height)
        : width_(width), height_(height), ink_(static_cast<std::size_t>(width) * height, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    bool ink(int x, int y) const { return inside(x, y) && ink_[index(x, y)] != 0; }
    void setInk(int x, int y) {
        if (inside(x, y))
            ink_[index(x, y)] = 1;
    }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_;
    int height_;
    std::vector<std::uint8_t> ink_;
};

// Writes the raster as the 1-bit bitmap of monobmp::encode.
// Returns an empty string on success, otherwise what went wrong.
std::string writeBmp1(const std::string& path, const InkRaster& raster);
