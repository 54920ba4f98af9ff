// Width and height of a PNG from its first chunk, without decoding pixels.
#include <array>
#include <cstdint>
#include <fstream>

#include "eng/TextureCache.h"

namespace eng {

namespace {

// No texture we draw comes near this; a larger claim is a damaged file.
constexpr std::uint32_t kMaxSide = 16384;

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, then the IHDR chunk: length, type, 13 bytes of data, CRC.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 13 + 4;

std::uint32_t bigEndian(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t length) {
    static constexpr auto table = makeCrcTable();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < length; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

}  // namespace

std::optional<ImageInfo> readPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<std::uint8_t, kHeaderBytes> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return std::nullopt;

    if (!std::equal(kSignature.begin(), kSignature.end(), h.begin())) return std::nullopt;
    const std::uint8_t* chunk = h.data() + 8;
    if (bigEndian(chunk) != 13 || std::string(chunk + 4, chunk + 8) != "IHDR") return std::nullopt;
    // The CRC covers the chunk's type and data.
    if (crc32(chunk + 4, 4 + 13) != bigEndian(chunk + 8 + 13)) return std::nullopt;

    std::uint32_t width = bigEndian(chunk + 8), height = bigEndian(chunk + 12);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    return ImageInfo{int(width), int(height)};
}

}  // namespace eng
