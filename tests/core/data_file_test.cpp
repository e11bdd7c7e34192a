// SPDX-License-Identifier: MIT
// The data file: what is written, what is read back, and why a file is refused.
#include "core/data_file.h"
#include "core/box_text.h"

#include "recording_sink.h"
#include "separator_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

// Stresses, note fields, adopted values and the separator stay unset, so the writer leaves their
// keys out. The text and position of each list must agree, because the reader refuses a text that
// is not the name of the chosen entry.
core::CaseData caseA()
{
    core::CaseData data;
    data.plate = {"St3S", 2};
    data.rivet = {"St3N", 2};
    data.thickness = "8";
    data.force = "100";
    data.perRow = "2";
    return data;
}

// The expected file byte for byte, 266 bytes with the final newline. Other tests build their
// documents by replacing parts of it, and the byte positions in kBadFiles are counted in it, so a
// change here moves them as well.
const char* const kCaseAFile = R"({
  "format": "nity",
  "version": 1,
  "plate": {
    "text": "St3S",
    "position": 2,
    "grade": "St3S"
  },
  "rivet": {
    "text": "St3N",
    "position": 2,
    "grade": "St3N"
  },
  "thickness": "8",
  "force": "100",
  "per_row": "2",
  "kind": "lap"
}
)";

// Case A with the note's fields, the remarks left empty.
core::CaseData caseAWithProject()
{
    core::CaseData data = caseA();
    data.project = {"Hala magazynowa H2", "Węzeł W1, pas dolny", "inż. Jan Kowalski", "inż. Anna Nowak", ""};
    return data;
}

// Gives the reason for a refusal, or an empty string when the file was read. An empty result
// therefore means acceptance, which the null separator test relies on.
std::string reasonFor(std::string_view bytes)
{
    const core::CaseReading reading = core::readCaseData(bytes);
    return std::holds_alternative<std::string>(reading) ? std::get<std::string>(reading) : "";
}

TEST(DataFile, CaseAIsWrittenAsDocumented)
{
    EXPECT_EQ(core::writeCaseData(caseA()), kCaseAFile);
    // The one-line layout has no spaces between tokens and no newline at the end.
    EXPECT_EQ(core::writeCaseData(caseA(), core::DataLayout::OneLine),
              R"({"format":"nity","version":1,"plate":{"text":"St3S","position":2,"grade":"St3S"},)"
              R"("rivet":{"text":"St3N","position":2,"grade":"St3N"},"thickness":"8","force":"100",)"
              R"("per_row":"2","kind":"lap"})");
}

// Only the fields that hold text are written, after the case.
TEST(DataFile, ProjectFieldsWrittenAfterTheCase)
{
    // Cutting three bytes removes the closing "\n}\n", so the text stops right after the kind and
    // can go on with a comma. The empty remarks must not appear as a key.
    EXPECT_EQ(core::writeCaseData(caseAWithProject()),
              std::string(kCaseAFile, std::strlen(kCaseAFile) - 3) +
                  ",\n  \"project\": {\n    \"project\": \"Hala magazynowa H2\",\n"
                  "    \"element\": \"Węzeł W1, pas dolny\",\n    \"author\": \"inż. Jan Kowalski\",\n"
                  "    \"checker\": \"inż. Anna Nowak\"\n  }\n}\n");
    core::CaseData remarksOnly = caseA();
    remarksOnly.project.note = "wstępne";
    // A typed stress goes between the kind and the note's fields. The rivet stress is not set, so
    // no key stands for it.
    remarksOnly.plateStress = "235";
    EXPECT_EQ(core::writeCaseData(remarksOnly, core::DataLayout::OneLine),
              R"({"format":"nity","version":1,"plate":{"text":"St3S","position":2,"grade":"St3S"},)"
              R"("rivet":{"text":"St3N","position":2,"grade":"St3N"},"thickness":"8","force":"100",)"
              R"("per_row":"2","kind":"lap","kr":"235","project":{"note":"wstępne"}})");
}

