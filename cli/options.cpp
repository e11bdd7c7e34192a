// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include "core/Dane.h"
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
    // Seven bytes is the limit because the length takes the lowest byte of the key and the text
    // fills the other seven. A packed key has a length of at least 1 in that byte, so 0 is free to
    // mean "no key".
    if (name.empty() || name.size() > 7) return 0;
    std::uint64_t key = name.size();
    // Byte i lands in bits 8(i+1) and up: "A" (0x41) gives 0x41 << 8 | 1 = 0x4101, and a seventh
    // byte ends in the top byte.
    for (std::size_t i = 0; i < name.size(); ++i)
        key |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * (i + 1));
    return key;
}

// The keys of the list's entries by position: 0 "Inny", then rows 1..17.
using GradeKeys = std::array<std::uint64_t, core::kListSize>;

GradeKeys keysOf(const core::GradeTable& table)
{
    // An entry whose text is empty or longer than 7 bytes keeps key 0 and so can be chosen by "#N"
    // but not through its key.
    GradeKeys keys{};
    for (int position = 0; position < core::kListSize; ++position)
        keys[static_cast<std::size_t>(position)] = nameKey(core::listEntry(table, position, core::Language::Polish));
    return keys;
}

// Filled during static initialization, so a lookup from another file's static initializer may come
// too early. The arrays are const afterwards, so threads can search them without a lock.
const GradeKeys kPlateKeys = keysOf(core::PlateGrades);
const GradeKeys kRivetKeys = keysOf(core::RivetGrades);

// Tries the packed name, then the English name of entry 0, then "#N". The result is a position in
// the list, and the first match wins if two entries share a name.
std::optional<int> parseGrade(std::string_view text, const GradeKeys& keys)
{
    // Key 0 must not be searched for: an empty or overlong text would otherwise match the first
    // entry that has no key of its own.
    if (const std::uint64_t key = nameKey(text); key != 0)
        for (std::size_t position = 0; position < keys.size(); ++position)
            if (keys[position] == key) return static_cast<int>(position);
    // Entry 0 by its English name too, whichever language the captions are written in.
    if (text == core::text(core::Text::OtherGrade, core::Language::English)) return 0;
    if (text.size() >= 2 && text[0] == '#') {
        int position = 0;
        const char* first = text.data() + 1;
        const char* last = text.data() + text.size();
        auto [end, ec] = std::from_chars(first, last, position);
        // Both parser checks matter. "#5x" stops before the end and is refused. "#99999999999"
        // overflows, which leaves position at 0, so without the ec test it would pass as entry 0.
        if (ec == std::errc{} && end == last && position >= -1 && position < core::kListSize)
            return position;
    }
    return std::nullopt;
}

// "unknown joint kind 'TEXT' (lap or cover)", the kinds' calculator names listed.
std::string unknownKind(std::string_view text)
{
    std::string message = "unknown joint kind '" + visible(text) + "' (";
    for (std::size_t kind = 0; kind < core::kJointKinds.size(); ++kind) {
        // The last kind is joined with " or " and those before it with a comma, so three kinds
        // would read "a, b or c".
        if (kind > 0) message += kind + 1 == core::kJointKinds.size() ? " or " : ", ";
        message += core::kJointKinds[kind].option;
    }
    return message + ")";
}

// N for --jobs: 0 is the processor count (at least 1, at most kMaxJobs).
std::optional<int> parseJobs(std::string_view text)
{
    int jobs = -1;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, jobs);
    // The test for '-' also refuses "-0", which would parse as 0 and select the processor count.
    // Numbers above kMaxJobs are refused here, not reduced.
    if (text.empty() || text[0] == '-' || ec != std::errc{} || end != last || jobs > kMaxJobs) return std::nullopt;
    // hardware_concurrency may return 0 when the count is unknown, and the clamp turns that into
    // 1; 128 processors give 64.
    if (jobs == 0) jobs = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxJobs);
    return jobs;
}

}  // namespace

// 0 and -1 are valid results, so callers test the optional and not the number in it.
std::optional<int> parsePlateGrade(std::string_view text) { return parseGrade(text, kPlateKeys); }

std::optional<int> parseRivetGrade(std::string_view text) { return parseGrade(text, kRivetKeys); }

// The match is exact and case-sensitive; the index into core::kJointKinds is the number stored as
// the joint kind.
std::optional<int> parseKind(std::string_view text)
{
    for (std::size_t kind = 0; kind < core::kJointKinds.size(); ++kind)
        if (text == core::kJointKinds[kind].option) return static_cast<int>(kind);
    return std::nullopt;
}

bool isDecimalSeparator(std::string_view text) { return core::isUsableDecimalSeparator(text); }

std::string escaped(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + 4);
    for (const char c : text) {
        // Compared as unsigned, so that the bytes of a UTF-8 character, 0x80 and above, don't
        // count as below 0x20 where char is signed.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        // The backslash is doubled so that a typed backslash followed by n stays distinct from a
        // real newline.
        case '\\': result += "\\\\"; break;
        case '\r': result += "\\r"; break;
        case '\n': result += "\\n"; break;
        case '\t': result += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                // Room for the backslash, the x, two hex digits and the terminating NUL.
                char escape[5];
                std::snprintf(escape, sizeof escape, "\\x%02X", byte);
                result += escape;
            } else {
                result += c;
            }
        }
    }
    return result;
}

