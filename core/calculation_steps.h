// SPDX-License-Identifier: MIT
#pragma once
// The steps of the joint calculation, written once over the number type of its
// expressions. The program instantiates them with Extended only; the benchmark
// also runs them with the x87's own long double, to weigh the cost of Extended.
//
// Number must offer + - * / and comparisons; Arithmetic<Number> gives the rest:
//   fromDouble(double) and fromInt64(int64) exactly, toDouble (one rounding),
//   isZero, isInf, read(text) (the reading of a real number, nothing when
//   refused) and pi314.
//
// A failing step returns its Failure and the steps end there; what was stored
// and shown before it stays (core::calculate throws it for its callers).
#include "core/calculation.h"
#include "core/coefficients.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/joint_kinds.h"
#include "core/numtext.h"
#include "core/texts.h"

#include <cmath>
#include <cstdint>
#include <optional>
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
    static std::optional<Extended> read(const std::string& text) { return tryReadReal(text); }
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
using Outcome = std::optional<Failure>;

inline Failure floatFault(const char* text) { return {Failure::Kind::Float, text}; }

// `target` takes the stored value only when it is stored.
template <class Number>
Outcome store(Number value, double& target)
{
    const double stored = Arithmetic<Number>::toDouble(value);
    if (std::isinf(stored)) return floatFault(kOverflow);
    target = stored;
    return std::nullopt;
}

template <class Number>
Outcome divide(Number dividend, Number divisor, Number& quotient)
{
    using A = Arithmetic<Number>;
    if (A::isZero(divisor)) return floatFault(A::isZero(dividend) ? kInvalidOperation : kDivisionByZero);
    quotient = dividend / divisor;
    if (A::isInf(quotient)) return floatFault(kOverflow);
    return std::nullopt;
}

// A typed real number, read and stored.
template <class Number>
Outcome readStored(const std::string& text, double& target)
{
    const std::optional<Number> value = Arithmetic<Number>::read(text);
    if (!value) return Failure{Failure::Kind::Conversion, notARealMessage(text)};
    return store(*value, target);
}

// nTotal: n rounded half to even, plus one, in 64-bit integers.
inline Outcome rivetCount(double n, std::int64_t& count)
{
    if (!(n < 0x1p63 && n >= -0x1p63)) return floatFault(kInvalidOperation);
    double whole = std::floor(n);
    const double fraction = n - whole;  // exact for doubles
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    count = static_cast<std::int64_t>(whole) + 1;
    return std::nullopt;
}

// A stored result as its text. `stored` is the double, `back` the same value
// read back into the calculation's number type, so Extended needs no second
// conversion; the separator is looked up once per calculation. The text is
// written into `text`, one string for the whole calculation, so that a long
// one is not allocated anew for each result.
template <class Number>
void showReal(CalculationSink& sink, Output output, Number back, double stored, int digits,
              const std::string& separator, std::string& text)
{
    Extended value;
    if constexpr (std::is_same_v<Number, Extended>)
        value = back;
    else
        value = Extended::fromDouble(stored);
    char written[kRealTextRoom];
    if (separator.size() <= kMostSeparatorBytes)
        text.assign(written, writeReal(written, value, digits, separator));
    else
        text = writeReal(value, digits, kResultExponentDigits, separator);
    sink.show(output, text);
}

// A stress typed instead of looked up (step 4 or 5): read and stored like a
// force, shown as the lookup shows a stress.
template <class Number>
Outcome takeStress(const std::string& text, double& stress, Output output, CalculationSink& sink)
{
    if (Outcome failure = readStored<Number>(text, stress)) return failure;
    sink.show(output, writeReal(Extended::fromDouble(stress), kStressDigits, kStressExponentDigits));
    return std::nullopt;
}