// The values adopted for the checks stand by their keys, in the checks' order, before the note's fields.
TEST(DataFile, AdoptedValuesWrittenAfterTheCase)
{
    core::CaseData data = caseAWithProject();
    // The values are set in the order width, covers, hole but expected as hole, covers, b, so the
    // order in the file cannot come from the order of assignment.
    data.adopted[core::AdoptedKey::Width] = "150";
    data.adopted[core::AdoptedKey::Covers] = "2";
    data.adopted[core::AdoptedKey::Hole] = "16,5";
    const std::string written = core::writeCaseData(data, core::DataLayout::OneLine);
    EXPECT_NE(written.find(R"("kind":"lap","adopted":{"hole":"16,5","covers":"2","b":"150"},"project":{)"),
              std::string::npos)
        << written;
    // With nothing adopted the whole object is left out, not written empty.
    EXPECT_EQ(core::writeCaseData(caseA()).find("adopted"), std::string::npos);
}

// Whatever the window or the calculator can hold comes back as it was written.
TEST(DataFile, RoundTrip)
{
    std::vector<core::CaseData> cases;
    cases.push_back(caseA());
    // Position -1 goes with texts that match no list entry, or with none at all. Such a list is
    // written without position and grade, and must come back as -1.
    core::CaseData typed;  // lists typed into, texts no calculation would take
    typed.plate = {"St3", -1};
    typed.rivet = {"", -1};
    typed.thickness = "  8,5 ";
    // The length is given because the text holds a NUL, where a plain literal would end. The
    // literal is split after "\0" because a digit straight after it would be read as part of the
    // octal escape.
    typed.force = std::string("1\0" "2\t\"\\\u00a0żółć", 14);
    typed.perRow = "$A";
    typed.jointKind = core::CoverPlate;
    cases.push_back(typed);
    // Positions 0 and 17 are the two ends of the grade lists.
    core::CaseData other = caseA();  // "Inny" and the last grade, stresses given directly
    other.plate = {"Inny", 0};
    other.rivet = {"15HGM", 17};
    other.plateStress = "235";
    other.rivetStress = "137,5";
    cases.push_back(other);
    cases.push_back(caseAWithProject());
    core::CaseData fields = typed;  // every field of the note, texts a header would escape
    // The strings are in the order project, element, author, checker, note. The third also holds a
    // NUL and needs its length of 12.
    fields.project = {"Hala <A> & \"B\"", "W1\tpas", std::string("Jan\0Kowalski", 12), "\u00a0Anna\\Nowak",
                      "</style>" + std::string(300, 'x')};
    cases.push_back(fields);
    // The loop builds each text from the field's own file key, so two values swapped on the way
    // out or back would be noticed.
    core::CaseData adopted = fields;  // every value adopted for the checks, texts as typed
    for (const core::AdoptedField& field : core::kAdoptedFields)
        adopted.adopted[field.key] = std::string(field.fileKey) + " ,5\u00a0";
    // An adopted value that is empty has to compare equal after the trip too.
    adopted.adopted[core::AdoptedKey::Width] = "";
    cases.push_back(adopted);
    core::CaseData someAdopted = caseA();  // two cover plates and a width to build
    someAdopted.jointKind = core::CoverPlate;
    someAdopted.adopted[core::AdoptedKey::Covers] = "2";
    someAdopted.adopted[core::AdoptedKey::Width] = "150";
    cases.push_back(someAdopted);
    for (const core::CaseData& data : cases)
        for (auto layout : {core::DataLayout::File, core::DataLayout::OneLine}) {
            // None of these cases has a separator, so the reader has nothing to convert and each
            // text must return exactly as typed.
            const core::CaseReading back = core::readCaseData(core::writeCaseData(data, layout));
            // The message after << is evaluated only when the check fails, that is, when the
            // variant does hold the reason. The same pattern is used in the other tests of this
            // file.
            ASSERT_TRUE(std::holds_alternative<core::CaseData>(back)) << std::get<std::string>(back);
            EXPECT_TRUE(std::get<core::CaseData>(back) == data) << core::writeCaseData(data);
        }
}

TEST(DataFile, LaterFieldsAreIgnored)
{
    // The keys also stand in another order than the writer's, with the kind before the plate. An
    // unknown key is ignored both at the top level and inside the plate object.
    const core::CaseReading reading = core::readCaseData(
        R"({"note":{"project":"Most"},"format":"nity","version":1,"kind":"lap","plate":{"text":"St3S",)"
        R"("position":2,"grade":"St3S","colour":"red"},"rivet":{"text":"x"},"thickness":"8","force":"100",)"
        R"("per_row":"2","kr":null})");
    ASSERT_TRUE(std::holds_alternative<core::CaseData>(reading)) << std::get<std::string>(reading);
    const auto& data = std::get<core::CaseData>(reading);
    EXPECT_EQ(data.plate.position, 2);
    // A list with only a text is accepted, and its position becomes -1.
    EXPECT_EQ(data.rivet, (core::ListState{"x", -1}));
    // A null stress counts as not given, not as a field of the wrong type.
    EXPECT_FALSE(data.plateStress);
}

