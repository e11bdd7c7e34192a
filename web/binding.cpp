// SPDX-License-Identifier: MIT
// The core for the web page: the material lookups and the calculation, each
// returning what it shows as one string of events (its UTF-8 bytes) for the
// page to apply in order (web/flat_events.h): shown texts by control, the
// row-count warning at its place among them, the failure that ended the
// calculation as the error box shows it (before boxText, the box's rule for
// line breaks and control characters). The controls and their captions are
// outputs(), once.
// The calculation runs to its end here; the page pauses at a warning until the
// user closes it and then writes the rest, so the window's order is kept.
//
// A calculation that ran to its end leaves its note, as the window keeps it for
// its context menu: copyText() and reportHtml() give "" when there is none.
#include "core/Dane.h"
#include "core/joint_kinds.h"
#include "core/box_text.h"
#include "core/calculation.h"
#include "core/data_file.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "core/report.h"
#include "core/report_html.h"
#include "core/texts.h"
#include "core/version.h"
#include "web/flat_events.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <ctime>
#include <optional>
#include <string>

namespace {

using emscripten::val;

// The stored quantities live for the whole page, as the window's do.
core::JointValues Values;
// The last calculation that ran to its end, its moment and separator: its note
// is made when first asked for, as the window would have made it then.
std::optional<core::Run> LastRun;
std::time_t LastMoment = 0;
std::string LastSeparator;
std::optional<core::Report> LastReport;

// A handler's events as UTF-8 bytes: a view of the binding's memory, valid
// until the next call, which the page reads at once (no copy on the way out).
std::string Events;
val eventBytes(std::string events)
{
    Events = std::move(events);
    return val(emscripten::typed_memory_view(Events.size(), reinterpret_cast<const unsigned char*>(Events.data())));
}

// The calculation, the page's most frequent call, bypasses embind's conversions
// (web/calculate_call.js gives it its JavaScript form, calculate()): the page
// writes the texts' UTF-8 bytes one after the other into the room
// calculationInput gives, calls calculateInput with their lengths and reads the
// events' bytes where calculateInput's {data, size} points.
std::string Input;
// The texts taken from it, their room kept from call to call.
core::CalculationInput Calculation;
std::string CalculationSeparator;
struct EventsView {
    const char* data;
    std::size_t size;
};
EventsView CalculationEvents;

}  // namespace

extern "C" {

// Room for at least size bytes, in the same place until more is asked for.
EMSCRIPTEN_KEEPALIVE char* calculationInput(std::size_t size)
{
    if (Input.size() < size) Input.resize(size);
    return Input.data();
}

// moment: the page's clock in whole seconds, for the note of a run that ends.
EMSCRIPTEN_KEEPALIVE const EventsView* calculateInput(std::size_t forceSize, std::size_t thicknessSize,
                                                      std::size_t perRowSize, int plate, int rivet, int kind,
                                                      std::size_t separatorSize, double moment)
{
    const char* at = Input.data();
    const auto next = [&](std::string& text, std::size_t size) {
        text.assign(at, size);
        at += size;
    };
    next(Calculation.force, forceSize);
    next(Calculation.thickness, thicknessSize);
    next(Calculation.perRow, perRowSize);
    Calculation.platePosition = plate;
    Calculation.rivetPosition = rivet;
    Calculation.jointKind = kind;
    next(CalculationSeparator, separatorSize);
    LastReport.reset();
    web::calculateFlat(Events, Calculation, Values, LastRun, CalculationSeparator);
    if (LastRun) {
        LastMoment = static_cast<std::time_t>(moment);
        LastSeparator = CalculationSeparator;
    }
    CalculationEvents = {Events.data(), Events.size()};
    return &CalculationEvents;
}

}  // extern "C"