template <class Number>
Outcome calculate(const CalculationInput& input, JointValues& v, CalculationSink& sink)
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
    std::string shown;  // each result's text, in turn
    if (Outcome failure = readStored<Number>(input.force, v.F)) return failure;          // 1
    const Number F = X(v.F);
    if (Outcome failure = readStored<Number>(input.thickness, v.g)) return failure;      // 2
    const Number g = X(v.g);
    const std::optional<std::int32_t> perRow = tryReadInteger(input.perRow);            // 3
    if (!perRow) return Failure{Failure::Kind::Conversion, notAnIntegerMessage(input.perRow)};
    v.nRow = static_cast<double>(*perRow);
    const Number nRow = X(v.nRow);
    if (input.plateStress) {                                                             // 4
        if (Outcome failure = takeStress<Number>(*input.plateStress, v.kr, Output::Edit3, sink)) return failure;
    } else {
        refreshPlateStress(input.platePosition, v, sink);
    }
    if (input.rivetStress) {                                                             // 5
        if (Outcome failure = takeStress<Number>(*input.rivetStress, v.kn, Output::Edit5, sink)) return failure;
    } else {
        refreshRivetStress(input.rivetPosition, v, sink);
    }
    const Number kr = X(v.kr), kn = X(v.kn);
    if (Outcome failure = store(dPerG * g, v.d)) return failure;                        // 6
    const Number d = X(v.d);
    Number quotient{};
    if (Outcome failure = divide(countNumerator * F, ((d * d) * A::pi314) * kn, quotient)) return failure;  // 7
    if (Outcome failure = store(quotient, v.n)) return failure;
    if (kind.countFactor != 1) {                                                         // 8
        if (Outcome failure = store(A::fromInt64(kind.countFactor) * X(v.n), v.n)) return failure;
    }
    std::int64_t nTotal = 0;
    if (Outcome failure = rivetCount(v.n, nTotal)) return failure;                      // 9
    sink.show(Output::Label5, writeInteger(nTotal));                                     // 10
    showReal(sink, Output::Label8, d, v.d, kResultDigits, separator, shown);             // 11
    if (Outcome failure = store(A::fromInt64(kind.pitchFactor) * d, v.t)) return failure;  // 12
    const Number t = X(v.t);
    if (kind.coverEdgeFactor == 0)
        v.e1 = 0.0;
    else if (Outcome failure = store(A::fromDouble(kind.coverEdgeFactor) * d, v.e1))
        return failure;
    const Number e1 = X(v.e1);
    if (Outcome failure = store(aPerD * d, v.a)) return failure;                        // 13
    const Number a = X(v.a);
    if (Outcome failure = store(ePerD * d, v.e)) return failure;                        // 14
    const Number e = X(v.e);
    const Number force = widthNumerator * F;
    if (Outcome failure = divide(force, g * kr, quotient)) return failure;              // 15
    if (Outcome failure = store(quotient + d, v.b)) return failure;
    const Number b = X(v.b);
    if (Outcome failure = divide(force, kr * g, quotient)) return failure;              // 16
    if (Outcome failure = store(quotient + nRow * d, v.bMin)) return failure;
    const Number bMin = X(v.bMin);
    if (A::fromInt64(nTotal) < nRow) {                                                   // 17
        // Written once for each language: a batch warns often.
        static const std::string warnings[] = {std::string(text(Text::RowCountWarning, Language::Polish)),
                                               std::string(text(Text::RowCountWarning, Language::English))};
        sink.warn(warnings[language() == Language::English ? 1 : 0]);
    }
    showReal(sink, Output::Label17, t, v.t, kResultDigits, separator, shown);            // 18
    showReal(sink, Output::Label18, e, v.e, kResultDigits, separator, shown);            // 19
    showReal(sink, Output::Label19, e1, v.e1, kResultDigits, separator, shown);          // 20
    showReal(sink, Output::Label20, a, v.a, kResultDigits, separator, shown);            // 21
    showReal(sink, Output::Label22, b, v.b, kWidthDigits, separator, shown);             // 22
    showReal(sink, Output::Label26, bMin, v.bMin, kWidthDigits, separator, shown);       // 23
    return std::nullopt;
}

}  // namespace steps

}  // namespace core