// `name` is used in the test's name, so it may hold only letters, digits and underscores. `reason`
// is compared in full, wording and byte position included.
struct BadFile {
    const char* name;
    std::string bytes;
    std::string reason;
};

// Case A's document with `from` replaced by `to`.
std::string caseAWith(std::string_view from, std::string_view to)
{
    std::string text = kCaseAFile;
    // Only the first match is replaced. "position": 2 alone therefore changes the plate; to reach
    // the rivet, the pattern has to include the grade line after it.
    const auto at = text.find(from);
    // A pattern that no longer matches must not leave the document unchanged, since the test would
    // then check the wrong thing. kBadFiles calls this while the program starts, so a throw there
    // ends it before a test runs.
    if (at == std::string::npos) throw std::logic_error("not in case A: " + std::string(from));
    return text.replace(at, from.size(), to);
}

// The note's fields are optional, one by one and as a whole; what this
// version does not know inside them is ignored like any later field.
TEST(DataFile, ProjectFieldsRead)
{
    const struct {
        // A null pointer leaves the key out altogether, which differs from the text "null" written
        // as its value.
        const char* project;  // the "project" field as it stands in the file, none when absent
        core::ReportProject fields;
    } kCases[] = {
        {nullptr, {}},
        {"null", {}},
        {"{}", {}},
        {R"({"author":"Jan","checker":null,"stamp":1,"note":""})", {"", "", "Jan", "", ""}},
        {R"({"note":"Uwagi","element":"W1","project":"Hala","checker":"Anna","author":"Jan"})",
         {"Hala", "W1", "Jan", "Anna", "Uwagi"}},
    };
    for (const auto& c : kCases) {
        // The new field goes in after the kind because that is the last one in the file, so no
        // comma is needed behind it.
        const std::string bytes = c.project == nullptr
                                      ? std::string(kCaseAFile)
                                      : caseAWith("\"kind\": \"lap\"", std::string("\"kind\": \"lap\", \"project\": ") + c.project);
        const core::CaseReading reading = core::readCaseData(bytes);
        ASSERT_TRUE(std::holds_alternative<core::CaseData>(reading)) << std::get<std::string>(reading);
        // The whole case is compared, so reading the note's fields must not disturb the others.
        core::CaseData expected = caseA();
        expected.project = c.fields;
        EXPECT_TRUE(std::get<core::CaseData>(reading) == expected) << bytes;
    }
}

// A file without them, or with them null, opens with none typed; unknown keys inside are left aside.
TEST(DataFile, AdoptedValuesRead)
{
    const struct {
        const char* adopted;
        // The values expected after reading; keys not listed here must stay unset. The last two
        // rows together give a text to twelve different keys, in an order unlike the writer's.
        std::vector<std::pair<core::AdoptedKey, const char*>> typed;
    } kCases[] = {
        {nullptr, {}},
        {"null", {}},
        {R"({"b":"137","ko":null,"stamp":1})", {{core::AdoptedKey::Width, "137"}}},
        {R"({"e1":"30","d":"18","per_side":"8","rows":"4","cover_thickness":"5","hole":"19","t":"80","a":"40",)"
         R"("e":"30","covers":"2","ko":"200"})",
         {{core::AdoptedKey::CoverEdgeDistance, "30"}, {core::AdoptedKey::Diameter, "18"},
          {core::AdoptedKey::PerSide, "8"}, {core::AdoptedKey::Rows, "4"}, {core::AdoptedKey::CoverThickness, "5"},
          {core::AdoptedKey::Hole, "19"}, {core::AdoptedKey::Pitch, "80"}, {core::AdoptedKey::RowSpacing, "40"},
          {core::AdoptedKey::EdgeDistance, "30"}, {core::AdoptedKey::Covers, "2"}, {core::AdoptedKey::Bearing, "200"}}},
    };
    for (const auto& c : kCases) {
        const std::string bytes =
            c.adopted == nullptr
                ? std::string(kCaseAFile)
                : caseAWith("\"kind\": \"lap\"", std::string("\"kind\": \"lap\", \"adopted\": ") + c.adopted);
        const core::CaseReading reading = core::readCaseData(bytes);
        ASSERT_TRUE(std::holds_alternative<core::CaseData>(reading)) << std::get<std::string>(reading);
        core::CaseData expected = caseA();
        for (const auto& [key, text] : c.typed) expected.adopted[key] = text;
        EXPECT_TRUE(std::get<core::CaseData>(reading) == expected) << bytes;
    }
}

