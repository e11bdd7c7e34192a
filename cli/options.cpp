// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include "core/Dane.h"
#include "core/box_text.h"
#include "core/joint_kinds.h"
#include "core/separator_rule.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace cli {

namespace {

// A name of up to 7 bytes as one number, its bytes and its length, so that a
// lookup compares numbers and not texts; 0 for any other text.
std::uint64_t nameKey(std::string_view name)
{
    // The length fills the lowest byte of the 64-bit key, which leaves room for seven bytes of
    // text. A valid key has a length of at least 1 there, so 0 cannot collide with a real name and
    // can stand for "no key".
    if (name.empty() || name.size() > 7) return 0;
    std::uint64_t key = name.size();
    // Byte i goes to bits 8·(i+1) and up: "35" starts as 2, takes 0x33 as 0x3300 and 0x35 as
    // 0x350000, and ends as 0x353302. The cast to unsigned char matters for UTF-8 bytes of 0x80
    // and above, which as a signed char would spread ones over the higher bytes.
    for (std::size_t i = 0; i < name.size(); ++i)
        key |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * (i + 1));
    return key;
}

// The keys of the list's entries by position: 0 "Inny", then rows 1..17.
using GradeKeys = std::array<std::uint64_t, core::kListSize>;

// Uses the Polish captions, so parseGrade has to test the English name of entry 0 separately. An
// entry whose name had more than 7 bytes would get key 0 here and could then be chosen by its #N
// form but not by its name.
GradeKeys keysOf(const core::GradeTable& table)
{
    // The index in this array is the list position that parseGrade returns, so the order of the
    // entries must stay that of the list.
    GradeKeys keys{};
    for (int position = 0; position < core::kListSize; ++position)
        keys[static_cast<std::size_t>(position)] = nameKey(core::listEntry(table, position, core::Language::Polish));
    return keys;
}

// Built once at namespace scope, so that a lookup, of which a batch line needs two, costs a few
// integer comparisons and builds no strings.
const GradeKeys kPlateKeys = keysOf(core::PlateGrades);
const GradeKeys kRivetKeys = keysOf(core::RivetGrades);

// Tries the Polish list names, then the English name of entry 0, then the #N form. The match is
// exact, with case and spaces counting. An empty result means "not recognised" and differs from
// -1, which is a valid position with nothing chosen.
std::optional<int> parseGrade(std::string_view text, const GradeKeys& keys)
{
    // Key 0 must be kept out of the loop: a text too long for a key would otherwise match an entry
    // that has no key either. Should two entries share a name, the lower position is returned.
    if (const std::uint64_t key = nameKey(text); key != 0)
        for (std::size_t position = 0; position < keys.size(); ++position)
            if (keys[position] == key) return static_cast<int>(position);
    // Entry 0 by its English name too, whichever language the captions are written in.
    if (text == core::text(core::Text::OtherGrade, core::Language::English)) return 0;
    // At least one character must follow the '#'. A lone "#" falls through to the refusal below.
    if (text.size() >= 2 && text[0] == '#') {
        int position = 0;
        const char* first = text.data() + 1;
        const char* last = text.data() + text.size();
        auto [end, ec] = std::from_chars(first, last, position);
        // The whole rest must be consumed and lie in range: with entries 0 to 17, "#17" and "#-1"
        // pass, while "#18", "#5x" and "#+5" are refused. A number too large for an int is caught
        // by ec, since position is then not written.
        if (ec == std::errc{} && end == last && position >= -1 && position < core::kListSize)
            return position;
    }
    return std::nullopt;
}

// "unknown joint kind 'TEXT' (lap or cover)", the kinds' calculator names listed.
std::string unknownKind(std::string_view text)
{
    // The text is user input of unlimited length, so it goes through visible() before it is quoted
    // in a message.
    std::string message = "unknown joint kind '" + visible(text) + "' (";
    for (std::size_t kind = 0; kind < core::kJointKinds.size(); ++kind) {
        // The last name is joined with " or " and earlier ones with a comma: two kinds read "lap
        // or cover", three would read "a, b or c". The list follows kJointKinds, so a new kind
        // appears without a change here.
        if (kind > 0) message += kind + 1 == core::kJointKinds.size() ? " or " : ", ";
        message += core::kJointKinds[kind].option;
    }
    return message + ")";
}

