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

#include <emscripten/emscripten.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The stored quantities live for the whole page, as the window's do.
core::JointValues Values;
// The last calculation that ran to its end, its moment and separator: its note
// is made when first asked for, as the window would have made it then.
std::optional<core::Run> LastRun;
std::time_t LastMoment = 0;
std::string LastSeparator;
std::optional<core::Report> LastReport;

// The calculation's events as UTF-8 bytes, which the page reads at once.
std::string Events;

// The calculation, the page's most frequent call, has a room of its own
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

// The other calls (web/binding_calls.js gives them their JavaScript form) take
// their texts from the room textInput gives, one after the other, by their
// lengths, and give back one text, or a list of texts, as Result's {data, size}:
// a view of the binding's memory, valid until the next call.
std::string Texts;
std::size_t TextsAt = 0;
std::string_view nextText(std::size_t size)
{
    const std::string_view text = std::string_view(Texts).substr(TextsAt, size);
    TextsAt += size;
    return text;
}

std::string Result;
EventsView ResultView;
const EventsView* result(std::string text)
{
    Result = std::move(text);
    ResultView = {Result.data(), Result.size()};
    return &ResultView;
}

// A list of texts as one: "length:text" for each, the length in bytes.
void addText(std::string& list, std::string_view text)
{
    list += std::to_string(text.size());
    list += ':';
    list += text;
}

std::string entries(const core::GradeTable& table)
{
    std::string list;
    for (int position = 0; position < core::kListSize; ++position) addText(list, core::listEntry(table, position));
    return list;
}