// Most entries spoil one thing in an otherwise valid file, so the reason can be traced to it. Byte
// positions count from 1: the 60 bytes of "cut_short" fail at 61, just past their end, and a
// second document after the 266 bytes of case A fails at 267. In "not_json" the "f" could still
// begin "false", so the error is at byte 2. A number too large for a double is refused even in a
// field that would otherwise be ignored.
const BadFile kBadFiles[] = {
    {"empty", "", "plik nie jest poprawnym dokumentem JSON (błąd przy bajcie 1)"},
    {"not_json", "format=nity\n", "plik nie jest poprawnym dokumentem JSON (błąd przy bajcie 2)"},
    {"cut_short", std::string(kCaseAFile).substr(0, 60), "plik nie jest poprawnym dokumentem JSON (błąd przy bajcie 61)"},
    {"two_documents", std::string(kCaseAFile) + "{}", "plik nie jest poprawnym dokumentem JSON (błąd przy bajcie 267)"},
    {"latin2_text", caseAWith("\"100\"", "\"100 \xB3\""), "plik nie jest tekstem w UTF-8 (bajt 229)"},
    {"overlong_utf8", caseAWith("\"8\"", "\"\xC0\xB8\""), "plik nie jest tekstem w UTF-8 (bajt 209)"},
    {"surrogate_utf8", caseAWith("\"8\"", "\"\xED\xA0\x80\""), "plik nie jest tekstem w UTF-8 (bajt 209)"},
    {"over_1_MiB", caseAWith("\"100\"", "\"" + std::string(1 << 20, '1') + "\""), "plik jest większy niż 1 MiB"},
    {"array", "[1, 2]", "plik nie zawiera obiektu JSON"},
    {"number_beyond_a_double", caseAWith("\"version\": 1", "\"version\": 1E400"), "plik zawiera liczbę spoza zakresu"},
    {"later_field_beyond_a_double", caseAWith("\"kind\": \"lap\"", "\"kind\": \"lap\", \"x\": [-1e999]"),
     "plik zawiera liczbę spoza zakresu"},
    {"other_format", caseAWith("\"nity\"", "\"nitx\""),
     "to nie jest plik danych połączenia nitowego (brak pola „format” o wartości „nity”)"},
    {"no_format", caseAWith("\"format\": \"nity\",", ""),
     "to nie jest plik danych połączenia nitowego (brak pola „format” o wartości „nity”)"},
    {"later_version", caseAWith("\"version\": 1", "\"version\": 2"),
     "plik jest w wersji 2, a program czyta tylko wersję 1"},
    {"version_as_text", caseAWith("\"version\": 1", "\"version\": \"1\""), "pole „version” nie jest liczbą całkowitą"},
    {"version_with_fraction", caseAWith("\"version\": 1", "\"version\": 1.0"), "pole „version” nie jest liczbą całkowitą"},
    {"no_version", caseAWith("\"version\": 1,", ""), "brak pola „version”"},
    {"no_force", caseAWith("\"force\": \"100\",", ""), "brak pola „force”"},
    {"force_as_number", caseAWith("\"100\"", "100"), "pole „force” nie jest tekstem"},
    {"per_row_null", caseAWith("\"2\",", "null,"), "pole „per_row” nie jest tekstem"},
    {"twice_named", caseAWith("\"force\": \"100\",", "\"force\": \"100\", \"force\": \"200\","),
     "pole „force” występuje dwa razy"},
    {"plate_as_text", caseAWith("\"plate\": {", "\"plate\": \"St3S\", \"x\": {"), "pole „plate” nie jest obiektem"},
    {"no_list_text", caseAWith("\"text\": \"St3N\",", ""), "brak pola „rivet.text”"},
    {"position_without_grade", caseAWith(",\n    \"grade\": \"St3S\"", ""),
     "pola „plate.position” i „plate.grade” stoją tylko razem"},
    {"position_beyond_list", caseAWith("\"position\": 2,\n    \"grade\": \"St3N\"", "\"position\": 18,\n    \"grade\": \"St3N\""),
     "pole „rivet.position” nie jest liczbą całkowitą od 0 do 17"},
    {"position_none", caseAWith("\"position\": 2", "\"position\": -1"),
     "pole „plate.position” nie jest liczbą całkowitą od 0 do 17"},
    {"unknown_grade", caseAWith("\"grade\": \"St3S\"", "\"grade\": \"S235\""), "gatunku „S235” nie ma w tabeli blach"},
    {"rivet_grade_in_plate_list", caseAWith("\"grade\": \"St3S\"", "\"grade\": \"St3N\""),
     "gatunku „St3N” nie ma w tabeli blach"},
    {"grade_at_other_position", caseAWith("\"position\": 2,\n    \"grade\": \"St3N\"", "\"position\": 3,\n    \"grade\": \"St3N\""),
     "na pozycji 3 listy nitów stoi „St4N”, nie „St3N”"},
    {"text_not_the_entry", caseAWith("\"text\": \"St3S\"", "\"text\": \"St3\""),
     "tekst listy blach „St3” nie jest nazwą wybranej pozycji „St3S”"},
    {"unknown_kind", caseAWith("\"lap\"", "\"butt\""), "pole „kind” ma wartość „butt” zamiast „lap” albo „cover”"},
    {"long_text_quoted_short", caseAWith("\"lap\"", "\"" + std::string(100, 'x') + "\""),
     "pole „kind” ma wartość „" + std::string(40, 'x') + "…” zamiast „lap” albo „cover”"},
    {"stress_as_number", caseAWith("\"kind\": \"lap\"", "\"kind\": \"lap\", \"kr\": 235"), "pole „kr” nie jest tekstem"},
    {"project_as_text", caseAWith("\"kind\": \"lap\"", "\"kind\": \"lap\", \"project\": \"Hala\""),
     "pole „project” nie jest obiektem"},
    {"project_as_array", caseAWith("\"kind\": \"lap\"", "\"kind\": \"lap\", \"project\": [\"Hala\"]"),
     "pole „project” nie jest obiektem"},
    {"project_field_as_number", caseAWith("\"kind\": \"lap\"", "\"kind\": \"lap\", \"project\": {\"project\": 12}"),
     "pole „project.project” nie jest tekstem"},
    {"author_as_object", caseAWith("\"kind\": \"lap\"", "\"kind\": \"lap\", \"project\": {\"author\": {\"name\": \"Jan\"}}"),
     "pole „project.author” nie jest tekstem"},
    {"remarks_as_list", caseAWith("\"kind\": \"lap\"", "\"kind\": \"lap\", \"project\": {\"project\": \"H\", \"note\": [\"a\"]}"),
     "pole „project.note” nie jest tekstem"},
    {"checker_twice", caseAWith("\"kind\": \"lap\"", "\"kind\": \"lap\", \"project\": {\"checker\": \"A\", \"checker\": \"B\"}"),
     "pole „checker” występuje dwa razy"},
    {"adopted_as_text", caseAWith("\"kind\": \"lap\"", "\"kind\": \"lap\", \"adopted\": \"137\""),
     "pole „adopted” nie jest obiektem"},
    {"adopted_width_as_number", caseAWith("\"kind\": \"lap\"", "\"kind\": \"lap\", \"adopted\": {\"b\": 137}"),
     "pole „adopted.b” nie jest tekstem"},
    {"adopted_covers_twice",
     caseAWith("\"kind\": \"lap\"", "\"kind\": \"lap\", \"adopted\": {\"covers\": \"1\", \"covers\": \"2\"}"),
     "pole „covers” występuje dwa razy"},
    {"project_twice", caseAWith("\"kind\": \"lap\"", "\"project\": {}, \"kind\": \"lap\", \"project\": {\"author\": \"B\"}"),
     "pole „project” występuje dwa razy"},
};

