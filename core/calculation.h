// SPDX-License-Identifier: MIT
#pragma once
// The joint calculation behind "OBLICZ", written once and driven by the window,
// the command-line calculator and the tests.
#include "core/errors.h"
#include "core/joint_kinds.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The thirteen stored quantities; zero at start.
struct JointValues {
    double F = 0, g = 0, nRow = 0, kr = 0, kn = 0, d = 0, n = 0;
    double t = 0, e1 = 0, a = 0, e = 0, b = 0, bMin = 0;
};

// The texts a calculation writes, in the order it writes them.
enum class Output { Edit3, Edit5, Label5, Label8, Label17, Label18, Label19, Label20, Label22, Label26 };
inline constexpr std::size_t kOutputCount = static_cast<std::size_t>(Output::Label26) + 1;

std::string_view controlName(Output output);  // "Edit3", "Label17", ...
std::string_view caption(Output output);      // the neighbouring label's caption, in the language in use
Text captionText(Output output);              // its key

struct CalculationInput {
    std::string force = "0";      // Edit2
    std::string thickness = "0";  // Edit1
    std::string perRow = "0";     // Edit4
    int platePosition = -1;       // ComboBox1.ItemIndex
    int rivetPosition = -1;       // ComboBox2.ItemIndex
    int jointKind = Lap;          // RadioGroup1.ItemIndex
    // A stress typed directly, for a steel the tables do not hold. When given it
    // replaces that list's lookup in step 4 (kr) or 5 (kn) for this calculation:
    // read like a typed field, stored (a refused text or an overflow fails there),
    // and shown in Edit3 (Edit5) as the lookup would show it.
    //   "235" -> kr 235, Edit3 "235"    "137,5" (",") -> 137.5, "137,5"    "1E400" -> overflow
    std::optional<std::string> plateStress = std::nullopt;  // kr
    std::optional<std::string> rivetStress = std::nullopt;  // kn
};

// Receives what the calculation shows, as it happens.
class CalculationSink {
public:
    virtual ~CalculationSink() = default;
    virtual void show(Output output, const std::string& text) = 0;
    // The row-count warning; the calculation goes on when this returns.
    virtual void warn(const std::string& message) = 0;
};

// The material-list lookups: set kr (kn) from the list position and show it in Edit3 (Edit5).
void refreshPlateStress(int position, JointValues& values, CalculationSink& sink);
void refreshRivetStress(int position, JointValues& values, CalculationSink& sink);

// The displayed number of rivets: n rounded to the nearest whole number (halves
// to even), plus one. Throws FloatError when n lies outside the 64-bit range.
//   6.63 -> 8    2.5 -> 3    3.5 -> 5    0 -> 1    -6.63 -> -6
std::int64_t displayedRivetCount(double n);

// Runs the whole calculation. A failure throws core::Error (ConversionError or
// FloatError) at the failing step; what was shown before it stays shown.
void calculate(const CalculationInput& input, JointValues& values, CalculationSink& sink);
// The same with the failure returned, not thrown (the same steps, texts and
// values): for a batch, where many cases fail.
std::optional<Failure> calculateOrFail(const CalculationInput& input, JointValues& values, CalculationSink& sink);

}  // namespace core
