// SPDX-License-Identifier: MIT
#include "core/texts.h"

#include <array>
#include <atomic>

namespace core {

namespace {

struct Entry {
    Text key;
    std::string_view name;
    std::string_view polish;
    std::string_view english;
};

constexpr std::array<Entry, kTextCount> kTexts{{
    {Text::PlateMaterial, "PlateMaterial", "Materiał blach", "Plate material"},
    {Text::PlateThickness, "PlateThickness", "Grubość blach [mm]", "Plate thickness [mm]"},
    {Text::RivetMaterial, "RivetMaterial", "Materiał nitów", "Rivet material"},
    {Text::TensileForce, "TensileForce", "Siła rozciągająca [kN]", "Tensile force [kN]"},
    {Text::RivetsPerRow, "RivetsPerRow", "Ilość nitów w rzędzie", "Rivets per row"},
    {Text::JointKindCaption, "JointKindCaption", "Rodzaj połączenia", "Joint kind"},
    {Text::InputsHeading, "InputsHeading", "Dane", "Input data"},
    {Text::ResultsHeading, "ResultsHeading", "Wyniki obliczeń", "Results"},
    {Text::PlateStress, "PlateStress", "kr [MPa]", "kr [MPa]"},
    {Text::RivetStress, "RivetStress", "kn[MPa]", "kn[MPa]"},
    {Text::RivetCount, "RivetCount", "Liczba nitów", "Number of rivets"},
    {Text::RivetDiameter, "RivetDiameter", "Srednica nita [mm]", "Rivet diameter [mm]"},
    {Text::Pitch, "Pitch", "Podziałka t", "Pitch t"},
    {Text::PlateEdgeDistance, "PlateEdgeDistance", "Odległośc skrajnych nitów od krawędzi blach e",
     "Distance of outer rivets from plate edge e"},
    {Text::CoverEdgeDistance, "CoverEdgeDistance", "Odległośc skrajnych nitów od krawędzi nakładki e1",
     "Distance of outer rivets from cover edge e1"},
    {Text::RowSpacing, "RowSpacing", "Odległość rzędów nitów a", "Rivet row spacing a"},
    {Text::PlateWidth, "PlateWidth", "Szerokość blach [mm]", "Plate width [mm]"},
    {Text::MinimalWidth, "MinimalWidth", "Minimalna szerokość elementów łączonych", "Minimal width of joined elements"},
    {Text::OtherGrade, "OtherGrade", "Inny", "Other"},
    {Text::LapJoint, "LapJoint", "Zakładkowe", "Lap joint"},
    {Text::CoverPlateJoint, "CoverPlateJoint", "Nakładkowe", "Cover-plate joint"},
    {Text::NotChosen, "NotChosen", "(nie wybrano)", "(not chosen)"},
    {Text::RowCountWarning, "RowCountWarning", "Wpisana liczba nitów w rzędzie przekracza całkowitą liczbę nitów.",
     "The entered number of rivets per row exceeds the total number of rivets."},
    {Text::About, "About",
     "Program wspomaga obliczenia połączeń nitowych.\r"
     "Autor: student III roku, grupa 31, 2004",
     "The program assists in calculating riveted joints.\r"
     "Author: 3rd-year student, group 31, 2004"},
    {Text::NoteTitle, "NoteTitle", "Obliczenia połączenia nitowego", "Riveted joint calculation"},
    {Text::NoteProgram, "NoteProgram", "Program", "Program"},
    {Text::NoteDate, "NoteDate", "Data", "Date"},
    {Text::NoteThickness, "NoteThickness", "Grubość blach", "Plate thickness"},
    {Text::NoteForce, "NoteForce", "Siła rozciągająca", "Tensile force"},
    {Text::NoteTyped, "NoteTyped", " (wpisano „{}”)", " (typed “{}”)"},
    {Text::NoteRounded, "NoteRounded", "zaokr", "round"},
    {Text::NoteWarning, "NoteWarning", "Uwaga", "Warning"},
    {Text::LapDrawing, "LapDrawing", "Rysunek: połączenie zakładkowe", "Drawing: lap joint"},
    {Text::CoverPlateDrawing, "CoverPlateDrawing", "Rysunek: połączenie nakładkowe", "Drawing: cover-plate joint"},
    {Text::NoCoverPlate, "NoCoverPlate", " (połączenie zakładkowe, bez nakładki)", " (lap joint, no cover plate)"},
    {Text::None, "None", "", ""},
}};

// Every key has its row, at its own place.
constexpr bool inKeyOrder()
{
    for (int i = 0; i < kTextCount; ++i)
        if (static_cast<int>(kTexts[static_cast<std::size_t>(i)].key) != i) return false;
    return true;
}
static_assert(inKeyOrder(), "kTexts must list the keys in the order of Text");

std::atomic<Language> current{Language::Polish};

const Entry& entry(Text key) { return kTexts[static_cast<std::size_t>(key)]; }

}  // namespace

Language language() { return current.load(std::memory_order_relaxed); }

void setLanguage(Language language) { current.store(language, std::memory_order_relaxed); }

std::string_view languageCode(Language language) { return language == Language::English ? "en" : "pl"; }

std::optional<Language> languageFromCode(std::string_view code)
{
    if (code == "pl") return Language::Polish;
    if (code == "en") return Language::English;
    return std::nullopt;
}

std::string_view text(Text key, Language language)
{
    return language == Language::English ? entry(key).english : entry(key).polish;
}

std::string_view text(Text key) { return text(key, language()); }

std::string_view textName(Text key) { return entry(key).name; }

}  // namespace core