namespace {

const core::Report* lastReport()
{
    if (!LastRun) return nullptr;
    if (!LastReport) {
        const std::string separator = core::decimalSeparator();
        core::setDecimalSeparator(LastSeparator);
        LastReport = core::makeReport(*LastRun, core::localDate(LastMoment));
        core::setDecimalSeparator(separator);
    }
    return &*LastReport;
}

std::string copyText()
{
    const core::Report* report = lastReport();
    return report ? core::copyText(*report) : std::string();
}

std::string reportHtml()
{
    const core::Report* report = lastReport();
    return report ? core::reportHtml(*report) : std::string();
}

val plateStress(int position, const std::string& separator)
{
    return eventBytes(
        web::runFlat(separator, [&](web::FlatSink& sink) { core::refreshPlateStress(position, Values, sink); }));
}

val rivetStress(int position, const std::string& separator)
{
    return eventBytes(
        web::runFlat(separator, [&](web::FlatSink& sink) { core::refreshRivetStress(position, Values, sink); }));
}

// The controls a shown text goes to, by the Output's index: {control, caption}.
val outputs()
{
    val list = val::array();
    for (std::size_t index = 0; index < core::kOutputCount; ++index) {
        const auto output = static_cast<core::Output>(index);
        val entry = val::object();
        entry.set("control", std::string(core::controlName(output)));
        entry.set("caption", std::string(core::caption(output)));
        list.call<void>("push", entry);
    }
    return list;
}

// A list's entries in list order: "Inny", then the names of rows 1 to 17.
val entries(const core::GradeTable& table)
{
    val names = val::array();
    for (int position = 0; position < core::kListSize; ++position)
        names.call<void>("push", std::string(core::listEntry(table, position)));
    return names;
}

// Data files. The page's inputs as an object
//   {plate: {text, position}, rivet: {text, position}, thickness, force, perRow, kind}
// (position -1: nothing chosen), written as a file's text; and a file's bytes
// read back into that object, or {reason} with the error box's text. The page
// writes no note, so the note's fields a file may hold are left aside.
core::ListState listState(const val& list)
{
    return {list["text"].as<std::string>(), list["position"].as<int>()};
}

core::CaseData caseData(const val& inputs)
{
    core::CaseData data;
    data.plate = listState(inputs["plate"]);
    data.rivet = listState(inputs["rivet"]);
    data.thickness = inputs["thickness"].as<std::string>();
    data.force = inputs["force"].as<std::string>();
    data.perRow = inputs["perRow"].as<std::string>();
    data.jointKind = inputs["kind"].as<int>() == core::CoverPlate ? core::CoverPlate : core::Lap;
    return data;
}

val listObject(const core::ListState& list)
{
    val object = val::object();
    object.set("text", list.text);
    object.set("position", list.position);
    return object;
}

std::string saveData(const val& inputs) { return core::writeCaseData(caseData(inputs)); }
std::string suggestedFileName(const val& inputs) { return core::suggestedFileName(caseData(inputs)); }

// bytes: the file's first bytes (a Uint8Array), past the size limit where it is longer.
val openData(const std::string& bytes, const std::string& fileName)
{
    const core::CaseReading reading = core::readCaseData(bytes);
    std::optional<std::string> reason;
    if (const auto* refused = std::get_if<std::string>(&reading))
        reason = *refused;
    else
        reason = core::refusedByTheWindow(std::get<core::CaseData>(reading));
    val result = val::object();
    if (reason) {
        result.set("reason", core::withFullStop(core::notOpenedMessage(fileName, *reason)));
        return result;
    }
    const auto& data = std::get<core::CaseData>(reading);
    result.set("plate", listObject(data.plate));
    result.set("rivet", listObject(data.rivet));
    result.set("thickness", data.thickness);
    result.set("force", data.force);
    result.set("perRow", data.perRow);
    result.set("kind", data.jointKind);
    return result;
}

std::size_t dataFileLimit() { return core::kDataFileLimit; }

val plateEntries() { return entries(core::PlateGrades); }
// Entry 0 of both lists in every language: "Inny", "Other".
val entryZeroNames()
{
    val names = val::array();
    for (const core::Language language : {core::Language::Polish, core::Language::English})
        names.call<void>("push", std::string(core::text(core::Text::OtherGrade, language)));
    return names;
}
val rivetEntries() { return entries(core::RivetGrades); }
// The window's picture control ("Image1", "Image2") that shows a joint kind's drawing.
std::string jointKindImage(int kind) { return std::string(core::jointKind(kind).image); }
std::string aboutText() { return std::string(core::text(core::Text::About)); }
// A text as a message box shows it: its line breaks and control characters made visible.
std::string boxText(const std::string& text) { return core::boxText(text); }
// The language of the captions, the warning, the About text and the lists'
// entry 0: "pl" or "en", the page's own (<html lang>); false for any other.
bool setLanguage(const std::string& code)
{
    const auto language = core::languageFromCode(code);
    if (language) core::setLanguage(*language);
    return language.has_value();
}
std::string programName() { return std::string(core::kProgramName); }
std::string version() { return std::string(core::kVersion); }

}  // namespace

EMSCRIPTEN_BINDINGS(nity)
{
    emscripten::function("plateStress", &plateStress);
    emscripten::function("rivetStress", &rivetStress);
    emscripten::function("outputs", &outputs);
    emscripten::function("plateEntries", &plateEntries);
    emscripten::function("rivetEntries", &rivetEntries);
    emscripten::function("jointKindImage", &jointKindImage);
    emscripten::function("aboutText", &aboutText);
    emscripten::function("boxText", &boxText);
    emscripten::function("setLanguage", &setLanguage);
    emscripten::function("entryZeroNames", &entryZeroNames);
    emscripten::function("programName", &programName);
    emscripten::function("version", &version);
    emscripten::function("copyText", &copyText);
    emscripten::function("reportHtml", &reportHtml);
    emscripten::function("saveData", &saveData);
    emscripten::function("suggestedFileName", &suggestedFileName);
    emscripten::function("openData", &openData);
    emscripten::function("dataFileLimit", &dataFileLimit);
}