std::string visible(std::string_view text)
{
    // The limit counts bytes before escaping, so the result can be longer than kEchoedBytes. Past
    // this line text[kEchoedBytes] exists, and the loop below looks at the first byte to be
    // dropped: if a two-byte character starts at 63, byte 64 is its continuation and the cut moves
    // back to 63.
    if (text.size() <= kEchoedBytes) return escaped(text);
    // Cut at a character's start, so that no UTF-8 character is broken.
    std::size_t end = kEchoedBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // Cutting comes before escaping, so an escape sequence is never split.
    return escaped(text.substr(0, end)) + "…";
}

// Stops at the first error; a repeated option overwrites its earlier value. The arguments must
// come without the program name, which would be reported as an unknown option.
Parsed parseArguments(const std::vector<std::string>& args)
{
    Parsed result;
    Options& o = result.options;
    // Returns a copy of the result with the options read so far still in it, so callers must look
    // at error before using them.
    auto fail = [&result](std::string message) {
        result.error = UsageError{std::move(message)};
        return result;
    };
    std::string caseOption;     // the first option that describes a single case
    std::string projectOption;  // the first of the note's fields
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Splits at the first '=' only: "--note=a=b" is the name "--note" with the value "a=b".
        // "--note=" gives an empty value, which differs from having none.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--help" || name == "-h") {
            o.help = true;
            continue;
        }
        if (name == "--version") {
            o.version = true;
            continue;
        }
        if (name == "--batch") {
            o.batch = true;
            continue;
        }
        if (name == "--list-grades") {
            o.listGrades = true;
            continue;
        }
        // Checked before a value is taken, so that a misspelled last option is called unknown and
        // not short of a value. A new option with a value needs an entry here and a branch below,
        // because the final else treats whatever is left as the decimal separator.
        const bool known = name == "--force" || name == "--thickness" || name == "--per-row" || name == "--plate" ||
                           name == "--rivet" || name == "--kind" || name == "--kr" || name == "--kn" ||
                           name == "--decimal-separator" || name == "--format" || name == "--report" ||
                           name == "--input" || name == "--save" || name == "--project" || name == "--element" ||
                           name == "--author" || name == "--checker" || name == "--note" ||
                           name == "--jobs" || name == "--lang";
        if (!known) return fail("unknown option '" + visible(args[i]) + "'");
        if (!value) {
            if (i + 1 == args.size()) return fail("option '" + name + "' needs a value");
            // The next argument is taken whatever it begins with, so a value may start with '-';
            // advancing i keeps it from being read as an option.
            value = args[++i];
        }
        if (name != "--decimal-separator" && name != "--format" && name != "--jobs" && name != "--lang" &&
            caseOption.empty())
            caseOption = name;
        // givenCase looks these names up to decide which values override the file's. Options that
        // aren't fields of the case stay out, and a repeated name does no harm.
        if (name != "--decimal-separator" && name != "--format" && name != "--report" && name != "--input" &&
            name != "--save" && name != "--jobs" && name != "--lang")
            o.given.push_back(name);
        if (name == "--force") {
            o.input.force = *value;
        } else if (name == "--thickness") {
            o.input.thickness = *value;
        } else if (name == "--per-row") {
            o.input.perRow = *value;
        } else if (name == "--plate") {
            auto position = parsePlateGrade(*value);
            if (!position) return fail("unknown plate grade '" + visible(*value) + "'");
            // The position serves the calculation, while the text is kept as typed.
            o.input.platePosition = *position;
            o.plate = *value;
        } else if (name == "--rivet") {
            auto position = parseRivetGrade(*value);
            if (!position) return fail("unknown rivet grade '" + visible(*value) + "'");
            o.input.rivetPosition = *position;
            o.rivet = *value;
        } else if (name == "--kind") {
            auto kind = parseKind(*value);
            if (!kind) return fail(unknownKind(*value));
            o.input.jointKind = *kind;
        } else if (name == "--kr") {
            o.input.plateStress = *value;
        } else if (name == "--kn") {
            o.input.rivetStress = *value;
        } else if (name == "--format") {
            if (*value == "tsv")
                o.format = Format::Tsv;
            else if (*value == "json")
                o.format = Format::Json;
            else
                return fail("unknown format '" + visible(*value) + "' (tsv or json)");
        } else if (name == "--lang") {
            const auto language = core::languageFromCode(*value);
            if (!language) return fail("unknown language '" + visible(*value) + "' (pl or en)");
            o.language = *language;
        } else if (name == "--jobs") {
            const auto jobs = parseJobs(*value);
            if (!jobs) return fail("--jobs takes a whole number from 0 (one per processor) to " +
                                   std::to_string(kMaxJobs));
            o.jobs = *jobs;
            // Needed because "--jobs 1" leaves the same number as the default, and the check after
            // the loop must tell them apart.
            o.jobsGiven = true;
        } else if (name == "--report") {
            // With "--report=" refused here, a path that is set is never empty.
            if (value->empty()) return fail("option '--report' needs a file name");
            o.reportPath = *value;
        } else if (name == "--input" || name == "--save") {
            if (value->empty()) return fail("option '" + name + "' needs a file name");
            (name == "--input" ? o.inputPath : o.savePath) = *value;
        } else if (name == "--project" || name == "--element" || name == "--author" || name == "--checker" ||
                   name == "--note") {
            std::string& field = name == "--project"   ? o.project.project
                                 : name == "--element" ? o.project.element
                                 : name == "--author"  ? o.project.author
                                 : name == "--checker" ? o.project.checker
                                                       : o.project.note;
            field = *value;
            if (projectOption.empty()) projectOption = name;
        } else {
            if (!isDecimalSeparator(*value))
                return fail("the decimal separator must be one character that is not a digit, sign, E, e, "
                            "space, TAB or control character");
            o.separator = *value;
        }
    }
    // Checks between options wait until the loop is over, so the order of the arguments doesn't
    // matter: "--batch --force 5" fails just like "--force 5 --batch".
    if (o.batch && !caseOption.empty()) return fail("'" + caseOption + "' cannot be used with --batch");
    if (!projectOption.empty() && !o.reportPath && !o.savePath)
        return fail("'" + projectOption + "' belongs to the note: it needs --report or --save");
    if (o.jobsGiven && !o.batch) return fail("--jobs is used with --batch");
    if (o.listGrades && (o.batch || !caseOption.empty()))
        return fail("--list-grades cannot be used with a case or --batch");
    return result;
}

