// SPDX-License-Identifier: MIT
#pragma once
// The texts of the formulas picture, in Polish (the "Wzory" window's) and in
// English; each line is placed by the same rules in both (main.cpp).

struct FormulaTexts {
    // Left column.
    const char* shear;            // heading
    const char* force;            // legend lines
    const char* shearPlanes;
    const char* holeDiameter;     // after "d" with the subscript "o"
    const char* rivetCount;
    const char* shearStress;      // after "k" with the subscript "n"
    const char* bearing;          // heading
    // Right column.
    const char* thickness;
    const char* bearingPressure;  // after "k" with the subscript "o"
    const char* pitch;            // heading
    const char* lapJoint;         // bulleted item
    const char* lapPitch;
    const char* coverJoint;       // bulleted item
    const char* coverPitch;
    const char* rowSpacing;       // heading
    const char* rowSpacingRule;
    const char* edgeDistance;     // heading, first line
    const char* edgeDistanceEnd;  // heading, second line
    const char* plates;           // bulleted item, then its rule
    const char* plateEdgeRule;
    const char* coverPlates;      // bulleted item, then " e", the subscript "1" and its rule
    const char* coverEdgeRule;
};

inline constexpr FormulaTexts kPolishTexts{
    "Na ścinanie:",
    "F - siła obciążająca",
    "m - liczba ciętych przekroi",
    " - średnica otworu nitowego",
    "n - liczba nitów",
    " – dop. naprężenia ścinające",
    "Na naciski powierzchniowe:",
    "g – grubość blachy",
    " – dop. nacisk powierzchniowy",
    "Podziałka:",
    "Połączenie zakładkowe",
    "t=(3÷5) d",
    "Połączenie nakładkowe",
    "t=(4÷7) d",
    "Odległość rzędów nitów:",
    "a=(0,6÷0,8) t lub (2÷3) d",
    "Odległość skrajnych nitów od",
    "krawędzi:",
    "blach",
    " e=(1,5÷2,5) d",
    "nakładek",
    "=(1,5÷2,5) d",
};

// English writes its decimal fractions with a point.
inline constexpr FormulaTexts kEnglishTexts{
    "In shear:",
    "F - load",
    "m - number of shear planes",
    " - diameter of the rivet hole",
    "n - number of rivets",
    " – allowable shear stress",
    "In bearing:",
    "g – plate thickness",
    " – allowable bearing pressure",
    "Pitch:",
    "Lap joint",
    "t=(3÷5) d",
    "Cover-plate joint",
    "t=(4÷7) d",
    "Rivet row spacing:",
    "a=(0.6÷0.8) t or (2÷3) d",
    "Distance of the outer rivets",
    "from the edge of:",
    "plates",
    " e=(1.5÷2.5) d",
    "cover plates",
    "=(1.5÷2.5) d",
};
