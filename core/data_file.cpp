// SPDX-License-Identifier: MIT
#include "core/data_file.h"

#include "core/box_text.h"
#include "core/joint_kinds.h"
#include "core/numtext.h"
#include "core/separator_rule.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace core {

namespace {

using Json = nlohmann::ordered_json;

// Where the first byte of a malformed UTF-8 sequence stands, if any: overlong
// forms, surrogates and codes above U+10FFFF are malformed too.
std::optional<std::size_t> badUtf8At(std::string_view text)
{
    // At the top of each pass i stands on the first byte of a sequence, so a returned offset names
    // where the bad sequence starts, not the byte inside it that failed: for the bytes 61 C3 28
    // the result is 1, not 2.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 could only begin overlong two-byte forms, so the range starts at C2. They fall
        // through to the last branch, together with stray continuation bytes 80..BF and the bytes
        // F5..FF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // overlong
            if (lead == 0xED) high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // overlong
            if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
        } else {
            return i;
        }
        // A sequence cut off by the end of the text is malformed. The test must come before the
        // loop, which reads text[i + k] without a check of its own.
        if (i + length > text.size()) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            // Only the second byte has a narrowed range; later ones take 80..BF. So E0 80 80 fails
            // because 80 is below A0, and ED A0 80 fails because A0 is above 9F.
            const unsigned char from = k == 1 ? low : 0x80, to = k == 1 ? high : 0xBF;
            if (next < from || next > to) return i;
        }
        i += length;
    }
    return std::nullopt;
}

// A text quoted in a reason, cut after 40 characters so that a reason stays one line's worth.
std::string inQuotes(std::string_view text)
{
    constexpr std::size_t kShown = 40;
    std::size_t end = 0, characters = 0;
    while (end < text.size() && characters < kShown) {
        // Steps over one lead byte and then its continuation bytes (10xxxxxx), so the cut falls
        // between characters and a multi-byte letter is not split.
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        ++characters;
    }
    std::string result(text.substr(0, end));
    // The ellipsis appears only when something was left out: 40 characters are shown whole, 41
    // become 40 and the ellipsis.
    if (end < text.size()) result += "…";
    return filled(Text::Quoted, {result});
}

// The reason a reading stops with.
struct Refusal {
    // Already worded for the user when thrown. The reading helpers throw it from any depth, and
    // readCaseData turns it into the string side of CaseReading.
    std::string reason;
};

// Gives a quoted path such as plate.text, or the bare key when `object` is empty, which stands for
// the top level. The parts are joined before quoting, so the 40-character cut applies to the whole
// path.
std::string fieldName(std::string_view object, std::string_view key)
{
    return inQuotes(object.empty() ? std::string(key) : std::string(object) + "." + std::string(key));
}

// Returns a reference into `object`, valid only while that document lives. A null value counts as
// present here and is refused later by the caller's type check.
const Json& required(const Json& object, std::string_view where, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end()) throw Refusal{filled(Text::MissingField, {fieldName(where, key)})};
    return *it;
}

// This overload hides core::text from plain lookup inside the unnamed namespace. Calls such as
// text(tableName) still reach core::text through their Text argument; where that should be
// explicit, write core::text.
std::string text(const Json& object, std::string_view where, const char* key)
{
    const Json& value = required(object, where, key);
    if (!value.is_string()) throw Refusal{filled(Text::NotText, {fieldName(where, key)})};
    return value.get<std::string>();
}

// An optional text: absent or null is none.
std::optional<std::string> optionalText(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw Refusal{filled(Text::NotText, {fieldName("", key)})};
    return it->get<std::string>();
}

// A whole number in [low, high]; a number with a fraction or exponent part is not one.
std::optional<std::int64_t> wholeNumber(const Json& value, std::int64_t low, std::int64_t high)
{
    std::int64_t number = 0;
    if (value.is_number_unsigned()) {
        // The comparison is made unsigned, before the cast: 18446744073709551615 would otherwise
        // turn into -1 and could pass as in range. It relies on `high` not being negative, which
        // holds for the callers here.
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) return std::nullopt;
        number = static_cast<std::int64_t>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        number = value.get<std::int64_t>();
    } else {
        // The parser stores 2.0 and 2e0 as floating-point numbers, so both end here even though
        // their value is whole.
        return std::nullopt;
    }
    if (number < low || number > high) return std::nullopt;
    return number;
}

