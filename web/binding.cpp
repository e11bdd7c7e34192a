// The core for the web page: the material lookups and the calculation, each
// returning what it shows as a list of events for the page to apply in order.
//
// An event is an object {kind, control, caption, text}:
//   kind "show"    control "Label22", caption "Szerokość blach [mm]", text "120,17"
//   kind "message" the row-count warning, at its place among the shows
//   kind "error"   the failure that ended the calculation, as the error box shows it
// (before boxText, the box's rule for line breaks and control characters).
// The calculation runs to its end here; the page pauses at a "message" until the
// user closes it and then writes the rest, so the window's order is kept.
#include "core/Dane.h"
#include "core/joint_kinds.h"
#include "core/box_text.h"
#include "core/calculation.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "core/texts.h"
#include "core/version.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace {

using emscripten::val;

// The stored quantities live for the whole page, as the window's do.
core::JointValues Values;

val event(const char* kind, std::string_view control, std::string_view caption, const std::string& text)
{
    val e = val::object();
    e.set("kind", kind);
    e.set("control", std::string(control));
    e.set("caption", std::string(caption));
    e.set("text", text);
    return e;
}

class EventSink : public core::CalculationSink {
public:
    void show(core::Output output, const std::string& text) override
    {
        events_.call<void>("push", event("show", core::controlName(output), core::caption(output), text));
    }
    void warn(const std::string& message) override { events_.call<void>("push", event("message", "", "", message)); }
    void fail(const core::Error& error)
    {
        events_.call<void>("push", event("error", "", "", core::withFullStop(error.message())));
    }
    val events() const { return events_; }

private:
    val events_ = val::array();
};

// Runs one handler with the page's separator; a failure becomes the last event.
template <class Handler>
val run(const std::string& separator, Handler&& handler)
{
    core::setDecimalSeparator(separator);
    EventSink sink;
    try {
        handler(sink);
    } catch (const core::Error& error) {
        sink.fail(error);
    }
    return sink.events();
}

val calculate(const std::string& force, const std::string& thickness, const std::string& perRow, int plate,
              int rivet, int kind, const std::string& separator)
{
    const core::CalculationInput input{force, thickness, perRow, plate, rivet, kind};
    return run(separator, [&](EventSink& sink) { core::calculate(input, Values, sink); });
}

val plateStress(int position, const std::string& separator)
{
    return run(separator, [&](EventSink& sink) { core::refreshPlateStress(position, Values, sink); });
}

val rivetStress(int position, const std::string& separator)
{
    return run(separator, [&](EventSink& sink) { core::refreshRivetStress(position, Values, sink); });
}

// A list's entries in list order: "Inny", then the names of rows 1 to 17.
val entries(const core::GradeTable& table)
{
    val names = val::array();
    for (int position = 0; position < core::kListSize; ++position)
        names.call<void>("push", std::string(core::listEntry(table, position)));
    return names;
}

val plateEntries() { return entries(core::PlateGrades); }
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
    emscripten::function("calculate", &calculate);
    emscripten::function("plateStress", &plateStress);
    emscripten::function("rivetStress", &rivetStress);
    emscripten::function("plateEntries", &plateEntries);
    emscripten::function("rivetEntries", &rivetEntries);
    emscripten::function("jointKindImage", &jointKindImage);
    emscripten::function("aboutText", &aboutText);
    emscripten::function("boxText", &boxText);
    emscripten::function("setLanguage", &setLanguage);
    emscripten::function("programName", &programName);
    emscripten::function("version", &version);
}
