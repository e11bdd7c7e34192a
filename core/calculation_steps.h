// SPDX-License-Identifier: MIT
#pragma once
// The steps of the joint calculation, written once over the number type of its
// expressions. The program instantiates them with Extended only; the benchmark
// also runs them with the x87's own long double, to weigh the cost of Extended.
//
// Number must offer + - * / and comparisons; Arithmetic<Number> gives the rest:
//   fromDouble(double) and fromInt64(int64) exactly, toDouble (one rounding),
//   isZero, isInf, read(text) (the reading of a real number) and pi314.
#include "core/calculation.h"
#include "core/coefficients.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/joint_kinds.h"
#include "core/numtext.h"
#include "core/texts.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

namespace core {

template <class Number>
struct Arithmetic;

template <>
struct Arithmetic<Extended> {
    static Extended fromDouble(double value) { return Extended::fromDouble(value); }
    static Extended fromInt64(std::int64_t value) { return Extended::fromInt64(value); }
    static double toDouble(Extended value) { return value.toDouble(); }
    static bool isZero(Extended value) { return value.isZero(); }
    static bool isInf(Extended value) { return value.isInf(); }
    static Extended read(const std::string& text) { return readReal(text); }
    static constexpr Extended pi314 = kPi314;
};

namespace steps {

constexpr int kResultDigits = 3;
constexpr int kWidthDigits = 5;
constexpr int kResultExponentDigits = 6;
constexpr int kStressDigits = 15;
constexpr int kStressExponentDigits = 0;

// The only places the calculation checks for faults: each store and each
// division. Every operand is a stored double (finite: a reading or product
// past the double range has already failed at its store) or a constant, and
// no expression multiplies more than four of them, so a product or sum stays
// far inside the extended range (about 1E4932, while four doubles reach about
// 1E1233) and never meets inf - inf or 0 x inf: it can neither overflow nor be
// invalid. Only a quotient can divide by zero or form 0/0, and a value past
// the double range shows only when it is stored. (The rivet count's
// 64-bit range is checked where it is formed.)
//
// Storing an extended value into a double: rounds to nearest (ties to even);
// a value too large for a double is an overflow, a too small one quietly
// becomes subnormal or zero.
template <class Number>
double store(Number value)
{
    const double stored = Arithmetic<Number>::toDouble(value);
    if (std::isinf(stored)) throw FloatError(kOverflow);
    return stored;
}

template <class Number>
Number divide(Number dividend, Number divisor)
{
    using A = Arithmetic<Number>;
    if (A::isZero(divisor)) throw FloatError(A::isZero(dividend) ? kInvalidOperation : kDivisionByZero);
    const Number quotient = dividend / divisor;
    if (A::isInf(quotient)) throw FloatError(kOverflow);
    return quotient;
}

// nTotal: n rounded half to even, plus one, in 64-bit integers.
inline std::int64_t rivetCount(double n)
{
    if (!(n < 0x1p63 && n >= -0x1p63)) throw FloatError(kInvalidOperation);
    double whole = std::floor(n);
    const double fraction = n - whole;  // exact for doubles
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<std::int64_t>(whole) + 1;
}

// A stored result as its text. `stored` is the double, `back` the same value
// read back into the calculation's number type, so Extended needs no second
// conversion; the separator is looked up once per calculation.
template <class Number>
void showReal(CalculationSink& sink, Output output, Number back, double stored, int digits,
              const std::string& separator)
{
    Extended value;
    if constexpr (std::is_same_v<Number, Extended>)
        value = back;
    else
        value = Extended::fromDouble(stored);
    sink.show(output, writeReal(value, digits, kResultExponentDigits, separator));
}

// A stress typed instead of looked up (step 4 or 5): read and stored like a
// force, shown as the lookup shows a stress.
template <class Number>
void takeStress(const std::string& text, double& stress, Output output, CalculationSink& sink)
{
    stress = store(Arithmetic<Number>::read(text));
    sink.show(output, writeReal(Extended::fromDouble(stress), kStressDigits, kStressExponentDigits));
}

template <class Number>
void calculate(const CalculationInput& input, JointValues& v, CalculationSink& sink)
{
    using A = Arithmetic<Number>;
    const JointKindRow& kind = jointKind(input.jointKind);
    const Number dPerG = A::fromInt64(kDiameterFactor), aPerD = A::fromInt64(kRowSpacingFactor);
    const Number ePerD = A::fromDouble(kEdgeFactor);
    const Number widthNumerator = A::fromInt64(kWidthNumerator), countNumerator = A::fromInt64(kCountNumerator);
    auto X = [](double stored) { return A::fromDouble(stored); };

    // Each step stores into v as soon as it has succeeded; later steps read the
    // stored doubles, never a wider intermediate, each read back once.
    const std::string& separator = decimalSeparator();
    v.F = store(A::read(input.force));                                            // 1
    const Number F = X(v.F);
    v.g = store(A::read(input.thickness));                                        // 2
    const Number g = X(v.g);
    v.nRow = static_cast<double>(readInteger(input.perRow));                      // 3
    const Number nRow = X(v.nRow);
    if (input.plateStress)                                                        // 4
        takeStress<Number>(*input.plateStress, v.kr, Output::Edit3, sink);
    else
        refreshPlateStress(input.platePosition, v, sink);
    if (input.rivetStress)                                                        // 5
        takeStress<Number>(*input.rivetStress, v.kn, Output::Edit5, sink);
    else
        refreshRivetStress(input.rivetPosition, v, sink);
    const Number kr = X(v.kr), kn = X(v.kn);
    v.d = store(dPerG * g);                                                       // 6
    const Number d = X(v.d);
    v.n = store(divide(countNumerator * F, ((d * d) * A::pi314) * kn));           // 7
    if (kind.countFactor != 1) v.n = store(A::fromInt64(kind.countFactor) * X(v.n));  // 8
    const std::int64_t nTotal = rivetCount(v.n);                                  // 9
    sink.show(Output::Label5, writeInteger(nTotal));                              // 10
    showReal(sink, Output::Label8, d, v.d, kResultDigits, separator);             // 11
    v.t = store(A::fromInt64(kind.pitchFactor) * d);                              // 12
    const Number t = X(v.t);
    v.e1 = kind.coverEdgeFactor == 0 ? 0.0 : store(A::fromDouble(kind.coverEdgeFactor) * d);
    const Number e1 = X(v.e1);
    v.a = store(aPerD * d);                                                       // 13
    const Number a = X(v.a);
    v.e = store(ePerD * d);                                                       // 14
    const Number e = X(v.e);
    const Number force = widthNumerator * F;
    v.b = store(divide(force, g * kr) + d);                                       // 15
    const Number b = X(v.b);
    v.bMin = store(divide(force, kr * g) + nRow * d);                             // 16
    const Number bMin = X(v.bMin);
    if (A::fromInt64(nTotal) < nRow) {                                            // 17
        // Written once for each language: a batch warns often.
        static const std::string warnings[] = {std::string(text(Text::RowCountWarning, Language::Polish)),
                                               std::string(text(Text::RowCountWarning, Language::English))};
        sink.warn(warnings[language() == Language::English ? 1 : 0]);
    }
    showReal(sink, Output::Label17, t, v.t, kResultDigits, separator);            // 18
    showReal(sink, Output::Label18, e, v.e, kResultDigits, separator);            // 19
    showReal(sink, Output::Label19, e1, v.e1, kResultDigits, separator);          // 20
    showReal(sink, Output::Label20, a, v.a, kResultDigits, separator);            // 21
    showReal(sink, Output::Label22, b, v.b, kWidthDigits, separator);             // 22
    showReal(sink, Output::Label26, bMin, v.bMin, kWidthDigits, separator);       // 23
}

}  // namespace steps

}  // namespace core