// Checks that text, position and grade agree with each other and with `table`, so a list that gets
// through with a position shows exactly that entry. `key` is the list's name in the document and
// `tableName` is used only in the reasons.
ListState readList(const Json& document, const char* key, const GradeTable& table, Text tableName)
{
    const Json& list = required(document, "", key);
    if (!list.is_object()) throw Refusal{filled(Text::NotObject, {fieldName("", key)})};
    ListState state;
    state.text = text(list, key, "text");
    const bool hasPosition = list.contains("position"), hasGrade = list.contains("grade");
    if (hasPosition != hasGrade)
        throw Refusal{filled(Text::OnlyTogether, {fieldName(key, "position"), fieldName(key, "grade")})};
    // A list that was typed into keeps its text unchecked and the default position -1.
    if (!hasPosition) return state;
    const auto position = wholeNumber(list.at("position"), 0, GradeTable::kLastRow);
    if (!position)
        throw Refusal{filled(Text::NotPosition, {fieldName(key, "position"), std::to_string(GradeTable::kLastRow)})};
    state.position = static_cast<int>(*position);
    const std::string grade = text(list, key, "grade");
    // The file names the grades as the Polish lists do, whatever the interface's language.
    constexpr Language kFileLanguage = Language::Polish;
    // First asks whether the grade is in the table at all, so that an unknown name and a known
    // name at the wrong position get different reasons. Entry 0 has no grade row, hence its
    // separate comparison.
    bool known = grade == core::text(Text::OtherGrade, kFileLanguage);
    for (int row = GradeTable::kFirstRow; row <= GradeTable::kLastRow; ++row) known = known || grade == table[row].Name;
    if (!known) throw Refusal{filled(Text::UnknownGrade, {inQuotes(grade), text(tableName)})};
    const std::string_view entry = listEntry(table, state.position, kFileLanguage);
    if (grade != entry)
        throw Refusal{filled(Text::WrongGrade,
                             {std::to_string(state.position), text(tableName), inQuotes(entry), inQuotes(grade)})};
    // A field that showed entry 0 in English ("Other") showed that entry too;
    // the field shows it in the language in use.
    if (state.text == listEntry(table, state.position, Language::English))
        state.text = listEntry(table, state.position);
    else if (state.text == entry)
        state.text = listEntry(table, state.position);
    else
        throw Refusal{filled(Text::WrongListText, {text(tableName), inQuotes(state.text), inQuotes(entry)})};
    return state;
}

// The fields of "project", named as the note's header fields are.
struct ProjectField {
    const char* key;
    std::string ReportProject::*member;
};
// Both readProject and writeCaseData walk this table, so an entry added here is read and written
// alike. Its order is the order of the keys in the file.
constexpr std::array<ProjectField, 5> kProjectFields = {{
    {"project", &ReportProject::project},
    {"element", &ReportProject::element},
    {"author", &ReportProject::author},
    {"checker", &ReportProject::checker},
    {"note", &ReportProject::note},
}};

// The note's fields: an optional object of optional texts (null is absent, as for "kr").
ReportProject readProject(const Json& document)
{
    ReportProject project;
    const auto it = document.find("project");
    if (it == document.end() || it->is_null()) return project;
    if (!it->is_object()) throw Refusal{"pole „project” nie jest obiektem"};
    for (const ProjectField& field : kProjectFields) {
        const auto value = it->find(field.key);
        if (value == it->end() || value->is_null()) continue;
        if (!value->is_string()) throw Refusal{"pole " + fieldName("project", field.key) + " nie jest tekstem"};
        project.*field.member = value->get<std::string>();
    }
    return project;
}

// The values adopted for the checks: an optional object of optional texts
// (null is absent); keys this version does not know are ignored.
AdoptedTexts readAdopted(const Json& document)
{
    // Starts with nothing adopted and looks up just the keys of kAdoptedFields. An empty string in
    // the file is stored as a typed value, unlike null.
    AdoptedTexts adopted;
    const auto it = document.find("adopted");
    if (it == document.end() || it->is_null()) return adopted;
    if (!it->is_object()) throw Refusal{filled(Text::NotObject, {fieldName("", "adopted")})};
    for (const AdoptedField& field : kAdoptedFields) {
        const std::string key(field.fileKey);
        const auto value = it->find(key);
        if (value == it->end() || value->is_null()) continue;
        if (!value->is_string()) throw Refusal{filled(Text::NotText, {fieldName("adopted", key)})};
        adopted[field.key] = value->get<std::string>();
    }
    return adopted;
}

