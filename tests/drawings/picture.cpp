// SPDX-License-Identifier: MIT
#include "picture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace drawtest {

// Loads whole files and decodes BMP and XPM data into pixels addressed by x and y, with y counted
// down from the top in both. The parsers compare the stated sizes with the data before storing
// pixels, and report bad input by throwing. Binary mode keeps the bytes as stored, which the BMP
// offsets and byte-for-byte comparisons depend on.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

// Builds the value from little-endian bytes whatever the host's byte order. The casts through
// unsigned char stop a byte such as 0xFF from being sign-extended over the others.
std::uint32_t u32(const std::string& b, std::size_t at)
{
    if (at + 4 > b.size())
        throw std::runtime_error("truncated BMP");
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t u16(const std::string& b, std::size_t at)
{
    if (at + 2 > b.size())
        throw std::runtime_error("truncated BMP");
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

bool Bmp::black(int x, int y) const
{
    return rgbAt(x, y) == 0;
}

// The height keeps its sign from the file, so its magnitude is the bound. An index beyond a short
// palette throws from at().
int Bmp::rgbAt(int x, int y) const
{
    const int h = height < 0 ? -height : height;
    if (x < 0 || y < 0 || x >= width || y >= h)
        throw std::out_of_range("pixel outside the picture");
    return static_cast<int>(palette.at(index[static_cast<std::size_t>(y) * width + x]));
}

Bmp parseBmp(const std::string& b)
{
    Bmp bmp;
    bmp.fileSize = b.size();
    bmp.magic = b.substr(0, 2);
    bmp.fileSizeField = u32(b, 2);
    bmp.dataOffset = u32(b, 10);
    bmp.infoSize = u32(b, 14);
    // The signed cast matters for height, where 0xFFFFFFE0 must become -32 and mark rows stored
    // top first.
    bmp.width = static_cast<std::int32_t>(u32(b, 18));
    bmp.height = static_cast<std::int32_t>(u32(b, 22));
    bmp.planes = u16(b, 26);
    bmp.bitCount = u16(b, 28);
    bmp.compression = u32(b, 30);
    bmp.xPelsPerMeter = static_cast<std::int32_t>(u32(b, 38));
    bmp.yPelsPerMeter = static_cast<std::int32_t>(u32(b, 42));
    bmp.colorsUsed = u32(b, 46);
    if (bmp.bitCount != 1 || bmp.compression != 0 || bmp.width <= 0)
        throw std::runtime_error("not an uncompressed 1-bit BMP");

    // Zero means the full palette for the bit depth, which is two entries at 1 bit.
    const std::uint32_t entries = bmp.colorsUsed ? bmp.colorsUsed : 2;
    // The palette follows the 14-byte file header and the info header: an info size of 40 puts it
    // at 54.
    const std::size_t paletteAt = 14 + bmp.infoSize;
    // Entries are stored blue, green, red, reserved; the mask drops the reserved byte and leaves
    // 0xRRGGBB.
    for (std::uint32_t i = 0; i < entries; ++i)
        bmp.palette.push_back(u32(b, paletteAt + 4 * i) & 0xffffff);

    const int h = bmp.height < 0 ? -bmp.height : bmp.height;
    // Rows are padded to 4 bytes: 32 pixels take 4, 33 take 8.
    const std::size_t stride = (static_cast<std::size_t>(bmp.width) + 31) / 32 * 4;
    if (bmp.dataOffset + stride * h > b.size())
        throw std::runtime_error("truncated BMP pixel data");
    bmp.index.resize(static_cast<std::size_t>(bmp.width) * h);
    for (int r = 0; r < h; ++r) {
        // A positive height means the bottom row comes first, so with 32 rows stored row 0 becomes
        // y = 31.
        const int y = bmp.height < 0 ? r : h - 1 - r;
        const std::size_t row = bmp.dataOffset + stride * r;
        for (int x = 0; x < bmp.width; ++x) {
            const auto byte = static_cast<unsigned char>(b[row + x / 8]);
            // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 5.
            bmp.index[static_cast<std::size_t>(y) * bmp.width + x] = (byte >> (7 - x % 8)) & 1;
        }
    }
    return bmp;
}

// A pixel is charsPerPixel characters wide, so x = 3 at two characters starts at character 6.
std::string Xpm::colourAt(int x, int y) const
{
    const std::string key = rows.at(y).substr(static_cast<std::size_t>(x) * charsPerPixel, charsPerPixel);
    const auto it = colours.find(key);
    if (it == colours.end())
        throw std::runtime_error("undefined XPM key '" + key + "'");
    return it->second;
}

// Only the quoted strings are used, in order: header, colours, then rows.
Xpm parseXpm(const std::string& text)
{
    std::vector<std::string> strings;
    for (std::size_t at = text.find('"'); at != std::string::npos;) {
        const std::size_t end = text.find('"', at + 1);
        if (end == std::string::npos)
            throw std::runtime_error("unterminated XPM string");
        strings.push_back(text.substr(at + 1, end - at - 1));
        at = text.find('"', end + 1);
    }
    if (strings.empty())
        throw std::runtime_error("no XPM strings");

    Xpm xpm;
    int ncolours = 0;
    std::istringstream head(strings[0]);
    head >> xpm.width >> xpm.height >> ncolours >> xpm.charsPerPixel;
    if (!head || xpm.charsPerPixel < 1)
        throw std::runtime_error("bad XPM header");
    // Five colours and 32 rows need 38 strings. The indexing below relies on this match.
    if (strings.size() != static_cast<std::size_t>(1 + ncolours + xpm.height))
        throw std::runtime_error("XPM string count does not match its header");

    for (int i = 0; i < ncolours; ++i) {
        const std::string& s = strings[1 + i];
        // Cut by width, not at whitespace, because a space can be part of a key.
        const std::string key = s.substr(0, xpm.charsPerPixel);
        std::istringstream rest(s.substr(xpm.charsPerPixel));
        std::string kind, value;
        rest >> kind >> value;
        if (kind != "c")
            throw std::runtime_error("XPM colour without a 'c' value");
        xpm.colours[key] = value;
    }
    for (int y = 0; y < xpm.height; ++y) {
        const std::string& row = strings[1 + ncolours + y];
        // Checks length only; an undefined key shows up when colourAt looks it up.
        if (row.size() != static_cast<std::size_t>(xpm.width * xpm.charsPerPixel))
            throw std::runtime_error("XPM row of wrong length");
        xpm.rows.push_back(row);
    }
    return xpm;
}

}  // namespace drawtest
