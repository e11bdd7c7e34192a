// SPDX-License-Identifier: MIT
// The checks panel's calls (web/checks_calls.js gives them their JavaScript
// form): the values typed, set one at a time, and the checks of the last
// completed calculation with them, as one JSON text of texts ready to show,
// each formed by the core in the page's language with the page's separator.
// A rich text goes as an array of [text, subscript] pieces:
//   "d", sub "o" -> [["d", false], ["o", true]]
#include "web/checks_binding.h"

#include "core/checks.h"
#include "core/numtext.h"
#include "core/rich_text.h"
#include "core/texts.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

core::AdoptedTexts Typed;

// The texts of a call, and its result as {data, size} (valid until the next call).
std::string Room;
std::string Result;
struct View {
    const char* data;
    std::size_t size;
};
View ResultView;

Json rich(const core::RichText& text)
{
    Json pieces = Json::array();
    for (const core::Span& span : text) pieces.push_back(Json::array({span.text, span.subscript}));
    return pieces;
}

Json richList(const std::vector<core::RichText>& texts)
{
    Json list = Json::array();
    for (const core::RichText& text : texts) list.push_back(rich(text));
    return list;
}

const core::AdoptedValue* adoptedValue(const core::JointCheck& result, core::AdoptedKey key)
{
    for (const core::AdoptedValue& value : result.adopted)
        if (value.key == key) return &value;
    return nullptr;
}

// Every adopted field, in AdoptedKey order, as the panel shows it.
Json fields(const core::JointCheck* result, bool coverPlate)
{
    Json list = Json::array();
    for (const core::AdoptedField& fact : core::kAdoptedFields) {
        const core::AdoptedValue* value = result ? adoptedValue(*result, fact.key) : nullptr;
        const auto& typed = Typed[fact.key];
        Json field = {
            {"key", fact.fileKey},
            {"symbol", rich(value ? value->symbol : core::rich(fact.symbol))},
            {"name", core::text(fact.name)},
            {"unit", value ? value->unit : std::string(fact.unit)},
            {"whole", fact.whole},
            {"shown", coverPlate || !fact.coverPlateOnly},
            {"typed", typed ? Json(*typed) : Json()},
            {"value", value ? Json{{"text", value->text}, {"rule", rich(value->rule)}, {"number", value->value}}
                            : Json()},
        };
        list.push_back(std::move(field));
    }
    return list;
}

Json check(const core::Check& c, bool governing)
{
    return {
        {"key", c.key},
        {"name", c.name},
        {"strength", c.strength},
        {"symbol", rich(c.symbol)},
        {"formula", rich(c.formula)},
        {"numbers", c.numbers},
        {"value", c.value},
        {"relation", c.relation},
        {"allowableSymbol", rich(c.allowableSymbol)},
        {"allowable", c.allowable},
        {"unit", c.unit},
        {"utilisation", c.utilisation},
        {"met", c.verdict == core::Verdict::Met},
        {"verdict", c.verdictText},
        {"governing", governing},
    };
}

Json checksOf(const core::Run* run)
{
    if (!run) return {{"calculation", false}, {"fields", fields(nullptr, false)}};
    const core::JointCheck result = core::checkJoint(run->values, run->input.jointKind, Typed);
    Json out = {{"calculation", true}, {"coverPlate", result.coverPlate}};
    out["fields"] = fields(&result, result.coverPlate);
    if (result.error) {
        const core::AdoptedField& fact = core::adoptedField(result.error->key);
        out["error"] = {{"key", fact.fileKey},
                        {"name", core::text(fact.name)},
                        {"symbol", core::flat(core::rich(fact.symbol))},
                        {"message", result.error->message}};
        return out;
    }
    Json checks = Json::array();
    for (std::size_t i = 0; i < result.checks.size(); ++i)
        checks.push_back(check(result.checks[i], result.governing && *result.governing == i));
    out["made"] = result.made;
    out["holds"] = result.holds;
    out["checks"] = std::move(checks);
    out["summary"] = result.summary;
    out["lengthName"] = result.lengthName;
    out["length"] = rich(result.length);
    out["remarks"] = richList(result.remarks);
    out["assumptions"] = richList(result.assumptions);
    return out;
}

}  // namespace

namespace web {

core::AdoptedTexts& adoptedTexts() { return Typed; }

std::vector<std::string> adoptedRecords(const core::AdoptedTexts& adopted)
{
    std::vector<std::string> records;
    for (const core::AdoptedField& fact : core::kAdoptedFields) {
        const auto& text = adopted[fact.key];
        records.push_back(text ? "=" + *text : std::string());
    }
    return records;
}

}  // namespace web

extern "C" {

// Room for a call's texts, at least size bytes.
EMSCRIPTEN_KEEPALIVE char* checksInput(std::size_t size)
{
    if (Room.size() < size) Room.resize(size);
    return Room.data();
}

// The field of AdoptedKey index `key` typed as the room's first `size` bytes,
// or back to its default when not `typed`; false for a key there is not.
EMSCRIPTEN_KEEPALIVE bool setAdopted(int key, std::size_t size, bool typed)
{
    if (key < 0 || static_cast<std::size_t>(key) >= core::kAdoptedCount) return false;
    auto& text = Typed.typed[static_cast<std::size_t>(key)];
    if (typed)
        text = std::string(Room.data(), size);
    else
        text.reset();
    return true;
}

// Every field back to its default.
EMSCRIPTEN_KEEPALIVE void clearAdopted() { Typed = {}; }

// The checks with the separator of the room's first `separatorSize` bytes:
// {"calculation": false, "fields"} before a completed calculation; else
// "coverPlate", "fields", then "error" or "made", "holds", "checks",
// "summary", "lengthName", "length", "remarks" and "assumptions".
EMSCRIPTEN_KEEPALIVE const View* checks(std::size_t separatorSize)
{
    core::setDecimalSeparator(std::string(Room.data(), separatorSize));
    Result = checksOf(web::lastRun()).dump(-1, ' ', false, Json::error_handler_t::replace);
    ResultView = {Result.data(), Result.size()};
    return &ResultView;
}

}  // extern "C"
