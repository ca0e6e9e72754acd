#pragma once
// CRC-32 as zip and PNG compute it (IEEE polynomial, reflected, initial and final XOR all ones).
#include <cstddef>
#include <cstdint>

namespace gx {

std::uint32_t Crc32(const unsigned char* data, std::size_t size);

}  // namespace gx