// N for --jobs: 0 is the processor count (at least 1, at most kMaxJobs).
std::optional<int> parseJobs(std::string_view text)
{
    // The start value is not a result: when from_chars fails it leaves jobs as it is, and the test
    // of ec below refuses the text.
    int jobs = -1;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, jobs);
    // The test for an empty text has to come before text[0] is read. The minus sign is refused by
    // itself because from_chars accepts it: "-3" would pass the upper limit and "-0" would be
    // taken for 0. Trailing characters, as in "4x", fail the test of end.
    if (text.empty() || text[0] == '-' || ec != std::errc{} || end != last || jobs > kMaxJobs) return std::nullopt;
    // hardware_concurrency() may return 0 when the count is unknown, and the clamp turns that into
    // 1. The caller therefore receives a number from 1 to kMaxJobs and does not have to handle 0
    // again.
    if (jobs == 0) jobs = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxJobs);
    return jobs;
}

}  // namespace

// Plates and rivets are looked up in separate key lists, as a grade may be named differently in
// each: the help texts give St3S for a plate and St3N for a rivet.
std::optional<int> parsePlateGrade(std::string_view text) { return parseGrade(text, kPlateKeys); }

std::optional<int> parseRivetGrade(std::string_view text) { return parseGrade(text, kRivetKeys); }

// Returns the index in core::kJointKinds, which is the number stored as jointKind. Reordering that
// table changes the meaning of the stored number.
std::optional<int> parseKind(std::string_view text)
{
    for (std::size_t kind = 0; kind < core::kJointKinds.size(); ++kind)
        if (text == core::kJointKinds[kind].option) return static_cast<int>(kind);
    return std::nullopt;
}

bool isDecimalSeparator(std::string_view text) { return core::isUsableDecimalSeparator(text); }

std::string escaped(std::string_view text) { return core::lineEscaped(text); }

std::string visible(std::string_view text)
{
    // The limit counts the bytes before escaping, so the returned text can be longer than
    // kEchoedBytes. Below this line the text has more bytes than the limit, which is what makes
    // reading text[end] valid in the loop.
    if (text.size() <= kEchoedBytes) return escaped(text);
    // Cut at a character's start, so that no UTF-8 character is broken.
    std::size_t end = kEchoedBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // text[end] is the first byte left out. If it is a continuation byte, such as the second byte
    // of "ą" (C4 85), the loop steps back to C4 and the whole character is dropped. The ellipsis
    // is added after the escaping and so stays as written.
    return escaped(text.substr(0, end)) + "…";
}

