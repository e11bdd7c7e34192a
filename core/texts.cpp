// SPDX-License-Identifier: MIT
#include "core/texts.h"

#include <array>
#include <atomic>

namespace core {

namespace {

// Hands out the core's texts by key, in the language chosen for the whole process, and fills the
// placeholders in those that have them. A constant table holds one row per key in the numeric
// order of the enum, so a lookup is plain indexing, and a compile-time check stops the build when
// a row is out of place. The only mutable state is one atomic language value: setLanguage() stores
// it, and text(key) and filled() read it afresh on each call. No setup call is needed, because the
// value starts as Polish. Lookups return views into string literals, while filled() builds a
// string of its own.
struct Entry {
    // Repeats what the row's position already says. Lookups never read it; it is there so that
    // inKeyOrder() can compare each row with its index at compile time.
    Text key;
    // The same in both languages, since textName() returns it without looking at the language in
    // use. It names the key to the outside, so it is changed together with whatever looks texts up
    // by that name, not as a translation.
    std::string_view name;
    // Also the fallback: text() picks this column for every language value other than English.
    std::string_view polish;
    // Placeholders are filled by position, so both columns need the same number of "{}" standing
    // for the same things in the same order. In WrongGrade, for example, the four parts are the
    // position, the list, the grade found and the grade expected in Polish and in English alike. A
    // translation that wants another word order has to be reworded to keep that sequence.
    std::string_view english;
};

// A new text takes an enumerator in Text and a row here at the same place. None has to stay the
// last enumerator, because kTextCount is computed from it: a key added after None would not be
// counted, and its index would lie past the end of this array. Leading and trailing spaces belong
// to the texts, as in " (typed)" or "adopted ", because text() returns them untouched and they are
// what parts a fragment from its neighbours. Braces with something between them, as in "n_{row}",
// are not placeholders; only the adjacent pair "{}" is.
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
    {Text::NoteTypedBelow, "NoteTypedBelow", "Wpisany tekst ", "Typed text "},
    {Text::NoteTypedQuote, "NoteTypedQuote", ": „{}”.", ": “{}”."},
    {Text::NoteTypedUnder, "NoteTypedUnder", " (wpisany tekst pod tabelą)", " (typed text below the table)"},
    {Text::NoteDecimalComma, "NoteDecimalComma", "Liczby zapisano z przecinkiem dziesiętnym.", "Numbers are written with a decimal comma."},
    {Text::NoteDecimalPoint, "NoteDecimalPoint", "Liczby zapisano z kropką dziesiętną.", "Numbers are written with a decimal point."},
    {Text::NoteDecimalOther, "NoteDecimalOther", "Liczby zapisano ze znakiem „{}” jako separatorem dziesiętnym.", "Numbers are written with “{}” as the decimal separator."},
    {Text::NotePlateStress, "NotePlateStress", "dopuszczalne naprężenia rozciągające blach, materiał {}", "allowable tensile stress of the plates, material {}"},
    {Text::NoteRivetStress, "NoteRivetStress", "dopuszczalne naprężenia ścinające nitów, materiał {}", "allowable shear stress of the rivets, material {}"},
    {Text::NoteThicknessMeaning, "NoteThicknessMeaning", "grubość blach", "plate thickness"},
    {Text::NoteForceMeaning, "NoteForceMeaning", "siła rozciągająca", "tensile force"},
    {Text::NotePerRowMeaning, "NotePerRowMeaning", "liczba nitów w rzędzie", "rivets per row"},
    {Text::UnitPieces, "UnitPieces", "szt.", "pcs"},
    {Text::NoteGiven, "NoteGiven", " podane przez użytkownika", " given by the user"},
    {Text::NoteFromTable, "NoteFromTable", " z tablicy gatunków stali programu", " from the program's table of steel grades"},
    {Text::NoteMethod, "NoteMethod", "Połączenie {} obliczone metodą naprężeń dopuszczalnych: ", "The {} is designed by the allowable-stress method: "},
    {Text::NoteBothFromTables, "NoteBothFromTables", "k_r i k_n z tablic gatunków stali programu", "k_r and k_n from the program's tables of steel grades"},
    {Text::NotePi, "NotePi", ", π przyjęto jako {}.", ", π taken as {}."},
    {Text::NoteCountSymbol, "NoteCountSymbol", "n_{obl}", "n_{calc}"},
    {Text::NoteRowSymbol, "NoteRowSymbol", "n_{rz}", "n_{row}"},
    {Text::NoteDiameter, "NoteDiameter", "średnica nita", "rivet diameter"},
    {Text::NoteCalculatedCount, "NoteCalculatedCount", "obliczeniowa liczba nitów", "required number of rivets"},
    {Text::NoteBothSides, "NoteBothSides", " (po obu stronach styku)", " (on both sides of the butt)"},
    {Text::NoteCount, "NoteCount", "liczba nitów (zaokrąglenie do całkowitej, połowa do parzystej)", "number of rivets (rounded to a whole number, ties to even)"},
    {Text::NotePitch, "NotePitch", "podziałka", "pitch"},
    {Text::NoteCoverEdge, "NoteCoverEdge", "odległość skrajnych nitów od krawędzi nakładki", "end distance to the cover-plate end"},
    {Text::NoteRowSpacing, "NoteRowSpacing", "odległość rzędów nitów", "rivet row spacing"},
    {Text::NotePlateEdge, "NotePlateEdge", "odległość skrajnych nitów od krawędzi blach", "distance of the outer rivets from the plate edge"},
    {Text::NotePlateWidth, "NotePlateWidth", "szerokość blach", "plate width"},
    {Text::NoteMinimalWidth, "NoteMinimalWidth", "minimalna szerokość elementów łączonych", "minimum width of the connected parts"},
    {Text::NoteScale, "NoteScale", ", skala {}", ", scale {}"},
    {Text::NoteNotToScale, "NoteNotToScale", ", rysunek schematyczny, nie w skali", ", schematic drawing, not to scale"},
    {Text::NoteDrawingRows, "NoteDrawingRows", ", wymiary w mm; pokazano dwa rzędy nitów", ", dimensions in mm; two rows of rivets shown"},
    {Text::NoteEachSide, "NoteEachSide", " po każdej stronie styku", " on each side of the butt"},
    {Text::NoteProject, "NoteProject", "Projekt", "Project"},
    {Text::NoteElement, "NoteElement", "Element", "Element"},
    {Text::NoteAuthor, "NoteAuthor", "Opracował", "Prepared by"},
    {Text::NoteChecker, "NoteChecker", "Sprawdził", "Checked by"},
    {Text::NoteRemarks, "NoteRemarks", "Uwagi", "Remarks"},
    {Text::NoteFile, "NoteFile", " · plik: ", " · file: "},
    {Text::NotePage, "NotePage", "strona {} z {}", "page {} of {}"},
    {Text::ColumnSymbol, "ColumnSymbol", "Symbol", "Symbol"},
    {Text::ColumnQuantity, "ColumnQuantity", "Wielkość", "Quantity"},
    {Text::ColumnValue, "ColumnValue", "Wartość", "Value"},
    {Text::ColumnUnit, "ColumnUnit", "Jednostka", "Unit"},
    {Text::NoteNotApplicable, "NoteNotApplicable", "nie dotyczy", "not applicable"},
    {Text::NoteSignature, "NoteSignature", "data i podpis", "date and signature"},
    {Text::NoteCheckHeading, "NoteCheckHeading", "Sprawdzenie", "Checks"},
    {Text::NoteAdoptedHeading, "NoteAdoptedHeading", "Wartości przyjęte", "Adopted values"},
    {Text::NoteAdopted, "NoteAdopted", "przyjęto ", "adopted "},
    {Text::NoteConditions, "NoteConditions", "Warunki nośności i rozmieszczenia", "Strength and layout conditions"},
    {Text::NoteSummaryHeading, "NoteSummaryHeading", "Zestawienie", "Summary"},
    {Text::NoteAssumptions, "NoteAssumptions", "Założenia", "Assumptions"},
    {Text::ColumnCheck, "ColumnCheck", "Warunek", "Check"},
    {Text::ColumnCheckValue, "ColumnCheckValue", "Wartość", "Value"},
    {Text::ColumnLimit, "ColumnLimit", "Granica", "Limit"},
    {Text::ColumnUtilisation, "ColumnUtilisation", "Wykorzystanie", "Utilisation"},
    {Text::ColumnVerdict, "ColumnVerdict", "Wynik", "Verdict"},
    {Text::NoteGoverning, "NoteGoverning", " (decyduje)", " (governs)"},
    {Text::NoteCheckError, "NoteCheckError", "Sprawdzenia nie wykonano: wpisana wartość {} nie jest poprawna ({}).",
     "The checks are not made: the typed value {} is not valid ({})."},
    {Text::NoteDrawingRowsOf, "NoteDrawingRowsOf", ", wymiary w mm; pokazano dwa rzędy nitów, w połączeniu r = {}",
     ", dimensions in mm; two rows of rivets shown, the joint has r = {}"},
    {Text::NotOpened, "NotOpened", "Nie można otworzyć danych z pliku „{}”:\n{}",
     "Cannot open the data from the file “{}”:\n{}"},
    {Text::Quoted, "Quoted", "„{}”", "“{}”"},
    {Text::PlateTable, "PlateTable", "blach", "plates"},
    {Text::RivetTable, "RivetTable", "nitów", "rivets"},
    {Text::Or, "Or", " albo ", " or "},
    {Text::MissingField, "MissingField", "brak pola {}", "the field {} is missing"},
    {Text::NotText, "NotText", "pole {} nie jest tekstem", "the field {} is not a text"},
    {Text::NotObject, "NotObject", "pole {} nie jest obiektem", "the field {} is not an object"},
    {Text::OnlyTogether, "OnlyTogether", "pola {} i {} stoją tylko razem", "the fields {} and {} go only together"},
    {Text::NotPosition, "NotPosition", "pole {} nie jest liczbą całkowitą od 0 do {}",
     "the field {} is not a whole number from 0 to {}"},
    {Text::UnknownGrade, "UnknownGrade", "gatunku {} nie ma w tabeli {}", "the grade {} is not in the table of {}"},
    {Text::WrongGrade, "WrongGrade", "na pozycji {} listy {} stoi {}, nie {}",
     "position {} of the list of {} holds {}, not {}"},
    {Text::WrongListText, "WrongListText", "tekst listy {} {} nie jest nazwą wybranej pozycji {}",
     "the text of the list of {} {} is not the name of the chosen entry {}"},
    {Text::NotJson, "NotJson", "plik nie jest poprawnym dokumentem JSON (błąd przy bajcie {})",
     "the file is not a valid JSON document (error at byte {})"},
    {Text::NumberOutOfRange, "NumberOutOfRange", "plik zawiera liczbę spoza zakresu",
     "the file holds a number out of range"},
    {Text::RepeatedField, "RepeatedField", "pole {} występuje dwa razy", "the field {} occurs twice"},
    {Text::TooLarge, "TooLarge", "plik jest większy niż 1 MiB", "the file is larger than 1 MiB"},
    {Text::NotUtf8, "NotUtf8", "plik nie jest tekstem w UTF-8 (bajt {})", "the file is not UTF-8 text (byte {})"},
    {Text::NoObject, "NoObject", "plik nie zawiera obiektu JSON", "the file holds no JSON object"},
    {Text::NotDataFile, "NotDataFile",
     "to nie jest plik danych połączenia nitowego (brak pola „format” o wartości „nity”)",
     "this is not a riveted joint data file (no field “format” with the value “nity”)"},
    {Text::VersionNotWhole, "VersionNotWhole", "pole „version” nie jest liczbą całkowitą",
     "the field “version” is not a whole number"},
    {Text::OtherVersion, "OtherVersion", "plik jest w wersji {}, a program czyta tylko wersję {}",
     "the file is of version {}, and the program reads only version {}"},
    {Text::UnknownKindValue, "UnknownKindValue", "pole „kind” ma wartość {} zamiast {}",
     "the field “kind” has the value {} instead of {}"},
    {Text::StressGiven, "StressGiven",
     "plik podaje naprężenie dopuszczalne wpisane wprost (kr albo kn), które przyjmuje tylko nity-calc",
     "the file gives an allowable stress typed directly (kr or kn), which only nity-calc takes"},
    {Text::CheckHeading, "CheckHeading", "Sprawdzenie", "Check"},
    {Text::AssumptionsHeading, "AssumptionsHeading", "Założenia", "Assumptions"},
    {Text::AdoptedHoleName, "AdoptedHoleName", "średnica otworu nitowego", "rivet hole diameter"},
    {Text::AdoptedPerSideName, "AdoptedPerSideName", "liczba nitów przenoszących siłę F", "number of rivets carrying F"},
    {Text::AdoptedRowsName, "AdoptedRowsName", "liczba rzędów nitów", "number of rivet rows"},
    {Text::AdoptedCoversName, "AdoptedCoversName", "liczba nakładek (ciętych przekrojów nitu)", "number of cover plates (sheared sections per rivet)"},
    {Text::AdoptedCoverThicknessName, "AdoptedCoverThicknessName", "grubość nakładki", "cover-plate thickness"},
    {Text::AdoptedWidthName, "AdoptedWidthName", "szerokość blach do wykonania", "plate width to build"},
    {Text::AdoptedBearingName, "AdoptedBearingName", "dopuszczalny nacisk powierzchniowy", "allowable bearing stress"},
    {Text::RuleCalculated, "RuleCalculated", " (obliczone)", " (as calculated)"},
    {Text::RuleTyped, "RuleTyped", " (wpisano)", " (typed)"},
    {Text::CoversOneOrTwo, "CoversOneOrTwo", "m to 1 albo 2 nakładki, nie „{}”", "m is 1 or 2 cover plates, not “{}”"},
    {Text::CheckShearName, "CheckShearName", "ścinanie nitów", "shear of the rivets"},
    {Text::CheckBearingName, "CheckBearingName", "naciski powierzchniowe (owalizacja otworów)", "bearing (ovalisation of the holes)"},
    {Text::CheckPlateNetName, "CheckPlateNetName", "zerwanie blachy w przekroju osłabionym otworami", "plate net section"},
    {Text::CheckPlateGrossName, "CheckPlateGrossName", "blacha w przekroju pełnym", "plate gross section"},
    {Text::CheckCoverNetName, "CheckCoverNetName", "zerwanie nakładek w przekroju osłabionym otworami", "cover plates' net section"},
    {Text::CheckSideEdgeName, "CheckSideEdgeName", "odległość nitów od bocznej krawędzi blachy", "side edge distance"},
    {Text::VerdictMet, "VerdictMet", "spełniony", "satisfied"},
    {Text::VerdictNotMet, "VerdictNotMet", "niespełniony", "not satisfied"},
    {Text::RangeOr, "RangeOr", " lub ", " or "},
    {Text::SummaryHolds, "SummaryHolds", "Połączenie spełnia wszystkie warunki; decyduje: {} ({} %).", "The joint satisfies every check; governing: {} ({} %)."},
    {Text::SummaryFails, "SummaryFails", "Połączenie nie spełnia warunków: {}; decyduje: {} ({} %).", "The joint does not satisfy: {}; governing: {} ({} %)."},
    {Text::SummaryNotMade, "SummaryNotMade", "Sprawdzenia nie wykonano (wartość niedodatnia, zob. uwagi).", "Not checked (a value is not positive, see the remarks)."},
    {Text::LengthLapName, "LengthLapName", "długość zakładki", "length of the lap"},
    {Text::LengthCoverName, "LengthCoverName", "długość każdej nakładki", "length of each cover plate"},
    {Text::RemarkNotPositive, "RemarkNotPositive", "Wartości niedodatnie ({}): sprawdzenia nie wykonano.", "Values not positive ({}): the checks are not made."},
    {Text::RemarkBearingGoverns, "RemarkBearingGoverns", "d_o = {} mm > 4·k_o·{} / ({}·m·k_n) = {} mm: o nośności nitu decydują naciski powierzchniowe, a nie ścinanie.", "d_o = {} mm > 4·k_o·{} / ({}·m·k_n) = {} mm: bearing rather than shear governs the rivet's capacity."},
    {Text::RemarkOddCount, "RemarkOddCount", "Liczba nitów n = {} szt. jest nieparzysta i nie dzieli się po równo na dwie strony styku.", "The rivet count n = {} pcs is odd and does not split evenly between the two sides of the butt."},
    {Text::RemarkOddCountTaken, "RemarkOddCountTaken", " Przyjęto n_s = ⌈n/2⌉ = {} szt. po każdej stronie, razem {} szt.", " n_s = ⌈n/2⌉ = {} pcs are taken on each side, {} pcs in all."},
    {Text::RemarkRowDoesNotFit, "RemarkRowDoesNotFit", "Rząd nitów nie mieści się w blasze: (n_{rz} − 1)·t = {} mm > b_p = {} mm.", "The row of rivets does not fit the plate: (n_{row} − 1)·t = {} mm > b_p = {} mm."},
    {Text::RemarkNoNetWidth, "RemarkNoNetWidth", "Otwory zajmują całą szerokość blachy: b_p − n_{rz}·d_o = {} mm.", "The holes take the plate's whole width: b_p − n_{row}·d_o = {} mm."},
    {Text::RemarkNotApplied, "RemarkNotApplied", "Połączenie zakładkowe nie ma nakładek: wpisane {} pominięto.", "A lap joint has no cover plates: the typed {} are left out."},
    {Text::AssumeLoad, "AssumeLoad", "Obciążenie statyczne; F jest obciążeniem użytkowym, bez współczynników obciążenia.", "Static load; F is the service load, without load factors."},
    {Text::AssumeLap, "AssumeLap", "m = 1: połączenie zakładkowe, nity jednocięte; n_s = n, wszystkie nity przenoszą siłę F.", "m = 1: a lap joint, single-shear rivets; n_s = n, every rivet carries F."},
    {Text::AssumeOneCover, "AssumeOneCover", "m = 1: jedna nakładka, nity jednocięte; n_s to nity łączące jedną blachę z nakładką (po jednej stronie styku).", "m = 1: one cover plate, single-shear rivets; n_s are the rivets that join one plate with the cover plate (one side of the butt)."},
    {Text::AssumeTwoCovers, "AssumeTwoCovers", "m = 2: dwie nakładki, nity dwucięte; n_s to nity łączące jedną blachę z nakładkami (po jednej stronie styku).", "m = 2: two cover plates, double-shear rivets; n_s are the rivets that join one plate with the cover plates (one side of the butt)."},
    {Text::AssumeHole, "AssumeHole", "d_o = d: wymiarowanie nie uwzględnia luzu otworu.", "d_o = d: the sizing makes no allowance for the hole's clearance."},
    {Text::AssumeOneCoverThickness, "AssumeOneCoverThickness", "g_n = g: nakładka grubości blachy.", "g_n = g: the cover plate as thick as the plate."},
    {Text::AssumeTwoCoversThickness, "AssumeTwoCoversThickness", "g_n = ⌈g/2⌉: każda z dwóch nakładek połowy grubości blachy, zaokrąglonej w górę do pełnego milimetra.", "g_n = ⌈g/2⌉: each of the two cover plates half as thick as the plate, rounded up to a whole millimetre."},
    {Text::AssumeCoverSteel, "AssumeCoverSteel", "Nakładki ze stali blach (k_r), szerokości b_p.", "The cover plates of the plate steel (k_r), b_p wide."},
    {Text::AssumeBearing, "AssumeBearing", "k_o = {}·k_n: dopuszczalny nacisk powierzchniowy przyjęty jako założenie (jak w materiałach dydaktycznych), nie z tablic.", "k_o = {}·k_n: the allowable bearing stress is an assumption (as teaching material takes it), not from the tables."},
    {Text::AssumePi, "AssumePi", "π = {}, jak w wymiarowaniu.", "π = {}, as in the sizing."},
    // Data files that travel between separators.
    {Text::UnusableSeparator, "UnusableSeparator",
     "pole „decimal_separator” ma wartość {}, która nie może być separatorem dziesiętnym",
     "the field “decimal_separator” has the value {}, which cannot be a decimal separator"},
    {Text::FileMissing, "FileMissing", "plik nie istnieje", "the file does not exist"},
    {Text::FileFolder, "FileFolder", "to jest folder, nie plik", "it is a folder, not a file"},
    {Text::FileDevice, "FileDevice", "to jest urządzenie, nie zwykły plik", "it is a device, not a regular file"},
    {Text::FileFifo, "FileFifo", "to jest potok nazwany (FIFO), nie zwykły plik",
     "it is a named pipe (FIFO), not a regular file"},
    {Text::FileSocket, "FileSocket", "to jest gniazdo, nie zwykły plik", "it is a socket, not a regular file"},
    {Text::FileBrokenLink, "FileBrokenLink", "to jest dowiązanie symboliczne do nieistniejącego pliku",
     "it is a symbolic link to nothing"},
    {Text::FileNotRegular, "FileNotRegular", "to nie jest zwykły plik", "it is not a regular file"},
    {Text::FileLarger, "FileLarger", "plik jest większy niż {}", "the file is larger than {}"},
    {Text::FileReadOnly, "FileReadOnly", "plik tylko do odczytu", "read-only file"},
    {Text::FileOtherOwner, "FileOtherOwner", "plik należy do innego użytkownika", "the file belongs to another user"},
    {Text::FileCannotRead, "FileCannotRead", "nie można go odczytać: {}", "cannot read it: {}"},
    {Text::StepEmptyName, "StepEmptyName", "nie można użyć pustej nazwy pliku", "cannot use an empty file name"},
    {Text::StepFollowLink, "StepFollowLink", "nie można podążyć za dowiązaniem", "cannot follow the link"},
    {Text::StepLookAt, "StepLookAt", "nie można sprawdzić pliku", "cannot look at it"},
    {Text::StepCreateBeside, "StepCreateBeside", "nie można utworzyć pliku obok niego", "cannot create a file beside it"},
    {Text::StepWrite, "StepWrite", "nie można zapisać", "cannot write"},
    {Text::StepWriteToDisk, "StepWriteToDisk", "nie można zapisać na dysk", "cannot write to the disk"},
    {Text::StepReplace, "StepReplace", "nie można zastąpić pliku", "cannot replace it"},
    {Text::TypedLengthFew, "TypedLengthFew", "(… {} znaki)", "(… {} characters)"},
    {Text::TypedLengthMany, "TypedLengthMany", "(… {} znaków)", "(… {} characters)"},
    {Text::SettingsNotRead, "SettingsNotRead", "nity: ustawienia nie są czytane z pliku {}: {}",
     "nity: the settings are not read from the file {}: {}"},
    {Text::SettingsNotWritten, "SettingsNotWritten", "nity: ustawienia nie są zapisywane w pliku {}: {}",
     "nity: the settings are not written to the file {}: {}"},
    {Text::FieldTooLong, "FieldTooLong", "tekst pola {} jest dłuższy niż {} znaków, które mieści pole",
     "the text of the field {} is longer than the {} characters the field holds"},
    {Text::None, "None", "", ""},
}};