// Parses JSON, refusing an object that names a field twice (which value
// would count is not for the reader to guess).
Json parseJson(std::string_view bytes)
{
    // A stack with one set of names per open object, so the same key may stand in both "plate" and
    // "rivet" and only a repeat within one object counts. Arrays push nothing, since keys occur
    // only in objects.
    std::vector<std::set<std::string>> keys;
    std::optional<std::string> repeated;
    const auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start: keys.emplace_back(); break;
        case Json::parse_event_t::object_end: keys.pop_back(); break;
        case Json::parse_event_t::key:
            // insert() reports false in `second` for a name already there. Only the first repeat
            // is kept, and it is reported after parsing, so a syntax error further on takes
            // precedence.
            if (!keys.back().insert(parsed.get<std::string>()).second && !repeated) repeated = parsed.get<std::string>();
            break;
        default: break;
        }
        // True keeps the parsed value; returning false would drop it from the document.
        return true;
    };
    Json document;
    try {
        document = Json::parse(bytes.begin(), bytes.end(), callback);
    } catch (const Json::parse_error& error) {
        throw Refusal{filled(Text::NotJson, {std::to_string(error.byte)})};
    } catch (const Json::out_of_range&) {  // a number beyond a double, such as 1E400
        throw Refusal{std::string(text(Text::NumberOutOfRange))};
    }
    if (repeated) throw Refusal{filled(Text::RepeatedField, {inQuotes(*repeated)})};
    return document;
}

// Checks run from the outside in, and the first to fail gives the only reason: size, encoding,
// JSON, format name, version, then the fields in the order they are read below.
CaseData readDocument(std::string_view bytes)
{
    // Comes first so that an oversized input is neither scanned nor parsed. A file of exactly
    // kDataFileLimit bytes is still accepted.
    if (bytes.size() > kDataFileLimit) throw Refusal{std::string(text(Text::TooLarge))};
    // Done before parsing so that bad encoding gets its own reason instead of a JSON error. The
    // offset counts from 0 and the message from 1.
    if (const auto at = badUtf8At(bytes))
        throw Refusal{filled(Text::NotUtf8, {std::to_string(*at + 1)})};
    const Json document = parseJson(bytes);
    if (!document.is_object()) throw Refusal{std::string(text(Text::NoObject))};
    const auto format = document.find("format");
    // A missing or non-text format gets the same reason as a wrong one: some other JSON file is
    // simply not a data file, and no field of it is named.
    if (format == document.end() || !format->is_string() || format->get<std::string>() != kDataFormatName)
        throw Refusal{std::string(text(Text::NotDataFile))};
    const Json& version = required(document, "", "version");
    // The full range is allowed so that a version such as 2 is read and can be named in the
    // refusal, while 1.0 or "1" is refused as not whole.
    const auto number = wholeNumber(version, INT64_MIN, INT64_MAX);
    if (!number) throw Refusal{std::string(text(Text::VersionNotWhole))};
    if (*number != kDataFormatVersion)
        throw Refusal{filled(Text::OtherVersion, {std::to_string(*number), std::to_string(kDataFormatVersion)})};
    CaseData data;
    data.plate = readList(document, "plate", PlateGrades, Text::PlateTable);
    data.rivet = readList(document, "rivet", RivetGrades, Text::RivetTable);
    // Only the type is checked here. The number texts are kept as typed, so a text that is not a
    // number does not refuse the file at this point.
    data.thickness = text(document, "", "thickness");
    data.force = text(document, "", "force");
    data.perRow = text(document, "", "per_row");
    const std::string kind = text(document, "", "kind");
    // Replaces the default Lap; without it an unknown kind would pass silently as a lap joint.
    data.jointKind = -1;
    std::string kinds;
    for (std::size_t row = 0; row < kJointKinds.size(); ++row) {
        if (kind == kJointKinds[row].option) data.jointKind = static_cast<int>(row);
        // Builds the list of accepted options for the refusal, with the word for "or" before each
        // one but the first.
        kinds += (row == 0 ? std::string() : std::string(text(Text::Or))) + inQuotes(kJointKinds[row].option);
    }
    if (data.jointKind < 0) throw Refusal{filled(Text::UnknownKindValue, {inQuotes(kind), kinds})};
    data.plateStress = optionalText(document, "kr");
    data.rivetStress = optionalText(document, "kn");
    data.adopted = readAdopted(document);
    data.project = readProject(document);
    if (const auto typedWith = optionalText(document, "decimal_separator")) {
        if (!isUsableDecimalSeparator(*typedWith)) throw Refusal{filled(Text::UnusableSeparator, {inQuotes(*typedWith)})};
        data.separator = typedWith;
    }
    return data;
}

