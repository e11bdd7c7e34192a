// SPDX-License-Identifier: MIT
#pragma once
// The texts the core writes (captions, the joint kinds, the row-count warning,
// the About text, the note and the copy text), by key, in Polish and in
// English. The window's own texts are in its Qt Linguist catalogue
// (resources/translations); the web page gets these through its binding.
//
// Polish is the language of the program, whatever the system's: English only
// when the user chooses it. The error texts of the number forms and of the
// floating-point faults (core/errors.h) are English in both.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace core {

enum class Language { Polish, English };

// The language the core writes in; Polish until set.
Language language();
void setLanguage(Language language);

// "pl" and "en", as the command lines, the settings and the web page's link name them.
std::string_view languageCode(Language language);
std::optional<Language> languageFromCode(std::string_view code);

enum class Text {
    // The window's captions that the core writes too.
    PlateMaterial,      // "Materiał blach"
    PlateThickness,     // "Grubość blach [mm]"
    RivetMaterial,      // "Materiał nitów"
    TensileForce,       // "Siła rozciągająca [kN]"
    RivetsPerRow,       // "Ilość nitów w rzędzie"
    JointKindCaption,   // "Rodzaj połączenia"
    InputsHeading,      // "Dane"
    ResultsHeading,     // "Wyniki obliczeń"
    PlateStress,        // "kr [MPa]"
    RivetStress,        // "kn[MPa]"
    RivetCount,         // "Liczba nitów"
    RivetDiameter,      // "Srednica nita [mm]"
    Pitch,              // "Podziałka t"
    PlateEdgeDistance,  // "Odległośc skrajnych nitów od krawędzi blach e"
    CoverEdgeDistance,  // "Odległośc skrajnych nitów od krawędzi nakładki e1"
    RowSpacing,         // "Odległość rzędów nitów a"
    PlateWidth,         // "Szerokość blach [mm]"
    MinimalWidth,       // "Minimalna szerokość elementów łączonych"
    OtherGrade,         // "Inny", entry 0 of both material lists
    LapJoint,           // "Zakładkowe"
    CoverPlateJoint,    // "Nakładkowe"
    NotChosen,          // "(nie wybrano)"
    RowCountWarning,
    About,              // two lines parted by a lone carriage return
    // The note.
    NoteTitle,          // "Obliczenia połączenia nitowego"
    NoteProgram,        // "Program"
    NoteDate,           // "Data"
    NoteThickness,      // "Grubość blach", before ": g = ..."
    NoteForce,          // "Siła rozciągająca", before ": F = ..."
    NoteTyped,          // " (wpisano „{}”)", {} the text as typed
    NoteRounded,        // "zaokr", the rounding in "i = zaokr(n) + 1"
    NoteWarning,        // "Uwaga"
    LapDrawing,         // "Rysunek: połączenie zakładkowe"
    CoverPlateDrawing,  // "Rysunek: połączenie nakładkowe"
    NoCoverPlate,       // " (połączenie zakładkowe, bez nakładki)", after "e1 = 0 mm"
    // The note, continued ({} the parts, in order).
    NoteTypedBelow,
    NoteTypedQuote,
    NoteTypedUnder,
    NoteDecimalComma,
    NoteDecimalPoint,
    NoteDecimalOther,
    NotePlateStress,
    NoteRivetStress,
    NoteThicknessMeaning,
    NoteForceMeaning,
    NotePerRowMeaning,
    UnitPieces,
    NoteGiven,
    NoteFromTable,
    NoteMethod,
    NoteBothFromTables,
    NotePi,
    NoteCountSymbol,
    NoteRowSymbol,
    NoteDiameter,
    NoteCalculatedCount,
    NoteBothSides,
    NoteCount,
    NotePitch,
    NoteCoverEdge,
    NoteRowSpacing,
    NotePlateEdge,
    NotePlateWidth,
    NoteMinimalWidth,
    NoteScale,
    NoteNotToScale,
    NoteDrawingRows,
    NoteEachSide,
    NoteProject,
    NoteElement,
    NoteAuthor,
    NoteChecker,
    NoteRemarks,
    NoteFile,
    NotePage,
    ColumnSymbol,
    ColumnQuantity,
    ColumnValue,
    ColumnUnit,
    // The note's page furniture.
    NoteNotApplicable,  // "nie dotyczy", for e1 where there is no cover plate
    NoteSignature,      // "data i podpis", under a signature place
    // The note's check section.
    NoteCheckHeading,   // "Sprawdzenie"
    NoteAdoptedHeading, // "Wartości przyjęte"
    NoteAdopted,        // "przyjęto ", before "b_p = 137 mm ≥ b_min ..."
    NoteConditions,     // "Warunki nośności i rozmieszczenia"
    NoteSummaryHeading, // "Zestawienie"
    NoteAssumptions,    // "Założenia"
    ColumnCheck,
    ColumnCheckValue,
    ColumnLimit,
    ColumnUtilisation,
    ColumnVerdict,
    NoteGoverning,      // " (decyduje)", after the governing check's name
    NoteCheckError,     // "Sprawdzenia nie wykonano: wpisana wartość {} nie jest poprawna ({})."
    NoteDrawingRowsOf,  // ", wymiary w mm; pokazano dwa rzędy nitów, w połączeniu r = {}"
    // Why a data file is not read ({} the parts, in order).
    NotOpened,          // "Nie można otworzyć danych z pliku „{}”:\n{}"
    Quoted,             // "„{}”"
    PlateTable,         // "blach", the table a grade is looked for in
    RivetTable,         // "nitów"
    Or,                 // " albo "
    MissingField,       // "brak pola {}"
    NotText,            // "pole {} nie jest tekstem"
    NotObject,          // "pole {} nie jest obiektem"
    OnlyTogether,       // "pola {} i {} stoją tylko razem"
    NotPosition,        // "pole {} nie jest liczbą całkowitą od 0 do {}"
    UnknownGrade,       // "gatunku {} nie ma w tabeli {}"
    WrongGrade,         // "na pozycji {} listy {} stoi {}, nie {}"
    WrongListText,      // "tekst listy {} {} nie jest nazwą wybranej pozycji {}"
    NotJson,            // "plik nie jest poprawnym dokumentem JSON (błąd przy bajcie {})"
    NumberOutOfRange,   // "plik zawiera liczbę spoza zakresu"
    RepeatedField,      // "pole {} występuje dwa razy"
    TooLarge,           // "plik jest większy niż 1 MiB"
    NotUtf8,            // "plik nie jest tekstem w UTF-8 (bajt {})"
    NoObject,           // "plik nie zawiera obiektu JSON"
    NotDataFile,        // "to nie jest plik danych połączenia nitowego (brak pola „format” o wartości „nity”)"
    VersionNotWhole,    // "pole „version” nie jest liczbą całkowitą"
    OtherVersion,       // "plik jest w wersji {}, a program czyta tylko wersję {}"
    UnknownKindValue,   // "pole „kind” ma wartość {} zamiast {}"
    StressGiven,        // a stress typed directly, which only the calculator takes
    // The checks of the joint as built ({} the parts, in order).
    CheckHeading,
    AssumptionsHeading,
    AdoptedHoleName,
    AdoptedPerSideName,
    AdoptedRowsName,
    AdoptedCoversName,
    AdoptedCoverThicknessName,
    AdoptedWidthName,
    AdoptedBearingName,
    RuleCalculated,
    RuleTyped,
    CoversOneOrTwo,
    CheckShearName,
    CheckBearingName,
    CheckPlateNetName,
    CheckPlateGrossName,
    CheckCoverNetName,
    CheckSideEdgeName,
    VerdictMet,
    VerdictNotMet,
    RangeOr,
    SummaryHolds,
    SummaryFails,
    SummaryNotMade,
    LengthLapName,
    LengthCoverName,
    RemarkNotPositive,
    RemarkBearingGoverns,
    RemarkOddCount,
    RemarkOddCountTaken,
    RemarkRowDoesNotFit,
    RemarkNoNetWidth,
    RemarkNotApplied,
    AssumeLoad,
    AssumeLap,
    AssumeOneCover,
    AssumeTwoCovers,
    AssumeHole,
    AssumeOneCoverThickness,
    AssumeTwoCoversThickness,
    AssumeCoverSteel,
    AssumeBearing,
    AssumePi,
    // Data files that travel between separators.
    UnusableSeparator,  // "pole „decimal_separator” ma wartość {}, która nie może być separatorem dziesiętnym"
    // Why a file is not read or not written (the reasons of core/file_reading.h and core/safe_file.h).
    FileMissing,        // "plik nie istnieje"
    FileFolder,         // "to jest folder, nie plik"
    FileDevice,         // "to jest urządzenie, nie zwykły plik"
    FileFifo,           // "to jest potok nazwany (FIFO), nie zwykły plik"
    FileSocket,         // "to jest gniazdo, nie zwykły plik"
    FileBrokenLink,     // "to jest dowiązanie symboliczne do nieistniejącego pliku"
    FileNotRegular,     // "to nie jest zwykły plik"
    FileLarger,         // "plik jest większy niż {}", {} e.g. "64 KiB"
    FileReadOnly,       // "plik tylko do odczytu"
    FileOtherOwner,     // "plik należy do innego użytkownika"
    FileCannotRead,     // "nie można go odczytać: {}", {} the system's reason
    StepEmptyName,      // "nie można użyć pustej nazwy pliku", the step the system refused
    StepFollowLink,     // "nie można podążyć za dowiązaniem"
    StepLookAt,         // "nie można sprawdzić pliku"
    StepCreateBeside,   // "nie można utworzyć pliku obok niego"
    StepWrite,          // "nie można zapisać"
    StepWriteToDisk,    // "nie można zapisać na dysk"
    StepReplace,        // "nie można zastąpić pliku"
    // A long typed text as it is shown: its start, then its length ({} the number).
    TypedLengthFew,     // "(… {} znaki)", for 2, 3, 4, 22, 23, 24, ... but 12, 13, 14
    TypedLengthMany,    // "(… {} znaków)"
    SettingsNotRead,    // "nity: ustawienia nie są czytane z pliku {}: {}"
    SettingsNotWritten, // "nity: ustawienia nie są zapisywane w pliku {}: {}"
    FieldTooLong,       // "tekst pola {} jest dłuższy niż {} znaków, które mieści pole"
    None,               // "", a remark that is not made
};
inline constexpr int kTextCount = static_cast<int>(Text::None) + 1;

// The text in the language in use, or in `language`.
std::string_view text(Text key);
std::string_view text(Text key, Language language);

// The text with each "{}" replaced by the next of `parts`:
//   filled(Text::NotText, {"„force”"}) -> "pole „force” nie jest tekstem"
std::string filled(Text key, std::initializer_list<std::string_view> parts);

// The key's name in the web page's catalogue: Text::PlateMaterial -> "PlateMaterial".
std::string_view textName(Text key);

}  // namespace core