// A data file's inputs, {plate, rivet: {text, position}, thickness, force, perRow, kind}
// in the page, come as the texts plate, rivet, thickness, force, perRow.
core::CaseData caseData(std::size_t plateSize, int platePosition, std::size_t rivetSize, int rivetPosition,
                        std::size_t thicknessSize, std::size_t forceSize, std::size_t perRowSize, int kind)
{
    TextsAt = 0;
    core::CaseData data;
    data.plate = {std::string(nextText(plateSize)), platePosition};
    data.rivet = {std::string(nextText(rivetSize)), rivetPosition};
    data.thickness = nextText(thicknessSize);
    data.force = nextText(forceSize);
    data.perRow = nextText(perRowSize);
    data.jointKind = kind == core::CoverPlate ? core::CoverPlate : core::Lap;
    return data;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* textInput(std::size_t size)
{
    Texts.resize(size);
    return Texts.data();
}

EMSCRIPTEN_KEEPALIVE const EventsView* plateStress(int position, std::size_t separatorSize)
{
    const std::string separator(std::string_view(Texts).substr(0, separatorSize));
    return result(
        web::runFlat(separator, [&](web::FlatSink& sink) { core::refreshPlateStress(position, Values, sink); }));
}

EMSCRIPTEN_KEEPALIVE const EventsView* rivetStress(int position, std::size_t separatorSize)
{
    const std::string separator(std::string_view(Texts).substr(0, separatorSize));
    return result(
        web::runFlat(separator, [&](web::FlatSink& sink) { core::refreshRivetStress(position, Values, sink); }));
}

// The controls a shown text goes to, by the Output's index: control, caption, control, caption...
EMSCRIPTEN_KEEPALIVE const EventsView* outputs()
{
    std::string list;
    for (std::size_t index = 0; index < core::kOutputCount; ++index) {
        const auto output = static_cast<core::Output>(index);
        addText(list, core::controlName(output));
        addText(list, core::caption(output));
    }
    return result(std::move(list));
}

// A list's entries in list order: "Inny", then the names of rows 1 to 17.
EMSCRIPTEN_KEEPALIVE const EventsView* plateEntries() { return result(entries(core::PlateGrades)); }
EMSCRIPTEN_KEEPALIVE const EventsView* rivetEntries() { return result(entries(core::RivetGrades)); }
// Entry 0 of both lists in every language: "Inny", "Other".
EMSCRIPTEN_KEEPALIVE const EventsView* entryZeroNames()
{
    std::string list;
    for (const core::Language language : {core::Language::Polish, core::Language::English})
        addText(list, core::text(core::Text::OtherGrade, language));
    return result(std::move(list));
}

EMSCRIPTEN_KEEPALIVE const EventsView* copyText()
{
    const core::Report* report = lastReport();
    return result(report ? core::copyText(*report) : std::string());
}

EMSCRIPTEN_KEEPALIVE const EventsView* reportHtml()
{
    const core::Report* report = lastReport();
    return result(report ? core::reportHtml(*report) : std::string());
}

// Data files: the page's inputs written as a file's text, with the separator
// they are typed with (the sixth text), and the name offered for it.
EMSCRIPTEN_KEEPALIVE const EventsView* saveData(std::size_t plateSize, int platePosition, std::size_t rivetSize,
                                                int rivetPosition, std::size_t thicknessSize, std::size_t forceSize,
                                                std::size_t perRowSize, int kind, std::size_t separatorSize)
{
    core::CaseData data =
        caseData(plateSize, platePosition, rivetSize, rivetPosition, thicknessSize, forceSize, perRowSize, kind);
    data.separator = std::string(nextText(separatorSize));
    return result(core::writeCaseData(data));
}

EMSCRIPTEN_KEEPALIVE const EventsView* suggestedFileName(std::size_t plateSize, int platePosition,
                                                         std::size_t rivetSize, int rivetPosition,
                                                         std::size_t thicknessSize, std::size_t forceSize,
                                                         std::size_t perRowSize, int kind)
{
    return result(core::suggestedFileName(
        caseData(plateSize, platePosition, rivetSize, rivetPosition, thicknessSize, forceSize, perRowSize, kind)));
}

// A file's first bytes (past the size limit where it is longer), then its name
// and the page's separator: the list reason, or "" and plate text, plate
// position, rivet text, rivet position, thickness, force, perRow, kind (the
// numbers' texts as read with that separator), the reason the error box's text.
EMSCRIPTEN_KEEPALIVE const EventsView* openData(std::size_t bytesSize, std::size_t nameSize, std::size_t separatorSize)
{
    TextsAt = 0;
    const std::string bytes(nextText(bytesSize));
    const std::string fileName(nextText(nameSize));
    const std::string separator(nextText(separatorSize));
    const core::CaseReading reading = core::readCaseData(bytes, separator);
    std::optional<std::string> reason;
    if (const auto* refused = std::get_if<std::string>(&reading))
        reason = *refused;
    else
        reason = core::refusedByTheWindow(std::get<core::CaseData>(reading));
    std::string list;
    if (reason) {
        addText(list, core::withFullStop(core::notOpenedMessage(fileName, *reason)));
        return result(std::move(list));
    }
    const auto& data = std::get<core::CaseData>(reading);
    addText(list, "");
    for (const core::ListState* state : {&data.plate, &data.rivet}) {
        addText(list, state->text);
        addText(list, std::to_string(state->position));
    }
    addText(list, data.thickness);
    addText(list, data.force);
    addText(list, data.perRow);
    addText(list, std::to_string(data.jointKind));
    return result(std::move(list));
}

EMSCRIPTEN_KEEPALIVE std::size_t dataFileLimit() { return core::kDataFileLimit; }

// The window's picture control ("Image1", "Image2") that shows a joint kind's drawing.
EMSCRIPTEN_KEEPALIVE const EventsView* jointKindImage(int kind)
{
    return result(std::string(core::jointKind(kind).image));
}
EMSCRIPTEN_KEEPALIVE const EventsView* aboutText() { return result(std::string(core::text(core::Text::About))); }
// A text as a message box shows it: its line breaks and control characters made visible.
EMSCRIPTEN_KEEPALIVE const EventsView* boxText(std::size_t size)
{
    return result(core::boxText(std::string(std::string_view(Texts).substr(0, size))));
}
// The language of the captions, the warning, the About text and the lists'
// entry 0: "pl" or "en", the page's own (<html lang>); false for any other.
EMSCRIPTEN_KEEPALIVE bool setLanguage(std::size_t size)
{
    const auto language = core::languageFromCode(std::string(std::string_view(Texts).substr(0, size)));
    if (language) core::setLanguage(*language);
    return language.has_value();
}
EMSCRIPTEN_KEEPALIVE const EventsView* programName() { return result(std::string(core::kProgramName)); }
EMSCRIPTEN_KEEPALIVE const EventsView* version() { return result(std::string(core::kVersion)); }

}  // extern "C"