core::CaseData givenCase(const Options& options, const core::CaseData* file)
{
    // Converted even when there is a file, so that overriding values are already in the form
    // CaseData holds.
    core::CaseData fromOptions = core::caseOf(options.input);
    fromOptions.project = options.project;
    if (file == nullptr) return fromOptions;
    // Asks whether the option was named, not whether its value differs from the default, so an
    // explicit "--note=" clears the file's note.
    const auto given = [&options](std::string_view name) {
        return std::find(options.given.begin(), options.given.end(), name) != options.given.end();
    };
    // Works on a copy, leaving the caller's case as it was. A field without a line below would
    // keep the file's value even when its option is given.
    core::CaseData data = *file;
    if (given("--force")) data.force = fromOptions.force;
    if (given("--thickness")) data.thickness = fromOptions.thickness;
    if (given("--per-row")) data.perRow = fromOptions.perRow;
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
    return data;
}

std::optional<std::string> parseBatchLine(std::string_view line, core::CalculationInput& in, GivenGrades& grades)
{
    if (line.find('\r') != std::string_view::npos) return std::string("a carriage return (CR) inside the line");
    constexpr std::size_t kMaxFields = 8;
    std::array<std::string_view, kMaxFields> fields;
    std::size_t count = 0;
    // n TABs make n + 1 fields, empty ones included: "5", TAB, TAB, "7" gives "5", "" and "7". A
    // TAB at the end adds an empty last field.
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        // Fields past the eighth are counted but not stored, so the array isn't overrun and the
        // message still gives the full number.
        if (count < kMaxFields) fields[count] = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
        ++count;
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    // Seven fields are refused: a line with kr but no kn still needs the TAB before the empty
    // eighth field.
    if (count != 6 && count != 8)
        return "expected 6 or 8 TAB-separated fields, found " + std::to_string(count);
    const auto plate = parsePlateGrade(fields[3]);
    if (!plate) return "unknown plate grade '" + visible(fields[3]) + "'";
    const auto rivet = parseRivetGrade(fields[4]);
    if (!rivet) return "unknown rivet grade '" + visible(fields[4]) + "'";
    const auto kind = parseKind(fields[5]);
    if (!kind) return unknownKind(fields[5]);
    // Nothing is written before this point, so a malformed line leaves `in` and `grades` holding
    // their previous contents.
    in.force.assign(fields[0]);
    in.thickness.assign(fields[1]);
    in.perRow.assign(fields[2]);
    in.platePosition = *plate;
    in.rivetPosition = *rivet;
    in.jointKind = *kind;
    // These are views, valid only as long as the text behind `line` is.
    grades.plate = fields[3];
    grades.rivet = fields[4];
    // An empty field clears the stress; otherwise a string left from an earlier line is reused,
    // and a new one is made only when there is none.
    auto given = [](std::optional<std::string>& stress, std::string_view text) {
        if (text.empty())
            stress.reset();
        else if (stress)
            stress->assign(text);
        else
            stress.emplace(text);
    };
    // A line of 6 fields passes empty text here, so stresses from the previous line aren't carried
    // over.
    given(in.plateStress, count == 8 ? fields[6] : std::string_view{});
    given(in.rivetStress, count == 8 ? fields[7] : std::string_view{});
    // Here an empty optional means success, the opposite of the parse functions above.
    return std::nullopt;
}

}  // namespace cli