// Some rules the table fixes: -1 is never written as a position, since nothing chosen is expressed
// by leaving out position and grade together. The grade must be the one at that position, and the
// text must be its name. A wrong value is quoted up to 40 characters, then cut with an ellipsis.
class DataFileRefused : public ::testing::TestWithParam<BadFile> {};

TEST_P(DataFileRefused, WithItsReason) { EXPECT_EQ(reasonFor(GetParam().bytes), GetParam().reason); }

INSTANTIATE_TEST_SUITE_P(Files, DataFileRefused, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Deep nesting is refused like any other wrong document, without exhausting the stack.
TEST(DataFile, DeepNestingRefused)
{
    // A million bytes stay below the limit of 1 MiB (1,048,576), so the refusal comes from the
    // content and not from the size.
    const std::string deep = std::string(500000, '[') + std::string(500000, ']');
    EXPECT_EQ(reasonFor(deep), "plik nie zawiera obiektu JSON");
    // This nesting is well-formed JSON inside a known field, so the complaint is about the field's
    // type.
    EXPECT_EQ(reasonFor(caseAWith("\"lap\"", std::string(300000, '[') + std::string(300000, ']'))),
              "pole „kind” nie jest tekstem");
}

TEST(DataFile, CalculationInputAndBack)
{
    core::CalculationInput input{"100", "8", "2", 2, -1, core::CoverPlate};
    input.rivetStress = "75";
    // The input holds only positions, so the list texts have to be looked up: position 2 of the
    // plates gives St3S.
    const core::CaseData data = core::caseOf(input);
    EXPECT_EQ(data.plate, (core::ListState{"St3S", 2}));
    EXPECT_EQ(data.rivet, (core::ListState{"Inny", -1}));  // nothing chosen: the list's start text
    const core::CalculationInput back = core::calculationInput(data);
    EXPECT_EQ(back.force, "100");
    EXPECT_EQ(back.platePosition, 2);
    EXPECT_EQ(back.rivetPosition, -1);
    EXPECT_EQ(back.jointKind, core::CoverPlate);
    EXPECT_EQ(back.rivetStress, std::optional<std::string>("75"));
    // A stress that was not given stays unset on the way back and does not turn into an empty
    // text.
    EXPECT_FALSE(back.plateStress);
}

TEST(DataFile, SuggestedFileName)
{
    EXPECT_EQ(core::suggestedFileName(caseA()), "St3S-St3N-100kN.nity");
    core::CaseData odd = caseA();
    // Ten characters here, nine of them barred in Windows file names plus a tab, must each become
    // an underscore. Letters outside ASCII are kept.
    odd.plate.text = "a/b\\c:d*e?f\"g<h>i|j\tk";
    odd.rivet.text = "żółć";
    odd.force = "12,5";
    EXPECT_EQ(core::suggestedFileName(odd), "a_b_c_d_e_f_g_h_i_j_k-żółć-12,5kN.nity");
    // The force is cut to 24 of its 30 digits; the 7 is the length of "kN.nity".
    odd.force = std::string(30, '9');
    EXPECT_EQ(core::suggestedFileName(odd).size(), std::string("a_b_c_d_e_f_g_h_i_j_k-żółć-").size() + 24 + 7);
}

}  // namespace

