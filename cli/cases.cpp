// SPDX-License-Identifier: MIT
#include "cli/cases.h"

#include "cli/json_line.h"
#include "core/Dane.h"
#include "core/box_text.h"
#include "core/data_file.h"
#include "core/joint_kinds.h"
#include "core/errors.h"
#include "core/numtext.h"

#include <nlohmann/json.hpp>

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

namespace cli {

namespace {

constexpr std::size_t kOutputs = core::kOutputCount;

std::size_t index(core::Output output) { return static_cast<std::size_t>(output); }

// "CONTROL\tCAPTION\t" of every output, built once for each language.
const std::array<std::string, kOutputs>& tsvPrefixes()
{
    using Prefixes = std::array<std::string, kOutputs>;
    static const std::array<Prefixes, 2> prefixes = [] {
        std::array<Prefixes, 2> result;
        for (const core::Language language : {core::Language::Polish, core::Language::English})
            for (std::size_t i = 0; i < kOutputs; ++i) {
                const auto output = static_cast<core::Output>(i);
                result[static_cast<std::size_t>(language)][i]
                    .append(core::controlName(output))
                    .append("\t")
                    .append(core::text(core::captionText(output), language))
                    .append("\t");
            }
        return result;
    }();
    return prefixes[static_cast<std::size_t>(core::language())];
}

// Gathers the lines of one case in a small buffer of its own, so that each
// line costs two copies and the output grows in one append per case.
class TsvSink : public core::CalculationSink {
public:
    explicit TsvSink(std::string& out) : out_(out), prefixes_(tsvPrefixes()) {}
    TsvSink(const TsvSink&) = delete;
    TsvSink& operator=(const TsvSink&) = delete;
    ~TsvSink() override { flush(); }
    void show(core::Output output, const std::string& text) override { line(prefixes_[index(output)], text); }
    void warn(const std::string& message) override { line("message\t\t", message); }
    // PREFIX TEXT LF
    void line(std::string_view prefix, std::string_view text)
    {
        const std::size_t size = prefix.size() + text.size() + 1;
        if (size > kBuffer - used_) {
            flush();
            if (size > kBuffer) {
                out_.append(prefix).append(text).push_back('\n');
                return;
            }
        }
        char* to = buffer_ + used_;
        if (!prefix.empty()) std::memcpy(to, prefix.data(), prefix.size());  // an empty view may hold no address
        if (!text.empty()) std::memcpy(to + prefix.size(), text.data(), text.size());
        to[size - 1] = '\n';
        used_ += size;
    }
    void flush()
    {
        out_.append(buffer_, used_);
        used_ = 0;
    }

private:
    static constexpr std::size_t kBuffer = 1024;
    std::string& out_;
    const std::array<std::string, kOutputs>& prefixes_;
    std::size_t used_ = 0;
    char buffer_[kBuffer];
};

bool isPlainText(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80 || c == '"' || c == '\\')
            return false;
    return true;
}

// Keeps the texts as shown, one after another in a buffer of its own on the
// stack, for the JSON object written at the end in its own order: a text that
// needs no escape already as its JSON string, quotes included. (Texts longer
// than a number's, which no calculation shows, go to a string as they are.)
class CollectingSink : public core::CalculationSink {
public:
    // The texts shown are numbers (digits, "-", "E", "NAN", "INF") and the
    // separator: they need no escape when the separator needs none.
    const bool plainTexts = isPlainText(core::decimalSeparator());
    void show(core::Output output, const std::string& text) override
    {
        // A string at most kShort bytes long, with kShort bytes of the arena from its start.
        // (The size is read once: the bytes stored might otherwise be taken to change it.)
        const std::string_view view = text;
        const std::size_t used = used_;
        if (!plainTexts || view.size() + 2 > JsonLine::kShort || JsonLine::kShort > kArena - used)
            return keepLong(output, view);
        char* to = arena_ + used;
        *to = '"';
        JsonLine::copyShort(to + 1, view);
        to[view.size() + 1] = '"';
        spans_[index(output)] = {static_cast<std::uint32_t>(used), static_cast<std::uint32_t>(view.size() + 2), true,
                                 true};
        used_ = used + view.size() + 2;
    }
    // Whether every output was shown and is kept as its JSON string.
    bool allQuoted() const
    {
        bool all = true;
        for (const Span& span : spans_) all &= span.quoted;
        return all;
    }
    void warn(const std::string&) override { warned = true; }
    bool shown(core::Output output) const { return spans_[index(output)].shown; }
    // The text shown in `output` (the calculation got there), as it stands.
    std::string_view text(core::Output output) const
    {
        const Span& span = spans_[index(output)];
        if (!span.quoted) return std::string_view(long_).substr(span.begin, span.size);
        return {arena_ + span.begin + 1, span.size - 2};
    }
    // Whether the text is kept as its JSON string (at most JsonLine::kShort bytes).
    bool quoted(core::Output output) const { return spans_[index(output)].quoted; }
    // That string, at `to` with room for JsonLine::kShort bytes; where it ends.
    // The arena's kShort bytes from the string's start are copied whatever its
    // size (the bytes past it are overwritten or left unused): one fixed-size
    // copy, without a branch on the size that texts of a few bytes would make
    // hard to foresee.
    char* copyQuoted(char* to, core::Output output) const
    {
        const Span& span = spans_[index(output)];
        std::memcpy(to, arena_ + span.begin, JsonLine::kShort);
        return to + span.size;
    }
    // The text as its JSON string.
    void write(JsonLine& json, core::Output output) const
    {
        const Span& span = spans_[index(output)];
        if (span.quoted)
            json.shortFragment({arena_ + span.begin, span.size});
        else
            json.string(text(output));
    }
    bool warned = false;

private:
    // A text kept as it stands (apart, so that the usual show needs no more).
    __attribute__((noinline)) void keepLong(core::Output output, std::string_view text)
    {
        spans_[index(output)] = {static_cast<std::uint32_t>(long_.size()), static_cast<std::uint32_t>(text.size()),
                                 true, false};
        long_.append(text);
    }

