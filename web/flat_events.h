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

#include <algorithm>
#include <charconv>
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
    // Writes into events, emptied first: its room serves the next handler too.
    explicit FlatSink(std::string& events) : events_(events) { events_.clear(); }
    void show(core::Output output, const std::string& text) override
    {
        const char head[] = {'s', static_cast<char>('0' + static_cast<int>(output))};
        add(head, sizeof head, text);
    }
    void warn(const std::string& message) override { add("m", 1, message); }
    void fail(const core::Error& error) { add("e", 1, core::withFullStop(error.message())); }
    std::string& events() { return events_; }

private:
    // One record, the string grown once for it rather than once per part.
    void add(const char* head, std::size_t headSize, const std::string& text)
    {
        char length[20];
        char* const lengthEnd = std::to_chars(length, length + sizeof length, utf16Length(text)).ptr;
        const auto lengthSize = static_cast<std::size_t>(lengthEnd - length);
        const std::size_t at = events_.size();
        events_.resize(at + headSize + lengthSize + 1 + text.size());
        char* out = events_.data() + at;
        out = std::copy_n(head, headSize, out);
        out = std::copy(length, lengthEnd, out);
        *out++ = ':';
        std::copy(text.begin(), text.end(), out);
    }
    std::string& events_;
};

static_assert(core::kOutputCount <= 10, "an Output's index is one digit");

// Runs one handler with the page's separator into events; a failure becomes
// the last event.
template <class Handler>
void runFlat(std::string& events, const std::string& separator, Handler&& handler)
{
    core::setDecimalSeparator(separator);
    FlatSink sink(events);
    try {
        handler(sink);
    } catch (const core::Error& error) {
        sink.fail(error);
    }
}

template <class Handler>
std::string runFlat(const std::string& separator, Handler&& handler)
{
    std::string events;
    runFlat(events, separator, handler);
    return events;
}

// One calculation as "OBLICZ" runs it, into events; run holds it when it ran to its end.
inline void calculateFlat(std::string& events, const core::CalculationInput& input, core::JointValues& values,
                          std::optional<core::Run>& run, const std::string& separator)
{
    run.reset();
    runFlat(events, separator, [&](FlatSink& sink) {
        core::RunRecorder recorder(&sink);
        core::calculate(input, values, recorder);
        run = recorder.run(input, values);
    });
}

}  // namespace web