// Every key has its row, at its own place.
constexpr bool inKeyOrder()
{
    // Walks the indices and compares each with the number of the key stored there. With the rows
    // of RivetMaterial (2) and TensileForce (3) swapped, i = 2 finds key 3 and the result is
    // false. A forgotten row is caught as well: the later rows move up by one, and the array's
    // unfilled last element is zero-initialised, so its key is 0, that of PlateMaterial, and
    // cannot match the last index. Too many rows do not get this far, since the array refuses the
    // extra initialisers.
    for (int i = 0; i < kTextCount; ++i)
        if (static_cast<int>(kTexts[static_cast<std::size_t>(i)].key) != i) return false;
    // Reached only when key and index agree over the whole array, which also rules out duplicate
    // keys: two rows with the same key cannot both match their own index.
    return true;
}
// This is what allows entry() to index without searching or comparing keys at run time. It vouches
// for the key column only; the name, the two translations and their placeholders are not looked
// at, so a row edited by copying another needs those read through by eye.
static_assert(inKeyOrder(), "kTexts must list the keys in the order of Text");

// Shared by all threads of the process, hence atomic. The initial value is a constant, so it is in
// place before any dynamic initialisation runs, and a static object elsewhere that asks for a text
// while it is being constructed already gets Polish.
std::atomic<Language> current{Language::Polish};