// The case's number texts as read with `separator`.
void readWith(CaseData& data, const std::string& separator)
{
    // Without a stated separator, or with the same one, the texts stay as they are. Only number
    // texts are converted below; material names and the project's fields may hold commas of their
    // own.
    if (data.separator && *data.separator != separator) {
        for (std::string* text : {&data.thickness, &data.force, &data.perRow})
            *text = withSeparator(*text, *data.separator, separator);
        for (std::optional<std::string>* text : {&data.plateStress, &data.rivetStress})
            if (*text) **text = withSeparator(**text, *data.separator, separator);
        for (std::optional<std::string>& text : data.adopted.typed)
            if (text) *text = withSeparator(*text, *data.separator, separator);
    }
    // Cleared in every case: the texts now count as typed with the separator in use, and a kept
    // old one would be written beside them by the next save.
    data.separator.reset();
}

Json listJson(const ListState& list, const GradeTable& table)
{
    Json json{{"text", list.text}};
    // position and grade are written together or not at all, because readList refuses one without
    // the other. Position -1 leaves only the text.
    if (list.position >= 0 && list.position <= GradeTable::kLastRow) {
        json["position"] = list.position;
        json["grade"] = listEntry(table, list.position, Language::Polish);  // the file's names
    }
    return json;
}

// A position outside the table gives the default list: position -1 with its starting text.
ListState listOf(int position, const GradeTable& table)
{
    ListState list;
    if (position >= 0 && position <= GradeTable::kLastRow) {
        list.position = position;
        list.text = listEntry(table, position);
    }
    return list;
}

// At most 24 characters of a text, each that a file name cannot hold made "_".
std::string namePart(std::string_view text)
{
    std::string part;
    std::size_t characters = 0;
    // The limit counts characters, not bytes: each pass takes one lead byte with its continuation
    // bytes.
    for (std::size_t i = 0; i < text.size() && characters < 24; ++characters) {
        std::size_t end = i + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        const auto c = static_cast<unsigned char>(text[i]);
        // Tests a single byte, which is enough because every refused character is ASCII; the lead
        // byte of a longer sequence is 0x80 or above and matches none of them.
        const bool refused = c < 0x20 || c == 0x7F || std::string_view("<>:\"/\\|?*").find(text[i]) != std::string_view::npos;
        if (refused)
            part += '_';
        else
            part.append(text.substr(i, end - i));
        i = end;
    }
    return part;
}

}  // namespace