namespace {

// The manual's example is what the program writes for case A with the note's fields.
TEST(DataFile, ManualExampleIsCaseA)
{
    std::ifstream page(std::string(NITY_RESOURCES) + "/man/nity.5", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    // .EX and .EE mark an example in a man page. The pattern includes the brace so that the match
    // is an example starting with a JSON object; the 4 used below is the length of ".EX\n".
    const std::size_t start = text.find(".EX\n{\n");
    // Also fails when the page cannot be opened, since its text is then empty. Past this point
    // there is at least one example for the loop to read.
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = text.find(".EE\n", start);
    core::CaseData saved = caseAWithProject();
    saved.separator = ",";  // as saved with Polish settings
    EXPECT_EQ(text.substr(start + 4, end - start - 4), core::writeCaseData(saved));
    // Every example opens, the last with its adopted values.
    core::CaseData last;
    // Starting the next search one character further on finds the following example. `last` is
    // overwritten each time, so the checks after the loop see the final one.
    for (std::size_t at = text.find(".EX\n"); at != std::string::npos; at = text.find(".EX\n", at + 1)) {
        const std::size_t stop = text.find(".EE\n", at);
        const core::CaseReading reading = core::readCaseData(text.substr(at + 4, stop - at - 4));
        ASSERT_TRUE(std::holds_alternative<core::CaseData>(reading)) << std::get<std::string>(reading);
        last = std::get<core::CaseData>(reading);
    }
    EXPECT_EQ(last.jointKind, core::CoverPlate);
    EXPECT_EQ(last.adopted[core::AdoptedKey::Diameter], "18");
    EXPECT_EQ(last.adopted[core::AdoptedKey::Covers], "2");
    EXPECT_EQ(last.adopted[core::AdoptedKey::Width], "150");
}

}  // namespace

// Data files that travel: a number text read where another separator is in use.
struct Retyped {
    // `text` was typed with `typedWith` as the decimal separator and is read where `separator` is
    // in use; `read` is the text expected then.
    const char* text;
    const char* typedWith;
    const char* separator;
    const char* read;
};
// Every occurrence is replaced, so "1,5,0" becomes "1.5.0" although it is no number. A text that
// already holds the new separator is left alone: "1.234,5" would otherwise turn into "1.234.5".
// The Arabic separator takes two bytes in UTF-8, so the replacement cannot work on single
// characters.
constexpr Retyped kRetyped[] = {
    {"1234,56", ",", ".", "1234.56"}, {"1,5,0", ",", ".", "1.5.0"},     {"8", ",", ".", "8"},
    {"1234.56", ",", ".", "1234.56"}, {"1.234,5", ",", ".", "1.234,5"}, {"2.5", ".", ",", "2,5"},
    {"2,5", ",", "٫", "2٫5"},         {"2٫5", "٫", ",", "2,5"},         {"2,5", ",", ",", "2,5"},
    {",", ",", ".", "."},             {"", ",", ".", ""},               {"1E3,", ",", ".", "1E3."},
};

TEST(DataFileSeparator, NumberTextRetyped)
{
    for (const Retyped& c : kRetyped)
        EXPECT_EQ(core::withSeparator(c.text, c.typedWith, c.separator), c.read)
            << c.text << " typed with " << c.typedWith << ", read with " << c.separator;
}

// Case A saved with "," (force 1234,56 kN, thickness 8,5 mm, the stresses typed),
// opened under "." and under ",": it computes in both, to the same results, and
// the texts are those of the separator in use.
TEST(DataFileSeparator, SavedWithCommaComputesUnderEither)
{
    core::CaseData saved = caseA();
    saved.force = "1234,56";
    saved.thickness = "8,5";
    saved.plateStress = "137,5";
    saved.rivetStress = "75";
    saved.adopted[core::AdoptedKey::Hole] = "17,5";
    // Without this the file would not say how its numbers were typed, and the reader would leave
    // the commas in place.
    saved.separator = ",";
    const std::string file = core::writeCaseData(saved);
    ASSERT_NE(file.find("\"decimal_separator\": \",\""), std::string::npos) << file;
    // Index 0 collects the results under ".", index 1 those under ",".
    std::vector<std::string> results[2];
    for (const char* separator : {".", ","}) {
        // Has to come before the reading, because the texts are converted to the separator in use
        // at that moment.
        WithSeparator in(separator);
        const core::CaseReading reading = core::readCaseData(file);
        ASSERT_TRUE(std::holds_alternative<core::CaseData>(reading)) << std::get<std::string>(reading);
        const core::CaseData& data = std::get<core::CaseData>(reading);
        // `separator` is a char pointer, so it is compared through a std::string; == on two
        // pointers would compare addresses.
        const std::string point = separator == std::string(".") ? "." : ",";
        EXPECT_EQ(data.force, "1234" + point + "56");
        EXPECT_EQ(data.thickness, "8" + point + "5");
        EXPECT_EQ(data.plateStress, "137" + point + "5");
        EXPECT_EQ(data.perRow, "2");
        EXPECT_EQ(data.adopted[core::AdoptedKey::Hole], "17" + point + "5");
        EXPECT_FALSE(data.separator);  // the texts are now the separator's in use
        core::JointValues values;
        RecordingSink sink;
        ASSERT_NO_THROW(core::calculate(core::calculationInput(data), values, sink)) << separator;
        std::vector<std::string>& shown = results[point == "." ? 0 : 1];
        // Commas are turned into points in a copy of each event, so the two runs can be compared
        // as text: 120,17 and 120.17 become the same.
        for (std::string event : sink.events) {
            for (char& c : event)
                if (c == ',') c = '.';
            shown.push_back(event);
        }
        EXPECT_EQ(values.F, 1234.56);
        EXPECT_EQ(values.g, 8.5);
    }
    EXPECT_EQ(results[0], results[1]);
    // Two empty lists would be equal as well, so this makes sure that there was something to
    // compare.
    EXPECT_FALSE(results[0].empty());
}

// A file without the field is read as it stands (under "." its comma is then refused, as before).
TEST(DataFileSeparator, FileWithoutTheFieldAsToday)
{
    WithSeparator in(".");
    core::CaseData typed = caseA();
    typed.force = "1234,56";
    // The case carries no separator, so the file does not name one, even though "." is in use
    // while it is written.
    const core::CaseReading reading = core::readCaseData(core::writeCaseData(typed));
    ASSERT_TRUE(std::holds_alternative<core::CaseData>(reading));
    EXPECT_EQ(std::get<core::CaseData>(reading).force, "1234,56");
    EXPECT_EQ(core::writeCaseData(caseA()), kCaseAFile);  // and none is written where none is known
}

TEST(DataFileSeparator, UnusableSeparatorRefused)
{
    // The value is inserted as raw JSON, so the caller adds the quotes for a text and leaves them
    // out for a number or null.
    const auto withField = [](const std::string& value) {
        return R"({"format": "nity", "version": 1, "decimal_separator": )" + value +
               R"(, "plate": {"text": "Inny"}, "rivet": {"text": "Inny"}, "thickness": "8", "force": "1",)"
               R"( "per_row": "2", "kind": "lap"})";
    };
    // A digit, "E" and "-" already have a meaning in a number, and a separator must be exactly one
    // character, so neither none nor two will do.
    for (const char* value : {"5", "", ",,", "E", "-"})
        EXPECT_EQ(reasonFor(withField('"' + std::string(value) + '"')),
                  "pole „decimal_separator” ma wartość „" + std::string(value) +
                      "”, która nie może być separatorem dziesiętnym");
    EXPECT_EQ(reasonFor(withField("5")), "pole „decimal_separator” nie jest tekstem");
    EXPECT_TRUE(reasonFor(withField("null")).empty());  // null is no field, as for "kr"
}
namespace {

// A field never holds less than the file says: a text longer than a field's
// 32 767 units keeps the case from the window and the page, with the field named.
TEST(DataFile, ATextLongerThanItsFieldIsNotForTheWindow)
{
    core::CaseData data;
    // Exactly at the limit the text is still accepted; one character more is refused.
    data.thickness = std::string(core::kFieldLength, '7');
    EXPECT_EQ(core::refusedByTheWindow(data), std::nullopt);
    data.thickness += "7";
    EXPECT_EQ(core::refusedByTheWindow(data),
              "tekst pola „Grubość blach [mm]” jest dłuższy niż 32767 znaków, które mieści pole");
    // Back to a short text, so that the next refusal can only name the plate field.
    data.thickness = "8";
    // Counted as a field counts: a character beyond the first plane takes two units.
    std::string emoji;
    // With a limit of 32767 this makes 16383 characters, or 32766 units. One more brings 32768 and
    // is over. In UTF-8 the accepted text already takes 65532 bytes, so counting bytes would
    // refuse it.
    for (std::size_t i = 0; i < (core::kFieldLength - 1) / 2; ++i) emoji += "\U0001F600";
    data.plate.text = emoji;
    EXPECT_EQ(core::fieldUnits(emoji), core::kFieldLength - 1);
    EXPECT_EQ(core::refusedByTheWindow(data), std::nullopt);
    data.plate.text += "\U0001F600";
    EXPECT_EQ(core::refusedByTheWindow(data),
              "tekst pola „Materiał blach” jest dłuższy niż 32767 znaków, które mieści pole");
    data.plate.text = "Inny";
    // The adopted values are held to the same limit. The expected name comes from the field's own
    // entry, so the test follows a renamed label.
    data.adopted[core::AdoptedKey::Hole] = std::string(core::kFieldLength + 1, '1');
    EXPECT_EQ(core::refusedByTheWindow(data),
              "tekst pola „" + std::string(core::text(core::adoptedField(core::AdoptedKey::Hole).name)) +
                  "” jest dłuższy niż 32767 znaków, które mieści pole");
}

}  // namespace
