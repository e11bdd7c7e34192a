#include "core/calculation.h"

#include "core/Dane.h"
#include "core/errors.h"
#include "core/numtext.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace core {

namespace {

using Extended = long double;

// 3.14 as the nearest extended value, not pi and not the nearest double.
constexpr Extended kPi314 = 0xC8F5C28F5C28F5C3p-62L;
static_assert(kPi314 == 3.14L);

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

// Storing an extended value into a double: rounds to nearest (ties to even);
// a value too large for a double is an overflow, a too small one quietly
// becomes subnormal or zero.
double store(Extended value)
{
    const double stored = static_cast<double>(value);
    if (std::isinf(stored)) throw FloatError(kOverflow);
    return stored;
}

Extended divide(Extended dividend, Extended divisor)
{
    if (divisor == 0.0L) throw FloatError(dividend == 0.0L ? kInvalidOperation : kDivisionByZero);
    const Extended quotient = dividend / divisor;
    if (std::isinf(quotient)) throw FloatError(kOverflow);
    return quotient;
}

// nTotal: n rounded half to even, plus one, in 64-bit integers.
std::int64_t rivetCount(double n)
{
    if (!(n < 0x1p63 && n >= -0x1p63)) throw FloatError(kInvalidOperation);
    double whole = std::floor(n);
    const double fraction = n - whole;  // exact for doubles
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<std::int64_t>(whole) + 1;
}

constexpr int kResultDigits = 3;
constexpr int kWidthDigits = 5;
constexpr int kResultExponentDigits = 6;
constexpr int kStressDigits = 15;
constexpr int kStressExponentDigits = 0;

void showReal(CalculationSink& sink, Output output, double value, int digits)
{
    sink.show(output, writeReal(value, digits, kResultExponentDigits));
}

// Edit3 and Edit5 texts of every list position: the tables are fixed, so each
// text is written once for the separator in use, not on every lookup.
struct StressTexts {
    std::string separator;
    std::array<std::string, GradeTable::kLastRow + 1> plate, rivet;  // positions 0..17
};

const StressTexts& stressTexts()
{
    thread_local StressTexts texts;
    const std::string& separator = decimalSeparator();
    if (texts.plate[0].empty() || texts.separator != separator) {
        texts.separator = separator;
        for (int p = 0; p <= GradeTable::kLastRow; ++p) {
            const auto i = static_cast<std::size_t>(p);
            texts.plate[i] = writeReal(plateStress(p), kStressDigits, kStressExponentDigits, separator);
            texts.rivet[i] = writeReal(rivetStress(p), kStressDigits, kStressExponentDigits, separator);
        }
    }
    return texts;
}

// Positions outside the grade rows all give 0, the stress of "Inny".
std::size_t textIndex(int position)
{
    return position >= GradeTable::kFirstRow && position <= GradeTable::kLastRow ? static_cast<std::size_t>(position)
                                                                                 : 0;
}

// A stress typed instead of looked up: read and stored like a force, shown like a lookup.
void takeStress(const std::string& text, double& stress, Output output, CalculationSink& sink)
{
    stress = store(readReal(text));
    sink.show(output, writeReal(stress, kStressDigits, kStressExponentDigits));
}

}  // namespace

std::string_view controlName(Output output) { return kOutputs.at(static_cast<std::size_t>(output)).control; }

std::string_view caption(Output output) { return kOutputs.at(static_cast<std::size_t>(output)).caption; }

void refreshPlateStress(int position, JointValues& values, CalculationSink& sink)
{
    values.kr = plateStress(position);
    sink.show(Output::Edit3, stressTexts().plate[textIndex(position)]);
}

void refreshRivetStress(int position, JointValues& values, CalculationSink& sink)
{
    values.kn = rivetStress(position);
    sink.show(Output::Edit5, stressTexts().rivet[textIndex(position)]);
}

void calculate(const CalculationInput& input, JointValues& v, CalculationSink& sink)
{
    // Each step stores into v as soon as it has succeeded; later steps read the
    // stored doubles, never a wider intermediate.
    v.F = store(readReal(input.force));                                           // 1
    v.g = store(readReal(input.thickness));                                       // 2
    v.nRow = static_cast<double>(readInteger(input.perRow));                      // 3
    if (input.plateStress)                                                        // 4
        takeStress(*input.plateStress, v.kr, Output::Edit3, sink);
    else
        refreshPlateStress(input.platePosition, v, sink);
    if (input.rivetStress)                                                        // 5
        takeStress(*input.rivetStress, v.kn, Output::Edit5, sink);
    else
        refreshRivetStress(input.rivetPosition, v, sink);
    v.d = store(2.0L * v.g);                                                      // 6
    const Extended d = v.d;
    v.n = store(divide(4000.0L * v.F, ((d * d) * kPi314) * v.kn));                // 7
    if (input.jointKind == CoverPlate) v.n = store(2.0L * v.n);                   // 8
    const std::int64_t nTotal = rivetCount(v.n);                                  // 9
    sink.show(Output::Label5, writeInteger(nTotal));                              // 10
    showReal(sink, Output::Label8, v.d, kResultDigits);                           // 11
    if (input.jointKind == Lap) {                                                 // 12
        v.t = store(3.0L * d);
        v.e1 = 0.0;
    } else {
        v.t = store(4.0L * d);
        v.e1 = store(1.5L * d);
    }
    v.a = store(2.0L * d);                                                        // 13
    v.e = store(1.5L * d);                                                        // 14
    const Extended force = 1000.0L * v.F;
    v.b = store(divide(force, Extended{v.g} * v.kr) + d);                         // 15
    v.bMin = store(divide(force, Extended{v.kr} * v.g) + Extended{v.nRow} * d);   // 16
    if (static_cast<Extended>(rivetCount(v.n)) < Extended{v.nRow}) {              // 17
        static const std::string warning(kRowCountWarning);
        sink.warn(warning);
    }
    showReal(sink, Output::Label17, v.t, kResultDigits);                          // 18
    showReal(sink, Output::Label18, v.e, kResultDigits);                          // 19
    showReal(sink, Output::Label19, v.e1, kResultDigits);                         // 20
    showReal(sink, Output::Label20, v.a, kResultDigits);                          // 21
    showReal(sink, Output::Label22, v.b, kWidthDigits);                           // 22
    showReal(sink, Output::Label26, v.bMin, kWidthDigits);                        // 23
}

}  // namespace core