std::string writeCaseData(const CaseData& data, DataLayout layout)
{
    // The JSON library turns a list of pairs that each start with a string into an object. Being
    // ordered_json, it keeps the keys in the order they are added here.
    Json document{{"format", kDataFormatName}, {"version", kDataFormatVersion}};
    if (data.separator) document["decimal_separator"] = *data.separator;
    document["plate"] = listJson(data.plate, PlateGrades);
    document["rivet"] = listJson(data.rivet, RivetGrades);
    document["thickness"] = data.thickness;
    document["force"] = data.force;
    document["per_row"] = data.perRow;
    document["kind"] = jointKind(data.jointKind).option;
    if (data.plateStress) document["kr"] = *data.plateStress;
    if (data.rivetStress) document["kn"] = *data.rivetStress;
    if (!data.adopted.none()) {
        Json adopted = Json::object();
        for (const AdoptedField& field : kAdoptedFields)
            if (const auto& text = data.adopted[field.key]) adopted[std::string(field.fileKey)] = *text;
        document["adopted"] = std::move(adopted);
    }
    Json project = Json::object();
    for (const ProjectField& field : kProjectFields)
        if (const std::string& value = data.project.*field.member; !value.empty()) project[field.key] = value;
    if (!project.empty()) document["project"] = std::move(project);
    if (layout == DataLayout::OneLine) return document.dump(-1, ' ', false, Json::error_handler_t::replace);
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Only a Refusal becomes a reason; other exceptions, such as running out of memory, pass through
// to the caller. The separators are converted after the whole document has been accepted.
CaseReading readCaseData(std::string_view bytes, const std::string& separator)
{
    try {
        CaseData data = readDocument(bytes);
        readWith(data, separator);
        return data;
    } catch (const Refusal& refusal) {
        return refusal.reason;
    }
}

CaseReading readCaseData(std::string_view bytes) { return readCaseData(bytes, decimalSeparator()); }

// Two conditions guard against empty arguments. An empty `typedWith` is found at every position
// and would keep the loop going forever; an empty `separator` is found in every text and would
// block the change, so its search is skipped.
std::string withSeparator(std::string_view text, std::string_view typedWith, std::string_view separator)
{
    std::string result(text);
    if (typedWith.empty() || typedWith == separator || text.find(typedWith) == std::string_view::npos ||
        (!separator.empty() && text.find(separator) != std::string_view::npos))
        return result;
    for (std::size_t at = result.find(typedWith); at != std::string::npos; at = result.find(typedWith, at)) {
        result.replace(at, typedWith.size(), separator);
        // Moves past what was just inserted, so a separator that itself contains `typedWith` is
        // not replaced again.
        at += separator.size();
    }
    return result;
}

// Reports the first obstacle only: given stresses, then the main fields in the order listed, then
// the adopted values. A text of exactly kFieldLength units still fits.
std::optional<std::string> refusedByTheWindow(const CaseData& data)
{
    if (data.plateStress || data.rivetStress) return std::string(text(Text::StressGiven));
    // A field would hold less than the file says.
    const std::pair<const std::string*, Text> fields[] = {{&data.plate.text, Text::PlateMaterial},
                                                          {&data.thickness, Text::PlateThickness},
                                                          {&data.rivet.text, Text::RivetMaterial},
                                                          {&data.force, Text::TensileForce},
                                                          {&data.perRow, Text::RivetsPerRow}};
    for (const auto& [value, caption] : fields)
        if (fieldUnits(*value) > kFieldLength)
            return filled(Text::FieldTooLong, {inQuotes(text(caption)), std::to_string(kFieldLength)});
    for (const AdoptedField& field : kAdoptedFields)
        if (const auto& typed = data.adopted[field.key]; typed && fieldUnits(*typed) > kFieldLength)
            return filled(Text::FieldTooLong, {inQuotes(text(field.name)), std::to_string(kFieldLength)});
    return std::nullopt;
}

std::string notOpenedMessage(std::string_view fileName, std::string_view reason)
{
    return filled(Text::NotOpened, {fileName, reason});
}

// Passes the materials on as list positions, not texts, so a typed-in material arrives as -1. The
// adopted values, the project fields and the separator are not part of the result.
CalculationInput calculationInput(const CaseData& data)
{
    CalculationInput input;
    input.force = data.force;
    input.thickness = data.thickness;
    input.perRow = data.perRow;
    input.platePosition = data.plate.position;
    input.rivetPosition = data.rivet.position;
    input.jointKind = data.jointKind;
    input.plateStress = data.plateStress;
    input.rivetStress = data.rivetStress;
    return input;
}

// The reverse of calculationInput for the fields both share; adopted values, project and separator
// keep their defaults.
CaseData caseOf(const CalculationInput& input)
{
    CaseData data;
    data.plate = listOf(input.platePosition, PlateGrades);
    data.rivet = listOf(input.rivetPosition, RivetGrades);
    data.thickness = input.thickness;
    data.force = input.force;
    data.perRow = input.perRow;
    // A file holds one of the kinds; an index that no item has is taken as the first.
    data.jointKind = jointKind(input.jointKind).option.empty() ? Lap : input.jointKind;
    data.plateStress = input.plateStress;
    data.rivetStress = input.rivetStress;
    return data;
}

// Each part is cut to 24 characters, so the name has at most 81: 72 from the parts, 4 for the two
// hyphens and kN, and 5 for the suffix.
std::string suggestedFileName(const CaseData& data)
{
    return namePart(data.plate.text) + "-" + namePart(data.rivet.text) + "-" + namePart(data.force) + "kN" +
           std::string(kDataFileSuffix);
}

}  // namespace core