namespace {

using Outcome = std::optional<std::string>;

// A grade option: the list position, and the text as given for the data file.
Outcome setGrade(std::optional<int> position, const char* what, const std::string& value, int& target,
                 std::string& text)
{
    // A returned text is the error message, and an empty Outcome means that the value was
    // accepted. The refusal comes before the two assignments, so the target and the text keep
    // their former values.
    if (!position) return std::string("unknown ") + what + " grade '" + visible(value) + "'";
    target = *position;
    text = value;
    return std::nullopt;
}

// Checks for an empty name and nothing more; whether the file exists or can be written is not
// looked at here. Given twice, the option keeps the last path.
Outcome setFile(std::optional<std::string>& path, std::string_view name, const std::string& value)
{
    // An empty value can arrive as "--save=" or as an empty argument. Refusing it here keeps an
    // engaged path from being empty, so later code can take "has a path" as "was asked for".
    if (value.empty()) return "option '" + std::string(name) + "' needs a file name";
    path = value;
    return std::nullopt;
}

// A value adopted for the checks, kept as typed (core/checks.h reads it).
template <core::AdoptedKey Key>
Outcome setAdopted(Options& o, const std::string& v)
{
    // The text is stored without a check, so a value that is not a number does not stop the
    // parsing of the arguments.
    o.adopted[Key] = v;
    return std::nullopt;
}

// The key is a template argument because the row holds the address of a handler that receives the
// options and the text but no key: one instantiation of setAdopted per key carries it. The
// option's name comes from core::adoptedField, and givenCase looks names up by the same field's
// option text.
template <core::AdoptedKey Key>
constexpr OptionRow adopted(std::string_view help, std::string_view manual = "", std::string_view value = "TEXT")
{
    return {core::adoptedField(Key).option, "", value, Role::Case, kSingle, help, manual, &setAdopted<Key>};
}

// The table drives the parser: parseArguments finds a row by name, reads an empty value text as
// "takes no value", uses the role to detect conflicts and calls the handler last. It does not read
// the kSingle, kBatch and kGrades flags, so changing them does not change what it refuses. A new
// Case or Note option also needs its line in givenCase, or a file's value will win over it. A row
// without manual text is covered by the last row of its group, as --project is by --note.
constexpr OptionRow kOptions[] = {
    {"--force", "", "TEXT", Role::Case, kSingle,
     "tensile force [kN], typed as into the field (default \"0\")",
     R"(The tensile force in kilonewtons, typed as into the window's field
(default \(lq0\(rq).)",
     [](Options& o, const std::string& v) -> Outcome { o.input.force = v; return std::nullopt; }},
    {"--thickness", "", "TEXT", Role::Case, kSingle,
     "plate thickness [mm] (default \"0\")",
     R"(The plate thickness in millimetres (default \(lq0\(rq).)",
     [](Options& o, const std::string& v) -> Outcome { o.input.thickness = v; return std::nullopt; }},
    {"--per-row", "", "TEXT", Role::Case, kSingle,
     "rivets per row (default \"0\")",
     R"(The number of rivets in one row, a whole number (default \(lq0\(rq).)",
     [](Options& o, const std::string& v) -> Outcome { o.input.perRow = v; return std::nullopt; }},
    {"--plate", "", "GRADE", Role::Case, kSingle,
     "plate material: \"Inny\" (or \"Other\"), a grade name (St3S, 35, 15HGM, ...)\n"
     "or #N for list position N, -1 to 17 (default #-1, none chosen)",
     R"(The plate material (default
.BR #\-1 ;
see
.BR Grades ).)",
     [](Options& o, const std::string& v) {
         // Two things are set from one value: the position in the input, and the text as typed in
         // o.plate, so "#5" remains "#5" there.
         return setGrade(parsePlateGrade(v), "plate", v, o.input.platePosition, o.plate);
     }},
    {"--rivet", "", "GRADE", Role::Case, kSingle,
     "rivet material: \"Inny\" (or \"Other\"), a grade name (St3N, 35, 15HGM, ...)\n"
     "or #N for list position N, -1 to 17 (default #-1, none chosen)",
     R"(The rivet material (default
.BR #\-1 ;
see
.BR Grades ).)",
     [](Options& o, const std::string& v) {
         // Same path as for the plate, but through the rivet keys and into the rivet's own pair of
         // fields.
         return setGrade(parseRivetGrade(v), "rivet", v, o.input.rivetPosition, o.rivet);
     }},
    {"--kind", "", "lap|cover", Role::Case, kSingle,
     "joint kind (default lap)",
     R"(The joint kind: lap joint or butt joint with a cover plate (default
.BR lap ).)",
     [](Options& o, const std::string& v) -> Outcome {
         // The result must be tested before it is used, since 0 is a valid kind and cannot serve
         // as "unknown".
         const auto kind = parseKind(v);
         if (!kind) return unknownKind(v);
         o.input.jointKind = *kind;
         return std::nullopt;
     }},
    {"--kr", "", "TEXT", Role::Case, kSingle,
     "allowable tensile stress of the plate [MPa], for a steel the\n"
     "list does not hold: read as a typed field, replaces the plate\n"
     "list's lookup and is shown as Edit3 shows a stress",
     R"(The allowable tensile stress of the plate in MPa, for a steel that the list
does not hold: read by the same rules as a typed field, it replaces the plate
list's lookup for this case and is shown as
.B Edit3
shows a stress (15 significant digits). A text that is not a number fails the
calculation at that step with the conversion error, a value beyond the range
of a double with \(lqFloating point overflow\(rq.)",
     [](Options& o, const std::string& v) -> Outcome { o.input.plateStress = v; return std::nullopt; }},
    {"--kn", "", "TEXT", Role::Case, kSingle,
     "the same for the allowable shear stress of the rivet (Edit5)",
     R"(The same for the allowable shear stress of the rivet, in place of the rivet
list's lookup, shown as
.BR Edit5 .)",
     [](Options& o, const std::string& v) -> Outcome { o.input.rivetStress = v; return std::nullopt; }},
    {"--check", "", "", Role::Setting, kSingle,
     "after the results, the checks of the joint as built (below);\n"
     "the exit status is 0 whether they are satisfied or not",
     R"(After the results, write the checks of the joint as it is to be built (see
.BR OUTPUT ):
shear of the rivets, bearing, the plate's net and gross sections, the cover
plates' net section, the side edge distance and the layout ranges of the
formulas window, each with its value, allowable, utilisation and verdict, then
the governing check, a summary and the remarks. They take the values adopted
below, each defaulting as given there. A verdict is a result: the exit status
is 0 whether the checks are satisfied or not; a typed value that is not a
number gives an
.B error
line and status 1. Cannot be given together with
.BR \-\-batch .)",
     [](Options& o, const std::string&) -> Outcome { o.check = true; return std::nullopt; }},
    adopted<core::AdoptedKey::Diameter>("adopted rivet diameter d [mm] (default: the calculated d)"),
    adopted<core::AdoptedKey::Hole>("hole diameter d_o [mm] (default d)"),
    adopted<core::AdoptedKey::PerSide>("rivets that carry F, n_s (default: lap n, cover ⌈n/2⌉)"),
    adopted<core::AdoptedKey::Rows>("rows of rivets, per side (default ⌈n_s/n_rz⌉)"),
    adopted<core::AdoptedKey::Covers>("cover plates m (default 1)", "", "1|2"),
    adopted<core::AdoptedKey::CoverThickness>("cover-plate thickness g_n [mm] (default g; ⌈g/2⌉ for two)"),
    adopted<core::AdoptedKey::Width>("plate width to build b_p [mm] (default: the smallest whole\n"
                                     "mm ≥ b_min and ≥ (n_rz − 1)·t + 2·1,5·d)"),
    adopted<core::AdoptedKey::Bearing>("allowable bearing stress k_o [MPa] (default 2,5·k_n)"),
    adopted<core::AdoptedKey::Pitch>("pitch t [mm] (default 3·d lap, 4·d cover)"),
    adopted<core::AdoptedKey::RowSpacing>("row spacing a [mm] (default 2·d)"),
    adopted<core::AdoptedKey::EdgeDistance>("edge distance e [mm] (default 1,5·d)"),
    adopted<core::AdoptedKey::CoverEdgeDistance>(
        "cover-plate edge distance e1 [mm] (default 1,5·d); these twelve\n"
        "are typed as fields are, kept by --save and read from --input",
        R"(The values adopted for the checks, each typed as a field is (with the same
decimal separator; the counts, and the number of cover plates, 1 or 2, as
whole numbers), each defaulting as said when not given: the rivet diameter d
(the calculated one), the hole d_o (= d: the sizing makes no allowance for
clearance), the rivets that carry the force n_s (all n in a lap joint, ⌈n/2⌉
on each side of the butt in a cover-plate joint, n being the number of rivets
shown), the rows per side ⌈n_s/n_rz⌉, the cover plates m (1) and their
thickness g_n (g, or ⌈g/2⌉ whole millimetres for two), the plate width to
build b_p (the smallest whole millimetre that is at least b_min = 1000·F/(k_r·g)
+ n_rz·d_o and at least (n_rz − 1)·t + 2·1,5·d), the allowable bearing stress
k_o (2,5·k_n, an assumption), and t, a, e and e1 (the sizing rules on d).
.BR \-\-covers ", " \-\-cover\-thickness " and " \-\-adopt\-e1
belong to the cover-plate joint: given for a lap joint, they are left out
with a remark. An option given beside
.B \-\-input
wins over the file's value;
.B \-\-save
keeps them in the data file
.RB ( nity (5)).)"),
    {"--format", "", "tsv|json", Role::Setting, kSingle | kBatch | kGrades,
     "output form (default tsv, below)",
     R"(The form of the output (default
.BR tsv ;
see
.BR OUTPUT ).)",
     [](Options& o, const std::string& v) -> Outcome {
         // The names are compared exactly, so "JSON" is refused. On refusal the format is left as
         // it was.
         if (v == "tsv")
             o.format = Format::Tsv;
         else if (v == "json")
             o.format = Format::Json;
         else
             return "unknown format '" + visible(v) + "' (tsv or json)";
         return std::nullopt;
     }},
    {"--decimal-separator", "", "C", Role::Setting, kSingle | kBatch,
     "the separator to read and write (default: the locale's);\n"
     "one character, not a digit, sign, E, e, space, TAB or control",
     R"(The one character that numbers are read and written with (default: the
locale's, see
.BR ENVIRONMENT ).
It must be one well-formed UTF-8 character that cannot be taken for part of a
number or of the output: not a digit, \(lq+\(rq, \(lq\-\(rq, \(lqE\(rq,
\(lqe\(rq, a space, a TAB, nor a control character (C0, DEL, or C1, U+0080 to
U+009F); an overlong form, a surrogate or a code above U+10FFFF is refused too.)",
     [](Options& o, const std::string& v) -> Outcome {
         // Checked before it is stored, so a refused character does not reach o.separator.
         if (!isDecimalSeparator(v))
             return std::string("the decimal separator must be one character that is not a digit, sign, E, e, "
                                "space, TAB or control character");
         o.separator = v;
         return std::nullopt;
     }},
    {"--report", "", "FILE.html", Role::File, kSingle,
     "also write the calculation note (inputs, each formula with\n"
     "its numbers, results, drawing) as one self-contained HTML\n"
     "page; nothing is written when the calculation fails; only\n"
     "a regular file (or the one a link names) is replaced, whole",
     R"(Also write the calculation note of the case \(em a header with the project
fields and the date, the inputs as a table of symbol, meaning, value and
unit, each result as its formula with the numbers, and a dimensioned drawing
of the joint as inline SVG \(em as one self-contained HTML page into
.IR FILE.html ,
whose print style sets it on one A4 page with the page number in the footer.
The page is written into a new file beside the target, created under a
random name, flushed to the disk and then renamed into place, so the target
holds the old page or the whole new one. Only a regular file, or the file a
symbolic link names, is replaced; a folder, a device, a FIFO, a socket or a
link to nothing is refused and left as it is, with the reason on standard
error and exit status 3.
When the calculation fails, no report is written and a line on standard error
says so; cannot be given together with
.BR \-\-batch .)",
     [](Options& o, const std::string& v) { return setFile(o.reportPath, "--report", v); }},
    {"--input", "", "FILE.nity", Role::File, kSingle,
     "take the case from a data file, as the window saves it,\n"
     "and the note's fields it holds; an option given beside it\n"
     "wins over the file's value",
     R"(Take the case from a data file
.RB ( nity (5)),
as the window saves it. An option of the case given beside it wins over the
file's value: \fB\-\-input\fP \fIA.nity\fP \fB\-\-force 200\fP is the case of
.I A.nity
with a force of 200 kN. The note's fields the file holds are those of
.BR \-\-report ,
each given option of them winning over its field in the same way. A file that
cannot be read or is not a valid data file gives one line on standard error
with the reason, and status 1.)",
     [](Options& o, const std::string& v) { return setFile(o.inputPath, "--input", v); }},
    {"--save", "", "FILE.nity", Role::File, kSingle,
     "also write the case and the note's fields as a data file\n"
     "that the window opens (written whether or not the\n"
     "calculation succeeds; replaced whole, as the report is)",
     R"(Also write the case and the note's fields (the options given, over the file
of
.B \-\-input
if any) as a data file that the window opens; it is written beside the target
and renamed into place, whether or not the calculation then succeeds.)",
     [](Options& o, const std::string& v) { return setFile(o.savePath, "--save", v); }},
    {"--project", "", "TEXT", Role::Note, kSingle,
     "the note's header: project (Projekt); only with --report or --save",
     "",
     [](Options& o, const std::string& v) -> Outcome { o.project.project = v; return std::nullopt; }},
    {"--element", "", "TEXT", Role::Note, kSingle,
     "the note's header: element or joint (Element)",
     "",
     [](Options& o, const std::string& v) -> Outcome { o.project.element = v; return std::nullopt; }},
    {"--author", "", "TEXT", Role::Note, kSingle,
     "the note's header: author (Opracował)",
     "",
     [](Options& o, const std::string& v) -> Outcome { o.project.author = v; return std::nullopt; }},
    {"--checker", "", "TEXT", Role::Note, kSingle,
     "the note's header: checker (Sprawdził)",
     "",
     [](Options& o, const std::string& v) -> Outcome { o.project.checker = v; return std::nullopt; }},
    {"--note", "", "TEXT", Role::Note, kSingle,
     "the note's header: a line of remarks (Uwagi); the fields\n"
     "not given stay empty",
     R"(The note's header fields: the project (Projekt), the element or joint
(Element), who prepared the calculation (Opracował), who checked it
(Sprawdził) and a line of remarks (Uwagi, shown only when given). Each is
written as text, escaped; an empty field stays empty. They need
.B \-\-report
or
.BR \-\-save .)",
     [](Options& o, const std::string& v) -> Outcome { o.project.note = v; return std::nullopt; }},
    {"--lang", "", "pl|en", Role::Setting, kSingle | kBatch,
     "the language of the captions, the row-count warning and the\n"
     "note (default pl, as the window); the error texts are\n"
     "English in both, and the keys of tsv and json stay as they are",
     R"(The language of the captions, the row-count warning and the note (default
.BR pl ,
Polish, as the window, whatever the locale). The error texts are English in
both, and the output's keys (the control names,
.BR message ,
.BR error ,
the JSON fields) stay as they are.
.B Inny
and
.B Other
are both taken for list entry 0.)",
     [](Options& o, const std::string& v) -> Outcome {
         // This choice does not affect how grades are read: parseGrade takes both names of entry 0
         // whatever the language, so the order of --lang and --plate on the command line does not
         // matter.
         const auto language = core::languageFromCode(v);
         if (!language) return "unknown language '" + visible(v) + "' (pl or en)";
         o.language = *language;
         return std::nullopt;
     }},
    {"--batch", "", "", Role::Mode, kBatch,
     "read one case per line from standard input (below)",
     R"(Read the cases from standard input (see
.BR "BATCH INPUT" );
cannot be given together with the options of a single case.)",
     [](Options& o, const std::string&) -> Outcome { o.batch = true; return std::nullopt; }},
    {"--jobs", "", "N", Role::Setting, kBatch,
     "with --batch: compute on N threads (default 1; 0 = one per\n"
     "processor, at most 64); the output is the same as with 1",
     R"(With
.BR \-\-batch :
compute the cases on
.I N
threads (default 1;
.B 0
takes one per processor; at most 64).
The input is read in blocks of lines, a few blocks per thread at a time, and
the answers are written in the order of the input: the output, the messages
and the exit status are those of one thread.
An input of a few hundred lines is answered on one thread.)",
     [](Options& o, const std::string& v) -> Outcome {
         // For "0" the processor count has already been put in by parseJobs, so o.jobs holds the
         // real number of threads to use.
         const auto jobs = parseJobs(v);
         if (!jobs) return "--jobs takes a whole number from 0 (one per processor) to " + std::to_string(kMaxJobs);
         o.jobs = *jobs;
         // The number alone cannot show that the option was used, as "--jobs 1" equals the
         // default. parseArguments needs this flag to refuse --jobs without --batch.
         o.jobsGiven = true;
         return std::nullopt;
     }},
    {"--list-grades", "", "", Role::Mode, kGrades,
     "the 17 grades: list position, plate name, rivet name, kr, kn",
     R"(Print the 17 grades, one per line: list position, plate name, rivet name, kr
and kn in MPa, separated by TABs (with
.BR "\-\-format json" :
one object per line with the fields
.BR position ", " plate ", " rivet ", " kr ", " kn ),
and exit with status 0.)",
     [](Options& o, const std::string&) -> Outcome { o.listGrades = true; return std::nullopt; }},
    {"--help", "-h", "", Role::Mode, 0,
     "this text",
     R"(Print a summary of the options and exit with status 0.)",
     [](Options& o, const std::string&) -> Outcome { o.help = true; return std::nullopt; }},
    {"--version", "", "", Role::Mode, 0,
     "the program's name and version",
     R"(Print the program's name and version,
.RB \(lq "nity 1.0.0" \(rq,
and exit with status 0.)",
     [](Options& o, const std::string&) -> Outcome { o.version = true; return std::nullopt; }},
};

