// SPDX-License-Identifier: MIT
#include "core/calculation.h"

#include "core/Dane.h"
#include "core/calculation_steps.h"
#include "core/extended.h"
#include "core/numtext.h"
#include "core/texts.h"

#include <array>

namespace core {

namespace {

// Drives the joint calculation for its callers and supplies the names, captions and stress texts
// of its outputs. The formulas themselves run in steps::calculate with Extended numbers; the entry
// points here either raise the failure it returns or hand it back. Those steps call back into the
// two refresh functions when no stress was typed. These store the stress in the joint's values and
// show a text from a per-thread cache, rebuilt when the decimal separator changes.
struct OutputInfo {
    std::string_view control;
    Text caption;
};

// Looked up by the numeric value of Output, so the rows must keep the order of that enumeration.
constexpr std::array<OutputInfo, kOutputCount> kOutputs{{
    {"Edit3", Text::PlateStress},
    {"Edit5", Text::RivetStress},
    {"Label5", Text::RivetCount},
    {"Label8", Text::RivetDiameter},
    {"Label17", Text::Pitch},
    {"Label18", Text::PlateEdgeDistance},
    {"Label19", Text::CoverEdgeDistance},
    {"Label20", Text::RowSpacing},
    {"Label22", Text::PlateWidth},
    {"Label26", Text::MinimalWidth},
}};

using steps::kStressDigits;
using steps::kStressExponentDigits;

// Edit3 and Edit5 texts of every list position: the tables are fixed, so each
// text is written once for the separator in use, not on every lookup.
struct StressTexts {
    std::string separator;
    std::array<std::string, kListSize> plate, rivet;  // positions 0..17
};

const StressTexts& stressTexts()
{
    // Each thread fills its own copy, so no lock is needed. The returned reference stays usable,
    // but a later call after a change of separator rewrites the texts behind it.
    thread_local StressTexts texts;
    const std::string& separator = decimalSeparator();
    // An empty first text marks a cache not yet filled. The separator alone could not tell, since
    // a new cache holds an empty one.
    if (texts.plate[0].empty() || texts.separator != separator) {
        texts.separator = separator;
        for (int p = 0; p < kListSize; ++p) {
            const auto i = static_cast<std::size_t>(p);
            texts.plate[i] =
                writeReal(Extended::fromDouble(plateStress(p)), kStressDigits, kStressExponentDigits, separator);
            texts.rivet[i] =
                writeReal(Extended::fromDouble(rivetStress(p)), kStressDigits, kStressExponentDigits, separator);
        }
    }
    return texts;
}

// Positions outside the grade rows all give 0, the stress of "Inny".
std::size_t textIndex(int position)
{
    return GradeTable::holds(position) ? static_cast<std::size_t>(position) : 0;
}

}  // namespace

std::string_view controlName(Output output) { return kOutputs.at(static_cast<std::size_t>(output)).control; }

Text captionText(Output output) { return kOutputs.at(static_cast<std::size_t>(output)).caption; }

std::string_view caption(Output output) { return text(captionText(output)); }

std::int64_t displayedRivetCount(double n)
{
    std::int64_t count = 0;
    // A count outside the 64-bit range leaves here as an exception, so the return below is reached
    // with a valid count.
    if (const auto failure = steps::rivetCount(n, count)) failure->raise();
    return count;
}

void refreshPlateStress(int position, JointValues& values, CalculationSink& sink)
{
    values.kr = plateStress(position);
    // textIndex maps -1 and other positions without a row to entry 0. Cast directly, -1 would
    // index far outside the array.
    sink.show(Output::Edit3, stressTexts().plate[textIndex(position)]);
}

void refreshRivetStress(int position, JointValues& values, CalculationSink& sink)
{
    values.kn = rivetStress(position);
    sink.show(Output::Edit5, stressTexts().rivet[textIndex(position)]);
}

void calculate(const CalculationInput& input, JointValues& values, CalculationSink& sink)
{
    if (const auto failure = steps::calculate<Extended>(input, values, sink)) failure->raise();
}

std::optional<Failure> calculateOrFail(const CalculationInput& input, JointValues& values, CalculationSink& sink)
{
    // Values stored and texts shown before a failing step remain, so a caller must look at the
    // returned failure before using them as a full result.
    return steps::calculate<Extended>(input, values, sink);
}

}  // namespace core
