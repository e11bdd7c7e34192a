// SPDX-License-Identifier: MIT
#include "cli/check_lines.h"

#include "core/errors.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

namespace cli {

namespace {

using Json = nlohmann::ordered_json;

// A number as JSON: null when it is not finite.
Json number(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

// Pairs the text as displayed with the raw number. A value that is not finite turns only "value"
// into null; the text stays.
Json textAndValue(const std::string& text, double value) { return Json{{"text", text}, {"value", number(value)}}; }

std::string_view fileKey(core::AdoptedKey key) { return core::adoptedField(key).fileKey; }

// The key goes out as it stands and only the cells are escaped, so a key must hold no TAB or line
// break. An empty key still leaves its TAB, which keeps the first cell in the third column:
// "summary", TAB, TAB, text.
void tsvLine(std::string& out, std::string_view kind, std::string_view key,
             std::initializer_list<std::string_view> cells)
{
    out.append(kind).append("\t").append(key);
    for (const std::string_view cell : cells) out.append("\t").append(escaped(cell));
    out.push_back('\n');
}

void writeTsv(const core::JointCheck& result, std::string& out)
{
    for (const core::AdoptedValue& value : result.adopted) tsvLine(out, "adopted", fileKey(value.key), {value.text});
    for (const core::Check& check : result.checks)
        tsvLine(out, "check", check.key, {check.value, check.allowable, check.utilisation, check.verdictText});
    // `governing` is an optional index into `checks`, so it must be tested before it is
    // dereferenced; without one the row is left out.
    if (result.governing) {
        const core::Check& governing = result.checks[*result.governing];
        tsvLine(out, "governing", governing.key, {governing.utilisation});
    }
    tsvLine(out, "summary", "", {result.summary});
    if (result.made) tsvLine(out, "length", "", {marked(result.length)});
    for (const core::RichText& remark : result.remarks) tsvLine(out, "remark", "", {marked(remark)});
}

Json checkJson(const core::Check& check)
{
    Json json{{"check", check.key},
              {"name", check.name},
              {"symbol", marked(check.symbol)},
              {"formula", marked(check.formula)},
              {"numbers", check.numbers},
              {"value", textAndValue(check.value, check.valueNumber)},
              {"relation", check.relation}};
    // Only a Within check reads `ranges`; the others read `allowableNumber`. A consumer tells the
    // two apart by whether "allowable" holds "ranges" or "value".
    if (check.bound == core::Bound::Within) {
        Json ranges = Json::array();
        for (const core::Range& range : check.ranges)
            ranges.push_back(Json::array({number(range.low), number(range.high)}));
        json["allowable"] = Json{{"text", check.allowable}, {"ranges", std::move(ranges)}};
    } else {
        json["allowable"] = textAndValue(check.allowable, check.allowableNumber);
    }
    // A check without a utilisation number gets a null member, so the key is present either way.
    json["utilisation"] =
        check.utilisationNumber ? textAndValue(check.utilisation, *check.utilisationNumber) : Json(nullptr);
    json["verdict"] = check.verdictText;
    json["met"] = check.verdict == core::Verdict::Met;
    json["strength"] = check.strength;
    return json;
}

// Builds a free-standing object whose braces writeChecks strips. Members keep the order they are
// assigned in, because Json is the ordered variant.
Json membersJson(const core::JointCheck& result)
{
    Json json = Json::object();
    // A refused value ends the object here with two members, so a reader must test "checks" for
    // null before looking for the rest. The message goes out as it is, while the TSV form passes
    // it through withFullStop.
    if (result.error) {
        json["checks"] = nullptr;
        json["check_error"] = Json{{"field", fileKey(result.error->key)}, {"message", result.error->message}};
        return json;
    }
    Json adopted = Json::object();
    for (const core::AdoptedValue& value : result.adopted)
        adopted[std::string(fileKey(value.key))] =
            Json{{"text", value.text}, {"value", number(value.value)}, {"typed", value.typed}};
    json["adopted"] = std::move(adopted);
    // Starting from an explicit array makes an empty list come out as [] and not null.
    Json checks = Json::array();
    for (const core::Check& check : result.checks) checks.push_back(checkJson(check));
    json["checks"] = std::move(checks);
    json["governing"] = result.governing ? Json(result.checks[*result.governing].key) : Json(nullptr);
    json["made"] = result.made;
    json["holds"] = result.holds;
    json["summary"] = result.summary;
    json["length"] =
        result.made
            ? Json{{"name", result.lengthName}, {"text", marked(result.length)}, {"value", number(result.lengthNumber)}}
            : Json(nullptr);
    Json remarks = Json::array(), assumptions = Json::array();
    for (const core::RichText& remark : result.remarks) remarks.push_back(marked(remark));
    for (const core::RichText& line : result.assumptions) assumptions.push_back(marked(line));
    json["remarks"] = std::move(remarks);
    json["assumptions"] = std::move(assumptions);
    return json;
}

}  // namespace

std::string marked(const core::RichText& text)
{
    const auto alphanumeric = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const core::Span& span = text[i];
        if (!span.subscript) {
            result += span.text;
            continue;
        }
        // "_rz" lowers a run of letters and digits that nothing of the same kind follows.
        bool run = !span.text.empty();
        // Tested byte by byte, so a UTF-8 letter outside ASCII counts as not alphanumeric and gets
        // braces, as does an empty subscript.
        for (const char c : span.text) run = run && alphanumeric(c);
        // Only the first byte of the next span matters: sub "o" before "2" gives "_{o}2", since
        // "_o2" would read as one subscript.
        const bool followed = i + 1 < text.size() && !text[i + 1].text.empty() && alphanumeric(text[i + 1].text[0]);
        result += run && !followed ? "_" + span.text : "_{" + span.text + "}";
    }
    return result;
}

// Appends to `out` in both formats; a refused value is still written out before false is returned.
bool writeChecks(const core::JointCheck& result, Format format, std::string& out)
{
    if (format == Format::Tsv) {
        if (result.error)
            tsvLine(out, "error", fileKey(result.error->key), {core::withFullStop(result.error->message)});
        else
            writeTsv(result, out);
        return !result.error;
    }
    // The case's object is one line: its closing brace gives way to the checks' members.
    if (out.size() >= 2 && out.ends_with("}\n")) out.resize(out.size() - 2);
    // With indent -1 the dump has no line breaks, and bytes that are not UTF-8 are replaced
    // instead of throwing.
    const std::string members = membersJson(result).dump(-1, ' ', false, Json::error_handler_t::replace);
    // Drops the dump's outer braces: {"a":1} becomes ,"a":1 and then the closing brace and LF. The
    // leading comma relies on the case's object already having a member, and membersJson never
    // returns an empty one.
    out.append(",").append(members.substr(1, members.size() - 2)).append("}\n");
    return !result.error;
}

}  // namespace cli