const OptionRow* findOption(std::string_view name)
{
    // An abbreviation such as "--forc" finds nothing, as names must match in full. The alias is
    // compared only where there is one: without that test an empty argument would equal the empty
    // alias of the first row and be taken for --force.
    for (const OptionRow& row : kOptions)
        if (row.name == name || (!row.alias.empty() && row.alias == name)) return &row;
    return nullptr;
}

}  // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it
// and the texts in it.
std::span<const OptionRow> optionTable() { return kOptions; }

// Expects the arguments without the program's name, which would be refused as an unknown option.
// It works in two stages: the loop applies the options from left to right and stops at the first
// bad one, then the tests after it judge combinations, which depend on the whole line. An option
// given twice keeps its last value.
Parsed parseArguments(const std::vector<std::string>& args)
{
    Parsed result;
    Options& o = result.options;
    // Returns a copy of the result with the error set. The options in it hold whatever was applied
    // before the failure, so a caller has to look at the error first.
    auto fail = [&result](std::string message) {
        result.error = UsageError{std::move(message)};
        return result;
    };
    std::string caseOption;     // the first option that describes a single case
    std::string projectOption;  // the first of the note's fields
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Splits at the first '=', so "--note=a=b" gives the name "--note" and the value "a=b".
        // The split is limited to names that start with two dashes: "-h=x" stays whole and is
        // refused as unknown.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value has to be copied out before the name is shortened, since both come from
            // the same string.
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const OptionRow* row = findOption(name);
        // Quotes args[i] and not the shortened name, so the user sees the argument as it was
        // typed, including a value after '='.
        if (row == nullptr) return fail("unknown option '" + visible(args[i]) + "'");
        if (row->value.empty()) {
            // The test is for the presence of a value, not its content, so "--check=" is refused
            // as well as "--check=1".
            if (value) return fail("option '" + name + "' takes no value");
            // An empty string is put in so that the call of apply below can dereference the value
            // for options without one too.
            value.emplace();
        } else if (!value) {
            if (i + 1 == args.size()) return fail("option '" + name + "' needs a value");
            // The next argument is taken as the value whatever it looks like, which lets "--force
            // -5" work. It also means that in "--force --check" the text "--check" becomes the
            // force. Advancing i keeps the value from being read as an option.
            value = args[++i];
        }
        // The file options count as describing a single case, so --input, --report and --save are
        // refused with --batch and --list-grades just as --force is.
        const bool ofTheCase = row->role == Role::Case || row->role == Role::File || row->role == Role::Note;
        if (ofTheCase && caseOption.empty()) caseOption = name;
        // Records the names for givenCase, which uses them to decide between an option and the
        // file's value. File options are left out because they hold no field of the case. A
        // repeated option is listed twice, which does no harm as givenCase only asks whether a
        // name is present.
        if (row->role == Role::Case || row->role == Role::Note) o.given.push_back(name);
        if (row->role == Role::Note && projectOption.empty()) projectOption = name;
        // The handler comes after the bookkeeping, and its message, if there is one, ends the
        // parsing. Arguments after a refused value are not looked at.
        if (auto refused = row->apply(o, *value)) return fail(std::move(*refused));
    }
    // Tested after the loop so that "--force 5 --batch" and "--batch --force 5" are both refused.
    // The message names the first offending option.
    if (o.batch && !caseOption.empty()) return fail("'" + caseOption + "' cannot be used with --batch");
    // --input does not satisfy this, as the note's fields need somewhere to be written. With
    // --batch the test above has already answered, since a note's field is also an option of the
    // case.
    if (!projectOption.empty() && !o.reportPath && !o.savePath)
        return fail("'" + projectOption + "' belongs to the note: it needs --report or --save");
    if (o.jobsGiven && !o.batch) return fail("--jobs is used with --batch");
    // --check has the role Setting, so it is not in caseOption and the first test does not catch
    // it.
    if (o.check && o.batch) return fail("'--check' cannot be used with --batch");
    // Settings such as --format and --lang remain allowed here, because they do not enter
    // caseOption.
    if (o.listGrades && (o.batch || !caseOption.empty()))
        return fail("--list-grades cannot be used with a case or --batch");
    return result;
}