    static constexpr std::size_t kArena = 512;
    struct Span {
        std::uint32_t begin, size;
        bool shown, quoted;
    };
    std::array<Span, kOutputs> spans_{};
    std::size_t used_ = 0;
    char arena_[kArena];
    std::string long_;
};

using Json = nlohmann::ordered_json;

std::string dump(const Json& json)
{
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void stringOrNull(JsonLine& json, const std::optional<std::string>& text)
{
    if (text)
        json.string(*text);
    else
        json.null();
}

// A material list as the data file holds it: its text, and the chosen entry's
// position and grade name when an entry is chosen.
void writeListFields(JsonLine& json, const core::ListState& list, const core::GradeTable& table)
{
    json.beginObject();
    json.key("text").string(list.text);
    if (list.position >= 0 && list.position <= core::GradeTable::kLastRow) {
        json.key("position").integer(list.position);
        json.key("grade").string(core::listEntry(table, list.position));
    }
    json.endObject();
}

constexpr std::size_t kListEntries = core::GradeTable::kLastRow + 1;

// The list object of each entry chosen as it stands in the list (the case of
// every batch line), written once.
std::array<std::string, kListEntries> entryObjects(const core::GradeTable& table)
{
    std::array<std::string, kListEntries> objects;
    for (std::size_t position = 0; position < kListEntries; ++position) {
        const auto row = static_cast<int>(position);
        JsonLine json(objects[position]);
        writeListFields(json, {std::string(core::listEntry(table, row)), row}, table);
    }
    return objects;
}

bool chosenEntry(int position) { return position >= 0 && position <= core::GradeTable::kLastRow; }

void writeList(JsonLine& json, const core::ListState& list, const core::GradeTable& table,
               const std::array<std::string, kListEntries>& entries)
{
    if (chosenEntry(list.position) && list.text == core::listEntry(table, list.position))
        return json.fragment(entries[static_cast<std::size_t>(list.position)]);
    writeListFields(json, list, table);
}

// The list of a calculation's position, as core::caseOf makes it: the entry
// chosen as it stands in the list, or the list as it starts.
void writeListAt(JsonLine& json, int position, const core::GradeTable& table,
                 const std::array<std::string, kListEntries>& entries)
{
    if (chosenEntry(position)) return json.fragment(entries[static_cast<std::size_t>(position)]);
    writeListFields(json, core::ListState{}, table);
}

// The fields of "input" as a data file holds them, in its order; `writeLists`
// writes the plate's and the rivet's lists after their keys.
struct InputFields {
    std::string_view thickness, force, perRow;
    int jointKind;
    const std::optional<std::string>& plateStress;
    const std::optional<std::string>& rivetStress;
    const core::ReportProject* project;  // none: no project fields
    const core::AdoptedTexts* adopted = nullptr;  // none: no values adopted for the checks
};

const std::array<std::string, kListEntries>& plateEntries()
{
    static const std::array<std::string, kListEntries> plates = entryObjects(core::PlateGrades);
    return plates;
}

const std::array<std::string, kListEntries>& rivetEntries()
{
    static const std::array<std::string, kListEntries> rivets = entryObjects(core::RivetGrades);
    return rivets;
}

// Each kind's option as its JSON string, written once.
using KindStrings = std::array<std::string, core::kJointKinds.size()>;
const KindStrings& kindStrings()
{
    static const KindStrings strings = [] {
        KindStrings result;
        for (std::size_t i = 0; i < result.size(); ++i) JsonLine(result[i]).string(core::kJointKinds[i].option);
        return result;
    }();
    return strings;
}

// The kind a file holds for a calculation's: one of the kinds; an index that
// no item has is taken as the first.
int fileKind(int jointKind) { return core::jointKind(jointKind).option.empty() ? core::Lap : jointKind; }

// "kind": the kind's option.
void writeKind(JsonLine& json, int kind)
{
    const KindStrings& strings = kindStrings();
    json.key("kind");
    if (kind >= 0 && static_cast<std::size_t>(kind) < strings.size() &&
        strings[static_cast<std::size_t>(kind)].size() <= JsonLine::kShort)
        json.shortFragment(strings[static_cast<std::size_t>(kind)]);
    else
        json.string(core::jointKind(kind).option);
}

// "input": the case as a data file holds it, field by field in the bytes
// core::writeCaseData writes on one line (the tests hold the two together).
// The start of "input": {"format":...,"version":...
const std::string& inputStart()
{
    static const std::string start = [] {
        std::string text;
        JsonLine fields(text);
        fields.beginObject();
        fields.key("format").string(core::kDataFormatName);
        fields.key("version").integer(core::kDataFormatVersion);
        fields.flush();
        return text;
    }();
    return start;
}

template <typename WriteLists>
void writeInput(JsonLine& json, const InputFields& data, WriteLists writeLists)
{
    json.key("input").fragment(inputStart());
    writeLists();
    json.key("thickness").string(data.thickness);
    json.key("force").string(data.force);
    json.key("per_row").string(data.perRow);
    writeKind(json, data.jointKind);
    if (data.plateStress) json.key("kr").string(*data.plateStress);
    if (data.rivetStress) json.key("kn").string(*data.rivetStress);
    // The values adopted for the checks that were typed, by their keys; none, no object.
    if (data.adopted != nullptr && !data.adopted->none()) {
        json.key("adopted").beginObject();
        bool first = true;
        for (const core::AdoptedField& field : core::kAdoptedFields)
            if (const auto& text = (*data.adopted)[field.key]) {
                json.fragment(std::string(first ? "\"" : ",\"") + std::string(field.fileKey) + "\":");
                json.string(*text);
                first = false;
            }
        json.endObject();
    }
    // The note's fields that hold text, in the data file's order; none, no object.
    if (data.project != nullptr && *data.project != core::ReportProject{}) {
        const core::ReportProject& fields = *data.project;
        json.key("project").beginObject();
        if (!fields.project.empty()) json.key("project").string(fields.project);
        if (!fields.element.empty()) json.key("element").string(fields.element);
        if (!fields.author.empty()) json.key("author").string(fields.author);
        if (!fields.checker.empty()) json.key("checker").string(fields.checker);
        if (!fields.note.empty()) json.key("note").string(fields.note);
        json.endObject();
    }
    json.endObject();
}

void writeInput(JsonLine& json, const core::CaseData& data)
{
    const InputFields fields{data.thickness, data.force,       data.perRow,  data.jointKind,
                             data.plateStress, data.rivetStress, &data.project, &data.adopted};
    writeInput(json, fields, [&] {
        json.key("plate");
        writeList(json, data.plate, core::PlateGrades, plateEntries());
        json.key("rivet");
        writeList(json, data.rivet, core::RivetGrades, rivetEntries());
    });
}

// The case of a calculation's input, as core::caseOf(input) would hold it,
// without building one.
void writeInput(JsonLine& json, const core::CalculationInput& input)
{
    const InputFields fields{input.thickness,  input.force,       input.perRow, fileKind(input.jointKind),
                             input.plateStress, input.rivetStress, nullptr};
    writeInput(json, fields, [&] {
        json.key("plate");
        writeListAt(json, input.platePosition, core::PlateGrades, plateEntries());
        json.key("rivet");
        writeListAt(json, input.rivetPosition, core::RivetGrades, rivetEntries());
    });
}

// Room for `,"name":{"text":"...","value":` and a number with its "}".
constexpr std::size_t kResultRoom = 64 + JsonLine::kShort + JsonLine::kNumber;

// One result: {"text": as shown, "value": the stored double}, or null when not reached.
template <JsonLine::Expect Form = JsonLine::Expect::ShortDecimal, std::size_t Size>
void writeResult(JsonLine& json, const char (&name)[Size], const CollectingSink& sink, core::Output output,
                 double value)
{
    static_assert(Size <= 16);
    if (sink.shown(output) && sink.quoted(output)) {
        // The usual result, in one run of pieces (a result always follows
        // "input", so it starts with a comma).
        char* to = json.reserve(kResultRoom);
        to = JsonLine::copyLiteral(to, R"(,")");
        to = JsonLine::copyLiteral(to, name);
        to = JsonLine::copyLiteral(to, R"(":{"text":)");
        to = sink.copyQuoted(to, output);
        to = JsonLine::copyLiteral(to, R"(,"value":)");
        to = JsonLine::writeNumber<Form>(to, value);
        *to++ = '}';
        return json.done(to);
    }
    json.key(name);
    if (!sink.shown(output)) return json.null();
    json.literal(R"({"text":)");
    sink.write(json, output);
    json.literal(R"(,"value":)");
    json.number(value);
    json.endObject();
}

// Digits alone, without a leading zero (but "0"), at most 18: a whole number's
// own decimal, as its integer would be written.
bool plainCount(std::string_view text)
{
    if (text.empty() || text.size() > 18 || (text[0] == '0' && text.size() > 1)) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The usual count (shown, kept quoted, plain digits) after `start`, which
// names it, without its closing brace: its value the shown digits, with the
// stored real before rounding.
template <std::size_t Size>
char* copyUsualCount(char* to, const char (&start)[Size], const CollectingSink& sink, double unrounded)
{
    constexpr core::Output kCount = core::Output::Label5;
    const std::string_view text = sink.text(kCount);
    to = JsonLine::copyLiteral(to, start);
    to = sink.copyQuoted(to, kCount);
    to = JsonLine::copyLiteral(to, R"(,"value":)");
    std::memcpy(to, text.data(), 18);  // the arena's bytes: see copyQuoted
    to += text.size();
    to = JsonLine::copyLiteral(to, R"(,"unrounded":)");
    return JsonLine::writeNumber<JsonLine::Expect::LongDecimal>(to, unrounded);
}

// The rivet count: the shown whole number, with the stored real before rounding.
void writeCount(JsonLine& json, const CollectingSink& sink, double unrounded)
{
    constexpr core::Output kCount = core::Output::Label5;
    if (sink.shown(kCount) && sink.quoted(kCount) && plainCount(sink.text(kCount))) {
        char* to = copyUsualCount(json.reserve(kResultRoom + 48), R"(,"n":{"text":)", sink, unrounded);
        *to++ = '}';
        return json.done(to);
    }
    json.key("n");
    if (!sink.shown(kCount)) return json.null();
    const std::string_view text = sink.text(kCount);
    std::int64_t whole = 0;
    std::from_chars(text.data(), text.data() + text.size(), whole);
    json.literal(R"({"text":)");
    sink.write(json, kCount);
    json.literal(R"(,"value":)");
    json.integer(whole);
    json.literal(R"(,"unrounded":)");
    json.number(unrounded);
    json.endObject();
}

// A piece of the usual line built once, in a block of a fixed size that is
// copied whole (the bytes past the piece are overwritten or left unused).
struct Piece {
    static constexpr std::size_t kSize = 64;
    char text[kSize]{};
    std::size_t size = 0;
    bool fits = false;  // false: too long for a block, the line is written the general way

    explicit Piece(std::string_view bytes) : size(bytes.size()), fits(bytes.size() <= kSize)
    {
        if (fits && !bytes.empty()) std::memcpy(text, bytes.data(), bytes.size());
    }
    Piece() = default;
    char* copy(char* to) const
    {
        std::memcpy(to, text, kSize);
        return to + size;
    }
};

// The pieces of the usual line that follow from the case's positions and kind.
struct LinePieces {
    Piece start;                                 // {"input":{"format":"nity","version":1
    std::array<Piece, kListEntries> plate, rivet;  // ,"plate":{...} of each entry chosen as it stands
    std::array<Piece, core::kJointKinds.size()> kind;  // ,"kind":"lap"
};

const LinePieces& linePieces()
{
    static const LinePieces pieces = [] {
        LinePieces result;
        result.start = Piece(R"({"input":)" + inputStart());
        for (std::size_t position = 0; position < kListEntries; ++position) {
            result.plate[position] = Piece(R"(,"plate":)" + plateEntries()[position]);
            result.rivet[position] = Piece(R"(,"rivet":)" + rivetEntries()[position]);
        }
        for (std::size_t i = 0; i < result.kind.size(); ++i) result.kind[i] = Piece(R"(,"kind":)" + kindStrings()[i]);
        return result;
    }();
    return pieces;
}

// The stress of each list entry as its JSON number, written once: a result
// whose value is the one here (the usual kr and kn) is copied from it.
struct StressNumber {
    std::uint64_t bits;
    std::size_t size;
    char text[JsonLine::kNumber];
};
using StressNumbers = std::array<StressNumber, kListEntries>;

StressNumbers stressNumbers(double (*stress)(int))
{
    StressNumbers numbers{};
    for (std::size_t position = 0; position < kListEntries; ++position) {
        const double value = stress(static_cast<int>(position));
        StressNumber& number = numbers[position];
        number.bits = std::bit_cast<std::uint64_t>(value);
        number.size = static_cast<std::size_t>(JsonLine::writeNumber(number.text, value) - number.text);
    }
    return numbers;
}

// `value` as its JSON number at `to`, from `known` when it is that value.
inline __attribute__((always_inline)) char* writeStress(char* to, double value, const StressNumber& known)
{
    if (std::bit_cast<std::uint64_t>(value) != known.bits) return JsonLine::writeNumber(to, value);
    static_assert(JsonLine::kNumber >= 32);
    std::memcpy(to, known.text, 32);  // a stress is a short number
    return to + known.size;
}

// `},"name":{"text":"...","value":...`: the result's text and its stored
// double, after the `}` that ends what came before (its own `}` comes with
// what follows).
template <JsonLine::Expect Form = JsonLine::Expect::ShortDecimal, std::size_t Size>
inline __attribute__((always_inline)) char* usualResult(char* to, const char (&start)[Size], const CollectingSink& sink,
                                                       core::Output output, double value,
                                                       const StressNumber* known = nullptr)
{
    to = JsonLine::copyLiteral(to, start);
    to = sink.copyQuoted(to, output);
    to = JsonLine::copyLiteral(to, R"(,"value":)");
    return known != nullptr ? writeStress(to, value, *known) : JsonLine::writeNumber<Form>(to, value);
}

// The room a usual line can take, each step counted with what it copies past
// its end: the input's four pieces and five texts after their keys, ten
// results of a name, a quoted text and a number, the count's extra fields and
// the end.
constexpr std::size_t kTextRoom = 16 + JsonLine::kPlainRoom;
constexpr std::size_t kUsualResultRoom = 24 + JsonLine::kShort + 16 + JsonLine::kNumber;
constexpr std::size_t kUsualLineRoom = 4 * Piece::kSize + 5 * kTextRoom + 1 + 10 * kUsualResultRoom + 32 + 32;

// The usual batch line, from its calculation's input, in one pass through a
// buffer on the stack and one append: every result shown as a short plain
// text, the count a plain whole number, both lists at an entry, the input's
// texts short and plain. The same bytes as the general way; false, and
// nothing written, for any other case.
bool writeUsualLine(const core::CalculationInput& input, const CollectingSink& sink, const core::JointValues& values,
                    std::string& out)
{
    using core::Output;
    constexpr Output kCount = Output::Label5;
    if (!sink.allQuoted() || !plainCount(sink.text(kCount))) return false;
    if (!chosenEntry(input.platePosition) || !chosenEntry(input.rivetPosition)) return false;
    const int kind = fileKind(input.jointKind);
    if (kind < 0 || static_cast<std::size_t>(kind) >= core::kJointKinds.size()) return false;
    const LinePieces& pieces = linePieces();
    const Piece& plate = pieces.plate[static_cast<std::size_t>(input.platePosition)];
    const Piece& rivet = pieces.rivet[static_cast<std::size_t>(input.rivetPosition)];
    const Piece& kindPiece = pieces.kind[static_cast<std::size_t>(kind)];
    if (!pieces.start.fits || !plate.fits || !rivet.fits || !kindPiece.fits) return false;

    char line[kUsualLineRoom];
    char* to = pieces.start.copy(line);
    to = plate.copy(to);
    to = rivet.copy(to);
    to = JsonLine::copyLiteral(to, R"(,"thickness":)");
    if ((to = JsonLine::plainString(to, input.thickness)) == nullptr) return false;
    to = JsonLine::copyLiteral(to, R"(,"force":)");
    if ((to = JsonLine::plainString(to, input.force)) == nullptr) return false;
    to = JsonLine::copyLiteral(to, R"(,"per_row":)");
    if ((to = JsonLine::plainString(to, input.perRow)) == nullptr) return false;
    to = kindPiece.copy(to);
    if (input.plateStress) {
        to = JsonLine::copyLiteral(to, R"(,"kr":)");
        if ((to = JsonLine::plainString(to, *input.plateStress)) == nullptr) return false;
    }
    if (input.rivetStress) {
        to = JsonLine::copyLiteral(to, R"(,"kn":)");
        if ((to = JsonLine::plainString(to, *input.rivetStress)) == nullptr) return false;
    }

    static const StressNumbers plateStresses = stressNumbers(core::plateStress);
    static const StressNumbers rivetStresses = stressNumbers(core::rivetStress);
    to = usualResult(to, R"(},"kr":{"text":)", sink, Output::Edit3, values.kr,
                     &plateStresses[static_cast<std::size_t>(input.platePosition)]);
    to = usualResult(to, R"(},"kn":{"text":)", sink, Output::Edit5, values.kn,
                     &rivetStresses[static_cast<std::size_t>(input.rivetPosition)]);
    to = usualResult(to, R"(},"d":{"text":)", sink, Output::Label8, values.d);
    to = copyUsualCount(to, R"(},"n":{"text":)", sink, values.n);
    to = usualResult(to, R"(},"t":{"text":)", sink, Output::Label17, values.t);
    to = usualResult(to, R"(},"e":{"text":)", sink, Output::Label18, values.e);
    to = usualResult(to, R"(},"e1":{"text":)", sink, Output::Label19, values.e1);
    to = usualResult(to, R"(},"a":{"text":)", sink, Output::Label20, values.a);
    // The widths are quotients: many digits.
    to = usualResult<JsonLine::Expect::LongDecimal>(to, R"(},"b":{"text":)", sink, Output::Label22, values.b);
    to = usualResult<JsonLine::Expect::LongDecimal>(to, R"(},"bmin":{"text":)", sink, Output::Label26, values.bMin);
    to = sink.warned ? JsonLine::copyLiteral(to, "},\"warning\":true,\"error\":null}\n")
                     : JsonLine::copyLiteral(to, "},\"warning\":false,\"error\":null}\n");
    out.append(line, static_cast<std::size_t>(to - line));
    return true;
}

// The calculation, recorded on the way when a record is asked for.
void calculate(const core::CalculationInput& input, core::JointValues& values, core::CalculationSink& sink,
               core::Run* record)
{
    if (record == nullptr) return core::calculate(input, values, sink);
    core::RunRecorder recorder(&sink);
    core::calculate(input, values, recorder);
    *record = recorder.run(input, values);
}

}  // namespace

bool CaseWriter::run(const core::CalculationInput& input, std::string& out, core::Run* record,
                     const core::CaseData* asGiven) const
{
    if (format_ != Format::Tsv) return runJson(input, out, record, asGiven);
    core::JointValues values;  // every case starts from the start-up state
    TsvSink sink(out);
    bool done = true;
    try {
        calculate(input, values, sink, record);
    } catch (const core::Error& error) {
        // As the error box shows it (the box's rule), then escaped for the line.
        sink.line("error\t\t", escaped(core::boxText(core::withFullStop(error.message()))));
        done = false;
    }
    if (batch_) sink.line({}, {});
    return done;
}

// A case as its JSON line (kept apart, so that the TSV path of run() stays as
// small as the compiler inlines its sink's lines into).
__attribute__((noinline)) bool CaseWriter::runJson(const core::CalculationInput& input, std::string& out,
                                                   core::Run* record, const core::CaseData* asGiven) const
{
    core::JointValues values;  // every case starts from the start-up state
    CollectingSink sink;
    std::optional<std::string> failure;
    try {
        calculate(input, values, sink, record);
    } catch (const core::Error& error) {
        failure = core::boxText(core::withFullStop(error.message()));
    }
    if (asGiven == nullptr && !failure && writeUsualLine(input, sink, values, out)) return true;
    using core::Output;
    JsonLine json(out);
    json.beginObject();
    if (asGiven != nullptr)
        writeInput(json, *asGiven);
    else
        writeInput(json, input);
    writeResult(json, "kr", sink, Output::Edit3, values.kr);
    writeResult(json, "kn", sink, Output::Edit5, values.kn);
    writeResult(json, "d", sink, Output::Label8, values.d);
    writeCount(json, sink, values.n);
    writeResult(json, "t", sink, Output::Label17, values.t);
    writeResult(json, "e", sink, Output::Label18, values.e);
    writeResult(json, "e1", sink, Output::Label19, values.e1);
    writeResult(json, "a", sink, Output::Label20, values.a);
    // The widths are quotients: many digits.
    writeResult<JsonLine::Expect::LongDecimal>(json, "b", sink, Output::Label22, values.b);
    writeResult<JsonLine::Expect::LongDecimal>(json, "bmin", sink, Output::Label26, values.bMin);
    json.key("warning").boolean(sink.warned);
    json.key("error");
    stringOrNull(json, failure);
    json.endObject();
    json.endLine();
    return !failure;
}

void CaseWriter::invalid(std::string_view reason, std::string& out) const
{
    if (format_ == Format::Tsv) {
        out.append("invalid\t\t").append(reason).push_back('\n');
        if (batch_) out.push_back('\n');
    } else {
        JsonLine json(out);
        json.beginObject();
        json.key("invalid").string(reason);
        json.endObject();
        json.endLine();
    }
}

void writeGrades(Format format, std::string& out)
{
    for (int row = core::GradeTable::kFirstRow; row <= core::GradeTable::kLastRow; ++row) {
        const core::Grade& plate = core::PlateGrades[row];
        const core::Grade& rivet = core::RivetGrades[row];
        if (format == Format::Tsv) {
            out.append(std::to_string(row)).append("\t").append(plate.Name).append("\t").append(rivet.Name);
            out.append("\t").append(std::to_string(plate.Kr)).append("\t").append(std::to_string(rivet.Kt));
        } else {
            out.append(dump(Json{{"position", row},
                                 {"plate", plate.Name},
                                 {"rivet", rivet.Name},
                                 {"kr", plate.Kr},
                                 {"kn", rivet.Kt}}));
        }
        out.push_back('\n');
    }
}

}  // namespace cli
