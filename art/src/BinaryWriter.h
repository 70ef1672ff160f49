#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A growing byte buffer for the little-endian Windows formats and the Exif block.
class ByteBuffer {
public:
    void U8(std::uint8_t value) { FBytes.push_back(value); }
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void Text(const std::string& text)
    {
        for (char c : text) {
            U8(static_cast<std::uint8_t>(c));
        }
    }
    void Append(const std::vector<std::uint8_t>& bytes) { FBytes.insert(FBytes.end(), bytes.begin(), bytes.end()); }

    std::size_t Size() const { return FBytes.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }

private:
    std::vector<std::uint8_t> FBytes;
};

// Throws std::runtime_error when the file cannot be written completely.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
