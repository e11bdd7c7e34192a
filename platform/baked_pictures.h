// SPDX-License-Identifier: MIT
#pragma once
// The windows' pictures, decoded at build time by tools/pictures/bake-pictures
// from the files their layouts name, in the form Qt reads them into.
namespace platform::baked {

struct Picture {
    const char* name;  // as a layout names it: ":/drawings/lap.bmp"
    int width, height, bytesPerLine;
    int format;  // QImage::Format
    const unsigned char* bits;  // 16-byte aligned
    const unsigned int* colours;  // the colour table, or nullptr
    int colourCount;
    int dotsPerMeterX, dotsPerMeterY;
    // The picture expanded to 32-bit colour (QImage::Format_RGB32, width * 4
    // bytes a line), as it is drawn, for one shown at start; or nullptr.
    const unsigned char* expanded;
};

extern const Picture kPictures[];
extern const int kPictureCount;

}  // namespace platform::baked
