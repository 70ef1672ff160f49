/*
 * Pins down integer helpers and error classes with literal inputs and results. The ratio table
 * checks ties, signs and plain rounding on their own. The scaling table then reaches some of the
 * same quotients from a value and a fraction: 228 x 4/5 is the ratio 912/5, and both must give
 * 182. The remaining tests hold 32-bit arithmetic to throwing instead of wrapping, and compare
 * error texts word for word.
 */
#include "CheckedMath.h"
#include "Errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct RatioCase {
    std::int64_t numerator;
    std::int64_t denominator;
    std::int64_t expected;
};

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour)
{
    // A tie goes to the even neighbour, whatever the sign: 5/2 is 2.5 and gives 2, 15/2 is 7.5 and
    // gives 8, -15/2 gives -8. A negative denominator counts too, so 5/-2 gives -2. Quotients off
    // the half go to the nearest integer, as 26/10 does to 3.
    const RatioCase cases[] = {
        { 5, 2, 2 },
        { 15, 2, 8 },
        { 115, 2, 58 },
        { -5, 2, -2 },
        { -15, 2, -8 },
        { 7, 2, 4 },
        { 1, 2, 0 },
        { -1, 2, 0 },
        { 3, 2, 2 },
        { 26, 10, 3 },
        { 24, 10, 2 },
        { -26, 10, -3 },
        { 912, 5, 182 },
        { 1140, 5, 228 },
        { 391, 10, 39 },
        { 345, 10, 34 },
        { 575, 10, 58 },
        { 5, -2, -2 },
        { 1150, 20, 58 },
        { 690, 20, 34 },
        { 506, 20, 25 },
        { 0, 7, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.numerator, c.denominator), c.expected) << c.numerator << '/' << c.denominator;
    }
}

TEST(ScaleRounded, DecimalFactorsAreExact)
{
    struct Case {
        std::int32_t value, numerator, denominator, expected;
    };
    const Case cases[] = {
        // 1.25 x v
        { 9, 5, 4, 11 },
        { 255, 5, 4, 319 },
        { 124, 5, 4, 155 },
        { 2, 5, 4, 2 },
        { 6, 5, 4, 8 },
        { 10, 5, 4, 12 },
        { 14, 5, 4, 18 },
        { 521, 5, 4, 651 },
        { 468, 5, 4, 585 },
        { 217, 5, 4, 271 },
        { -2, 5, 4, -2 },
        // 2.3 x h: 25 gives 57.5, which a double product puts just below the half
        { 17, 23, 10, 39 },
        { 15, 23, 10, 34 },
        { 25, 23, 10, 58 },
        // 1.15 x h and 0.8 x w
        { 50, 23, 20, 58 },
        { 30, 23, 20, 34 },
        { 22, 23, 20, 25 },
        { 20, 23, 20, 23 },
        { 228, 4, 5, 182 },
        { 285, 4, 5, 228 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScaleRounded(c.value, c.numerator, c.denominator), c.expected)
            << c.value << " x " << c.numerator << '/' << c.denominator;
    }
}

TEST(ScaleRounded, ResultOutsideThirtyTwoBitsIsARangeError)
{
    EXPECT_THROW(ScaleRounded(kMax, 5, 4), ERangeError);
    EXPECT_THROW(ScaleRounded(kMin, 5, 4), ERangeError);
    // The product 8589934588 is already past 32 bits, but only the result has to fit: 1717986917.6
    // rounds to 1717986918.
    EXPECT_EQ(ScaleRounded(kMax, 4, 5), 1717986918);
}

TEST(CheckedArithmetic, OverflowRaisesIntegerOverflow)
{
    EXPECT_EQ(CheckedAdd(kMax - 1, 1), kMax);
    EXPECT_EQ(CheckedSub(kMin + 1, 1), kMin);
    // 46340 is the largest integer whose square fits; 46341 squared is 2147488281, above kMax.
    EXPECT_EQ(CheckedMul(46340, 46340), 2147395600);
    EXPECT_THROW(CheckedAdd(kMax, 1), EIntOverflow);
    EXPECT_THROW(CheckedSub(kMin, 1), EIntOverflow);
    EXPECT_THROW(CheckedSub(0, kMin), EIntOverflow);
    // The product is 2147483648, one more than kMax. Negating kMin, by subtraction, multiplication
    // or division, gives the same value.
    EXPECT_THROW(CheckedMul(65536, 32768), EIntOverflow);
    EXPECT_THROW(CheckedMul(kMin, -1), EIntOverflow);
}

TEST(CheckedArithmetic, DivTruncatesTowardZero)
{
    EXPECT_EQ(Div(-5, 2), -2);
    EXPECT_EQ(Div(5, 2), 2);
    EXPECT_EQ(Div(-5, -2), 2);
    // The quotient is about 68.8, so rounding to nearest would give 69 here.
    EXPECT_EQ(Div(17545, 255), 68);
    EXPECT_THROW(Div(kMin, -1), EIntOverflow);
    EXPECT_THROW(Div(1, 0), EDivByZero);
}

TEST(PlatformErrors, MessagesAreThePlatformsOwn)
{
    EXPECT_EQ(EResNotFound("PIC99").Message(), "Resource PIC99 not found");
    EXPECT_EQ(EJPEG(42).Message(), "JPEG error #42");
    EXPECT_EQ(EJPEG(42).ErrorCode(), 42);
    EXPECT_EQ(EInvalidGraphic().Message(), "Bitmap image is not valid");
    EXPECT_EQ(EInvalidCast().Message(), "Invalid class typecast");
    EXPECT_EQ(EOutOfResources().Message(), "Not enough timers available");
    EXPECT_EQ(EIntOverflow().Message(), "Integer overflow");
    EXPECT_EQ(ERangeError().Message(), "Range check error");
}

} // namespace
