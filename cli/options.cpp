#include "cli/options.h"

#include "core/Dane.h"

#include <charconv>

namespace cli {

namespace {

std::optional<int> parseGrade(const std::string& text, const core::GradeTable& table)
{
    if (text == core::kOtherGrade) return 0;
    for (int row = core::GradeTable::kFirstRow; row <= core::GradeTable::kLastRow; ++row)
        if (text == table[row].Name) return row;
    if (text.size() >= 2 && text[0] == '#') {
        int position = 0;
        const char* first = text.data() + 1;
        const char* last = text.data() + text.size();
        auto [end, ec] = std::from_chars(first, last, position);
        if (ec == std::errc{} && end == last && position >= -1 && position <= core::GradeTable::kLastRow)
            return position;
    }
    return std::nullopt;
}

// One character, as UTF-8, that can stand inside a line of output.
bool isSeparator(const std::string& text)
{
    if (text.empty()) return false;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || text.size() != length) return false;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return false;
    return lead >= 0x20 && lead != 0x7F;
}

}  // namespace

std::optional<int> parsePlateGrade(const std::string& text) { return parseGrade(text, core::PlateGrades); }

std::optional<int> parseRivetGrade(const std::string& text) { return parseGrade(text, core::RivetGrades); }

std::optional<int> parseKind(const std::string& text)
{
    if (text == "lap") return core::Lap;
    if (text == "cover") return core::CoverPlate;
    return std::nullopt;
}

Parsed parseArguments(const std::vector<std::string>& args)
{
    Parsed result;
    Options& o = result.options;
    auto fail = [&result](std::string message) {
        result.error = UsageError{std::move(message)};
        return result;
    };
    std::string caseOption;  // the first option that describes a single case
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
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
        const bool known = name == "--force" || name == "--thickness" || name == "--per-row" || name == "--plate" ||
                           name == "--rivet" || name == "--kind" || name == "--decimal-separator" ||
                           name == "--report";
        if (!known) return fail("unknown option '" + args[i] + "'");
        if (!value) {
            if (i + 1 == args.size()) return fail("option '" + name + "' needs a value");
            value = args[++i];
        }
        if (name != "--decimal-separator" && caseOption.empty()) caseOption = name;
        if (name == "--force") {
            o.input.force = *value;
        } else if (name == "--thickness") {
            o.input.thickness = *value;
        } else if (name == "--per-row") {
            o.input.perRow = *value;
        } else if (name == "--plate") {
            auto position = parsePlateGrade(*value);
            if (!position) return fail("unknown plate grade '" + *value + "'");
            o.input.platePosition = *position;
        } else if (name == "--rivet") {
            auto position = parseRivetGrade(*value);
            if (!position) return fail("unknown rivet grade '" + *value + "'");
            o.input.rivetPosition = *position;
        } else if (name == "--kind") {
            auto kind = parseKind(*value);
            if (!kind) return fail("unknown joint kind '" + *value + "' (lap or cover)");
            o.input.jointKind = *kind;
        } else if (name == "--report") {
            if (value->empty()) return fail("option '--report' needs a file name");
            o.reportPath = *value;
        } else {
            if (!isSeparator(*value)) return fail("the decimal separator must be one printable character");
            o.separator = *value;
        }
    }
    if (o.batch && !caseOption.empty()) return fail("'" + caseOption + "' cannot be used with --batch");
    return result;
}

BatchCase parseBatchLine(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    BatchCase result;
    if (fields.size() != 6) {
        result.invalid = "expected 6 TAB-separated fields, found " + std::to_string(fields.size());
        return result;
    }
    core::CalculationInput& in = result.input;
    in.force = fields[0];
    in.thickness = fields[1];
    in.perRow = fields[2];
    auto plate = parsePlateGrade(fields[3]);
    auto rivet = parseRivetGrade(fields[4]);
    auto kind = parseKind(fields[5]);
    if (!plate)
        result.invalid = "unknown plate grade '" + fields[3] + "'";
    else if (!rivet)
        result.invalid = "unknown rivet grade '" + fields[4] + "'";
    else if (!kind)
        result.invalid = "unknown joint kind '" + fields[5] + "' (lap or cover)";
    else {
        in.platePosition = *plate;
        in.rivetPosition = *rivet;
        in.jointKind = *kind;
    }
    return result;
}

}  // namespace cli