// The key's number is the row's index. There is no bounds check, so the key must be one of the
// enumerators; a Text made by casting an arbitrary integer has to be checked against 0 and
// kTextCount first. The reference is to constant static data and stays valid for the whole run.
const Entry& entry(Text key) { return kTexts[static_cast<std::size_t>(key)]; }

}  // namespace

// Relaxed order is enough because the value stands alone: no other data is published along with
// it, and the table it selects from is constant. A reader sees either the old or the new language,
// never a mixture of the two.
Language language() { return current.load(std::memory_order_relaxed); }

// Affects lookups made from now on. Views and strings already handed out keep their language, so
// anything that has stored or displayed a text must fetch it again after the change. The parameter
// hides the function language() in this scope.
void setLanguage(Language language) { current.store(language, std::memory_order_relaxed); }

// The counterpart of languageFromCode(): "pl" and "en" each survive the trip there and back.
// Everything but English comes out as "pl", the same fallback as in text(), so a third language
// would need its own branch here, in languageFromCode() and in text(), plus a column in the table.
// Without them it would pass for Polish with no complaint from the compiler.
std::string_view languageCode(Language language) { return language == Language::English ? "en" : "pl"; }

// Leaves the language in use alone; the caller decides whether to pass the result to
// setLanguage(). An empty optional means that the code was not recognised, which keeps an unknown
// code distinct from an explicit choice of Polish.
std::optional<Language> languageFromCode(std::string_view code)
{
    // The comparison is exact, over case and length alike: "PL", "pl_PL" and "pl " all miss. A
    // caller that holds a system locale name has to cut it down to the two small letters itself.
    if (code == "pl") return Language::Polish;
    if (code == "en") return Language::English;
    // No default is chosen here, so the caller must test the optional before using its value and
    // settle for itself what an unknown code leads to.
    return std::nullopt;
}

