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
// its context menu: copyText() and reportHtml() give "" when there is none. The
// note is checked with the values typed in the checks panel.
//
// Built twice: whole (nity.wasm), and as the start core (NITY_WEB_START,
// nity-start.wasm) with the calls of the page's first screen alone (the
// lookups, the calculation, the lists and the texts of its boxes), a third of
// the size, which the served page starts on while the whole core follows.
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
#include "web/checks_binding.h"
#include "web/flat_events.h"

#include <emscripten/emscripten.h>

#include <array>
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
// The values typed in the checks panel that LastReport was checked with.
core::AdoptedTexts LastReportAdopted;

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

const core::Run* web::lastRun() { return LastRun ? &*LastRun : nullptr; }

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

#ifndef NITY_WEB_START
const core::Report* lastReport()
{
    if (!LastRun) return nullptr;
    // Made again once the checks panel's values have changed.
    if (!LastReport || LastReportAdopted != web::adoptedTexts()) {
        const std::string separator = core::decimalSeparator();
        core::setDecimalSeparator(LastSeparator);
        LastReportAdopted = web::adoptedTexts();
        LastReport = core::makeReport(*LastRun, core::localDate(LastMoment), LastReportAdopted);
        core::setDecimalSeparator(separator);
    }
    return &*LastReport;
}
#endif

// The other calls (web/binding_calls.js gives them their JavaScript form) take
// their texts from the room textInput gives, one after the other, by their
// lengths, and give back one text, or a list of texts, as Result's {data, size}:
// a view of the binding's memory, valid until the next call.
std::string Texts;
#ifndef NITY_WEB_START
std::size_t TextsAt = 0;
std::string_view nextText(std::size_t size)
{
    const std::string_view text = std::string_view(Texts).substr(TextsAt, size);
    TextsAt += size;
    return text;
}
#endif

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

#ifndef NITY_WEB_START
// The note's fields in the order the page gives and takes them.
constexpr std::array<std::string core::ReportProject::*, 5> kProjectFields = {
    &core::ReportProject::project, &core::ReportProject::element, &core::ReportProject::author,
    &core::ReportProject::checker, &core::ReportProject::note};

// The note's fields, the next five texts after the call's others, their
// lengths in the room projectSizes gives (set before the call).
std::array<std::size_t, kProjectFields.size()> ProjectSizes{};
core::ReportProject nextProject()
{
    core::ReportProject project;
    for (std::size_t i = 0; i < kProjectFields.size(); ++i) project.*kProjectFields[i] = nextText(ProjectSizes[i]);
    return project;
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
#endif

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

#ifndef NITY_WEB_START
EMSCRIPTEN_KEEPALIVE std::size_t* projectSizes() { return ProjectSizes.data(); }

// The note's fields' labels in the language in use: "Projekt", "Element", "Opracował", "Sprawdził", "Uwagi".
EMSCRIPTEN_KEEPALIVE const EventsView* projectLabels()
{
    std::string list;
    for (const core::Text label : {core::Text::NoteProject, core::Text::NoteElement, core::Text::NoteAuthor,
                                   core::Text::NoteChecker, core::Text::NoteRemarks})
        addText(list, core::text(label));
    return result(std::move(list));
}

EMSCRIPTEN_KEEPALIVE const EventsView* copyText()
{
    const core::Report* report = lastReport();
    return result(report ? core::copyText(*report) : std::string());
}

// The note with the fields, the five texts in the room.
EMSCRIPTEN_KEEPALIVE const EventsView* reportHtml()
{
    TextsAt = 0;
    const core::ReportProject project = nextProject();
    const core::Report* report = lastReport();
    return result(report ? core::reportHtml(*report, project) : std::string());
}

// Data files: the page's inputs written as a file's text, with the separator
// they are typed with (the sixth text), the note's fields (the five after it)
// and the values typed in the checks panel, and the name offered for it.
EMSCRIPTEN_KEEPALIVE const EventsView* saveData(std::size_t plateSize, int platePosition, std::size_t rivetSize,
                                                int rivetPosition, std::size_t thicknessSize, std::size_t forceSize,
                                                std::size_t perRowSize, int kind, std::size_t separatorSize)
{
    core::CaseData data =
        caseData(plateSize, platePosition, rivetSize, rivetPosition, thicknessSize, forceSize, perRowSize, kind);
    data.separator = std::string(nextText(separatorSize));
    data.project = nextProject();
    data.adopted = web::adoptedTexts();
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
// and the page's separator: the list "refused" and the error box's text before
// the name, the name and the text after it, each as the box shows it; or "" and
// plate text, plate position, rivet text, rivet position, thickness, force,
// perRow, kind (the numbers' texts as read with that separator), the note's
// five fields (empty ones when the file has none) and the values adopted
// (web::adoptedRecords).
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
        // The message around the name, and the name, each as the box shows it,
        // so that the page isolates the name (from outside, like a typed text).
        // The name's place is found by a control character, which boxText
        // leaves in no text.
        constexpr std::string_view place = "\x01";
        const std::string message = core::withFullStop(core::notOpenedMessage(place, *reason));
        const std::size_t at = message.find(place);
        addText(list, "refused");
        addText(list, core::boxText(std::string_view(message).substr(0, at)));
        addText(list, core::boxText(fileName));
        addText(list, core::boxText(std::string_view(message).substr(at + place.size())));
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
    for (const auto field : kProjectFields) addText(list, data.project.*field);
    for (const std::string& record : web::adoptedRecords(data.adopted)) addText(list, record);
    return result(std::move(list));
}

EMSCRIPTEN_KEEPALIVE std::size_t dataFileLimit() { return core::kDataFileLimit; }
#endif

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
