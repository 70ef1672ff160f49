#pragma once

#include "Errors.h"

#include <array>
#include <cstdint>

// A fixed-size table indexed from Low to High inclusive; any other index raises
// ERangeError instead of reading or writing outside the table.
template <typename T, std::int32_t Low, std::int32_t High> class TBoundedArray {
    static_assert(Low <= High, "empty bounds");

public:
    T& operator[](std::int32_t index) { return FItems[Offset(index)]; }
    const T& operator[](std::int32_t index) const { return FItems[Offset(index)]; }

    static constexpr std::int32_t LowBound() { return Low; }
    static constexpr std::int32_t HighBound() { return High; }

private:
    static std::size_t Offset(std::int32_t index)
    {
        if (index < Low || index > High) {
            throw ERangeError();
        }
        return static_cast<std::size_t>(static_cast<std::int64_t>(index) - Low);
    }

    std::array<T, static_cast<std::size_t>(static_cast<std::int64_t>(High) - Low + 1)> FItems {};
};
