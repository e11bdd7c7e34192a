// SPDX-License-Identifier: MIT
#pragma once
// Everything that differs between the joint kinds, one row per kind: the
// calculation, the note, the drawings, the window, the web page and the
// calculator read it here. A further kind is one more row and its drawing.
#include "core/texts.h"

#include <array>
#include <string_view>

namespace core {

struct JointKindRow {
    Text name;                 // the radio item's text and the note's "Rodzaj połączenia"
    std::string_view option;   // the calculator's --kind and its JSON "kind"
    int countFactor;           // n is multiplied by it and stored again; 1 leaves n as it was
    int pitchFactor;           // t = pitchFactor·d
    // e1 = coverEdgeFactor·d. 0: there is no cover plate, and e1 is +0 itself,
    // never 0·d (which is -0 for a negative d).
    double coverEdgeFactor;
    std::string_view drawing;  // the picture: resources/drawings/<drawing>.bmp
    std::string_view image;    // the window's control that shows it
    Text drawingCaption;       // the note's line under the drawing
    Text noCoverRemark;        // the note's words after "e1 = 0 mm" when there is no cover plate
    int pitchTopFactor;        // the top of the formulas window's pitch range: t ≤ pitchTopFactor·d
};

// Item index of the joint-kind radio group.
enum JointKind : int { Lap = 0, CoverPlate = 1 };

inline constexpr std::array<JointKindRow, 2> kJointKinds{{
    {Text::LapJoint, "lap", 1, 3, 0.0, "lap", "Image2", Text::LapDrawing, Text::NoCoverPlate, 5},
    {Text::CoverPlateJoint, "cover", 2, 4, 1.5, "cover", "Image1", Text::CoverPlateDrawing, Text::None, 7},
}};

// What an index that no item has (-1: nothing selected) gets: the cover-plate
// pitch, edge distance and drawing, but no doubling of the rivet count.
inline constexpr JointKindRow kNoJointKind{
    Text::NotChosen, "", 1, 4, 1.5, "cover", "Image1", Text::CoverPlateDrawing, Text::None, 7};

constexpr const JointKindRow& jointKind(int index)
{
    return index >= 0 && index < static_cast<int>(kJointKinds.size()) ? kJointKinds[static_cast<std::size_t>(index)]
                                                                      : kNoJointKind;
}

}  // namespace core
