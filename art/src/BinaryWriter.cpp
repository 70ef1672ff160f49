/*
 * Breaks wider integers into single bytes, low byte first whatever the host's own order, and
 * writes a finished byte vector to disk.
 */
#include "BinaryWriter.h"

#include <fstream>
#include <stdexcept>

void ByteBuffer::U16(std::uint16_t value)
{
    U8(static_cast<std::uint8_t>(value & 0xFF));
    U8(static_cast<std::uint8_t>(value >> 8));
}

void ByteBuffer::U32(std::uint32_t value)
{
    // 0x12345678 goes out as 78 56 34 12.
    U16(static_cast<std::uint16_t>(value & 0xFFFF));
    U16(static_cast<std::uint16_t>(value >> 16));
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}
