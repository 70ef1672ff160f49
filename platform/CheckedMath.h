#pragma once

#include <cstdint>

// 32-bit signed arithmetic for positions, sizes, counts and indexes. Every
// operation raises instead of wrapping: EIntOverflow for a result that does not
// fit, ERangeError for a rounded value outside its target's range.

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);
std::int32_t CheckedSub(std::int32_t a, std::int32_t b);
std::int32_t CheckedMul(std::int32_t a, std::int32_t b);

// Integer division truncating toward zero (-5 div 2 is -2).
std::int32_t Div(std::int32_t a, std::int32_t b);

// numerator / denominator rounded to the nearest integer, halves to the even
// neighbour (5/2 is 2, 15/2 is 8). Exact: no floating point is involved.
std::int64_t RoundHalfEven(std::int64_t numerator, std::int64_t denominator);

// value x numerator / denominator, exact and rounded half to even, checked to
// fit 32 bits. 2.3 x h is ScaleRounded(h, 23, 10); 1.25 x v is ScaleRounded(v, 5, 4).
std::int32_t ScaleRounded(std::int32_t value, std::int32_t numerator, std::int32_t denominator);

// Narrowing that raises ERangeError when the value does not fit.
std::int32_t RangeCheckedInt32(std::int64_t value);
