// SPDX-License-Identifier: MIT
#pragma once
// What a handler of the page shows, as one string for the page to take apart:
// one record per event, in order,
//   "s" + the Output's index (one digit) + length + ":" + text   a shown text
//   "m" + length + ":" + text                                     the row-count warning
//   "e" + length + ":" + text                                     the failure that ended it
// with the length in UTF-16 code units, as JavaScript counts the text. One
// string crosses into the page where a list of objects cost one crossing per
// field. Plain C++, so that the same work runs natively beside the page's.
#include "core/calculation.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "core/report.h"

#include <optional>
#include <string>

namespace web {

// The length of UTF-8 text in UTF-16 code units: one per character, two for
// those past U+FFFF (the text is UTF-8 as it came from the page or the core).
inline std::size_t utf16Length(const std::string& text)
{
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        units += (byte & 0xC0) != 0x80;
        units += byte >= 0xF0;
    }
    return units;
}

class FlatSink : public core::CalculationSink {
public:
    void show(core::Output output, const std::string& text) override
    {
        events_ += 's';
        events_ += static_cast<char>('0' + static_cast<int>(output));
        add(text);
    }
    void warn(const std::string& message) override
    {
        events_ += 'm';
        add(message);
    }
    void fail(const core::Error& error)
    {
        events_ += 'e';
        add(core::withFullStop(error.message()));
    }
    std::string& events() { return events_; }

private:
    void add(const std::string& text)
    {
        events_ += std::to_string(utf16Length(text));
        events_ += ':';
        events_ += text;
    }
    std::string events_;
};

static_assert(core::kOutputCount <= 10, "an Output's index is one digit");

// Runs one handler with the page's separator; a failure becomes the last event.
template <class Handler>
std::string runFlat(const std::string& separator, Handler&& handler)
{
    core::setDecimalSeparator(separator);
    FlatSink sink;
    try {
        handler(sink);
    } catch (const core::Error& error) {
        sink.fail(error);
    }
    return std::move(sink.events());
}

// One calculation as "OBLICZ" runs it; run holds it when it ran to its end.
inline std::string calculateFlat(const core::CalculationInput& input, core::JointValues& values,
                                 std::optional<core::Run>& run, const std::string& separator)
{
    run.reset();
    return runFlat(separator, [&](FlatSink& sink) {
        core::RunRecorder recorder(&sink);
        core::calculate(input, values, recorder);
        run = recorder.run(input, values);
    });
}

}  // namespace web
