/*
 * Integer arithmetic that raises an exception where a 32-bit result would not fit or a divisor is
 * zero. The 32-bit operations check their operands or their result directly. ScaleRounded
 * multiplies in 64 bits, rounds through RoundHalfEven and narrows through RangeCheckedInt32, so
 * only the rounded value has to fit.
 */
#include "CheckedMath.h"

#include "Errors.h"

#include <limits>

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b)
{
    std::int32_t result;
    if (__builtin_add_overflow(a, b, &result)) {
        throw EIntOverflow();
    }
    return result;
}

std::int32_t CheckedSub(std::int32_t a, std::int32_t b)
{
    std::int32_t result;
    if (__builtin_sub_overflow(a, b, &result)) {
        throw EIntOverflow();
    }
    return result;
}

std::int32_t CheckedMul(std::int32_t a, std::int32_t b)
{
    std::int32_t result;
    if (__builtin_mul_overflow(a, b, &result)) {
        throw EIntOverflow();
    }
    return result;
}

std::int32_t Div(std::int32_t a, std::int32_t b)
{
    if (b == 0) {
        throw EDivByZero();
    }
    // The one quotient that does not fit: 2147483648 is one above the maximum.
    if (a == std::numeric_limits<std::int32_t>::min() && b == -1) {
        throw EIntOverflow();
    }
    return a / b; // C++ division truncates toward zero
}

std::int64_t RoundHalfEven(std::int64_t numerator, std::int64_t denominator)
{
    if (denominator == 0) {
        throw EDivByZero();
    }
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    // Work with floor division so that the halfway test is the same on both sides of zero.
    if (remainder < 0) {
        // -5 / 2 truncates to -2 remainder -1; this turns it into -3 remainder 1.
        quotient -= 1;
        remainder += denominator;
    }
    const std::int64_t twice = 2 * remainder;
    // For -5 / 2, twice equals the denominator and -3 is odd, so the result is -2; for 5 / 2 the
    // quotient 2 is even and stays.
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) {
        quotient += 1;
    }
    return quotient;
}

std::int32_t ScaleRounded(std::int32_t value, std::int32_t numerator, std::int32_t denominator)
{
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    return RangeCheckedInt32(RoundHalfEven(product, denominator));
}

std::int32_t RangeCheckedInt32(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        throw ERangeError();
    }
    return static_cast<std::int32_t>(value);
}