// Merges the command line with an optional data file, field by field, the options winning where
// they were given. A null file is valid and means that the case comes from the options alone, with
// the defaults for what was not given.
core::CaseData givenCase(const Options& options, const core::CaseData* file)
{
    core::CaseData fromOptions = core::caseOf(options.input);
    // The note's fields and the adopted values are held in Options beside the input, so they have
    // to be added to the case made from it.
    fromOptions.project = options.project;
    fromOptions.adopted = options.adopted;
    if (file == nullptr) return fromOptions;
    // Asks whether the option was used, not whether its value differs from the default. With a
    // force of 200 in the file, "--force 0" must give 0, although "0" is also the default text.
    const auto given = [&options](std::string_view name) {
        return std::find(options.given.begin(), options.given.end(), name) != options.given.end();
    };
    // Starts from a copy of the file's case, so what no option replaces below is kept and the
    // caller's object is not changed.
    core::CaseData data = *file;
    if (given("--force")) data.force = fromOptions.force;
    if (given("--thickness")) data.thickness = fromOptions.thickness;
    if (given("--per-row")) data.perRow = fromOptions.perRow;
    // The names here must match the table's spelling exactly. A mistyped one would compile, and
    // the file's value would then silently win over the option.
    if (given("--plate")) data.plate = fromOptions.plate;
    if (given("--rivet")) data.rivet = fromOptions.rivet;
    if (given("--kind")) data.jointKind = fromOptions.jointKind;
    if (given("--kr")) data.plateStress = fromOptions.plateStress;
    if (given("--kn")) data.rivetStress = fromOptions.rivetStress;
    if (given("--project")) data.project.project = options.project.project;
    if (given("--element")) data.project.element = options.project.element;
    if (given("--author")) data.project.author = options.project.author;
    if (given("--checker")) data.project.checker = options.project.checker;
    if (given("--note")) data.project.note = options.project.note;
    // Goes through the table of adopted fields, so a field added there is merged without a new
    // line, unlike the fields above.
    for (const core::AdoptedField& field : core::kAdoptedFields)
        if (given(field.option)) data.adopted[field.key] = options.adopted[field.key];
    return data;
}

