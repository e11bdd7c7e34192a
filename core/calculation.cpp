#include "core/calculation.h"

#include "core/Dane.h"
#include "core/calculation_steps.h"
#include "core/extended.h"
#include "core/numtext.h"

#include <array>

namespace core {

namespace {

struct OutputInfo {
    std::string_view control;
    std::string_view caption;
};

constexpr std::array<OutputInfo, 10> kOutputs{{
    {"Edit3", "kr [MPa]"},
    {"Edit5", "kn[MPa]"},
    {"Label5", "Liczba nitów"},
    {"Label8", "Srednica nita [mm]"},
    {"Label17", "Podziałka t"},
    {"Label18", "Odległośc skrajnych nitów od krawędzi blach e"},
    {"Label19", "Odległośc skrajnych nitów od krawędzi nakładki e1"},
    {"Label20", "Odległość rzędów nitów a"},
    {"Label22", "Szerokość blach [mm]"},
    {"Label26", "Minimalna szerokość elementów łączonych"},
}};

constexpr int kStressDigits = 15;
constexpr int kStressExponentDigits = 0;

}  // namespace

std::string_view controlName(Output output) { return kOutputs.at(static_cast<std::size_t>(output)).control; }

std::string_view caption(Output output) { return kOutputs.at(static_cast<std::size_t>(output)).caption; }

std::int64_t displayedRivetCount(double n) { return steps::rivetCount(n); }

void refreshPlateStress(int position, JointValues& values, CalculationSink& sink)
{
    values.kr = plateStress(position);
    sink.show(Output::Edit3, writeReal(Extended::fromDouble(values.kr), kStressDigits, kStressExponentDigits));
}

void refreshRivetStress(int position, JointValues& values, CalculationSink& sink)
{
    values.kn = rivetStress(position);
    sink.show(Output::Edit5, writeReal(Extended::fromDouble(values.kn), kStressDigits, kStressExponentDigits));
}

void calculate(const CalculationInput& input, JointValues& values, CalculationSink& sink)
{
    steps::calculate<Extended>(input, values, sink);
}

}  // namespace core