// Ignores the language in use, so it suits output that must stay in one language from start to end
// even if setLanguage() is called on another thread meanwhile. The view points at a string
// literal: it needs no copy to stay valid, and a later change of language does not alter it.
std::string_view text(Text key, Language language)
{
    // Here `language` is the parameter, which hides the function of the same name. A test for
    // English alone is enough while there are two languages, Polish being the other branch.
    return language == Language::English ? entry(key).english : entry(key).polish;
}

// Reads the language once per call. Two calls in a row may therefore answer in different languages
// if setLanguage() runs between them; to keep a group of texts together, read language() once and
// pass it to the other overload.
std::string_view text(Text key) { return text(key, language()); }

// Goes through the pattern from left to right, copying the stretch before each placeholder and
// then the part that belongs there. For OnlyTogether in English, "the fields {} and {} go only
// together", with the parts "a" and "b": the first "{}" is at 11, so "the fields a" is written and
// the scan resumes at 13; the second is at 18, which adds " and b" and resumes at 20; the rest, "
// go only together", follows. The parts are views that need to live only until the call returns,
// as the result owns its characters.
std::string filled(Text key, std::initializer_list<std::string_view> parts)
{
    // Fetched once, before the loop, so the whole pattern is in one language even if the setting
    // changes while the parts are being filled in. The parts themselves come as they are: a part
    // that is also a translated text has been looked up by the caller, in the language in use at
    // that moment.
    const std::string_view pattern = text(key);
    std::string result;
    // Where the part of the pattern not yet copied begins. It only moves forward and always stands
    // at 0 or just behind a placeholder.
    std::size_t from = 0;
    // The number of parts is not compared with the number of placeholders. With too few parts the
    // loop ends early, and the remaining "{}" stay in the result as they are written in the table.
    for (const std::string_view part : parts) {
        // The search is in the pattern, never in the result, so a "{}" inside a part, such as one
        // a user typed, is copied literally and does not swallow the next part. Searching bytes is
        // sound for the Polish letters too: in UTF-8 no byte of a multi-byte character equals a
        // brace.
        const std::size_t at = pattern.find("{}", from);
        // More parts than placeholders: the surplus is dropped. For NotText in English, "the field
        // {} is not a text", with the parts "a" and "b", the second search starts at 12 and finds
        // nothing, and the result is "the field a is not a text".
        if (at == std::string_view::npos) break;
        // The length is at - from, not at: substr() takes a count, and from is no longer 0 after
        // the first placeholder. Two placeholders side by side would give a count of 0 and append
        // nothing between their parts.
        result.append(pattern.substr(from, at - from)).append(part);
        // Steps over the two characters of "{}", so that they are neither copied nor found again.
        from = at + 2;
    }
    // Needed even when every placeholder was filled, since it carries the text behind the last
    // one, or the whole pattern if there were no parts. When a pattern ends in "{}", as
    // NoteRivetStress does, from equals the pattern's length; substr() accepts that and gives an
    // empty view, and it would throw only for a position beyond the end.
    return result.append(pattern.substr(from));
}

// Goes by the key alone, so the name is the same whichever language is in use. Like the texts, it
// is a view of a literal that the caller may keep, and the key must be a real enumerator, as
// entry() does not check it.
std::string_view textName(Text key) { return entry(key).name; }

}  // namespace core