// Reads force, thickness, rivets per row, plate, rivet and kind, then optionally the two stresses
// that --kr and --kn set. Returns the error message, or nothing on success. The outputs are
// written after the last check, so a refused line leaves both as they were.
std::optional<std::string> parseBatchLine(std::string_view line, core::CalculationInput& in, GivenGrades& grades)
{
    // A CR in the last position is refused too, so a line with a CR LF ending has to lose its CR
    // before it is passed here.
    if (line.find('\r') != std::string_view::npos) return std::string("a carriage return (CR) inside the line");
    constexpr std::size_t kMaxFields = 8;
    std::array<std::string_view, kMaxFields> fields;
    std::size_t count = 0;
    // Fields are counted past the eighth but not stored, so the message can give the true number
    // without writing beyond the array. An empty line counts as one field, and a TAB at the end
    // adds an empty one.
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        // Without a further TAB the length is npos, which takes the rest of the line. After a
        // final TAB start equals the line's size, which substr allows and answers with an empty
        // field.
        if (count < kMaxFields) fields[count] = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
        ++count;
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    // Seven is refused because the two stresses come as a pair. To give one of them, the other
    // field is left empty.
    if (count != 6 && count != 8)
        return "expected 6 or 8 TAB-separated fields, found " + std::to_string(count);
    // The three lookups go into locals first, and the first one that fails supplies the message.
    const auto plate = parsePlateGrade(fields[3]);
    if (!plate) return "unknown plate grade '" + visible(fields[3]) + "'";
    const auto rivet = parseRivetGrade(fields[4]);
    if (!rivet) return "unknown rivet grade '" + visible(fields[4]) + "'";
    const auto kind = parseKind(fields[5]);
    if (!kind) return unknownKind(fields[5]);
    // assign writes into the existing strings, so a caller that uses one input for many lines can
    // reuse their memory. The texts of the numbers are not checked here.
    in.force.assign(fields[0]);
    in.thickness.assign(fields[1]);
    in.perRow.assign(fields[2]);
    in.platePosition = *plate;
    in.rivetPosition = *rivet;
    in.jointKind = *kind;
    grades.plate = fields[3];
    grades.rivet = fields[4];
    // An empty field has to clear the stress, or a value from the line before would remain in a
    // reused input. If a string is already there it is overwritten in place, otherwise a new one
    // is made.
    auto given = [](std::optional<std::string>& stress, std::string_view text) {
        if (text.empty())
            stress.reset();
        else if (stress)
            stress->assign(text);
        else
            stress.emplace(text);
    };
    // A line of six fields passes an empty text for both stresses and so clears them. With eight
    // fields, an empty seventh and "80" in the eighth set the rivet's stress and clear the
    // plate's.
    given(in.plateStress, count == 8 ? fields[6] : std::string_view{});
    given(in.rivetStress, count == 8 ? fields[7] : std::string_view{});
    return std::nullopt;
}

}  // namespace cli
