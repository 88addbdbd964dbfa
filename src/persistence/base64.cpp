/*
 * Converts bytes to base64 text and back, using one alphabet for both directions. The decoder's
 * reverse table is built from that alphabet at compile time, so the two cannot drift apart.
 */
#include "persistence/base64.hpp"

#include <array>
#include <cstdint>

namespace qm {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> make_table() {
    std::array<int, 256> t{};
    // -1 marks characters outside the alphabet, "=" included.
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
    return t;
}
constexpr auto kTable = make_table();
}  // namespace

std::string base64_encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Writing i + 2 on the left avoids size() - 2, which would wrap around for inputs shorter than
    // two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                          (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                          static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One byte fills two characters: "M" (77) gives the values 19 and 16, so the output is
        // "TQ==".
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                          (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string base64_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int n = 0;
    for (char c : text) {
        int v = kTable[static_cast<unsigned char>(c)];
        // Line breaks, padding and other foreign characters are skipped, so decoding does not
        // report bad input.
        if (v < 0) continue;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        if (++n == 4) {
            out += static_cast<char>((acc >> 16) & 0xff);
            out += static_cast<char>((acc >> 8) & 0xff);
            out += static_cast<char>(acc & 0xff);
            acc = 0;
            n = 0;
        }
    }
    // Two leftover characters hold 12 bits, of which the low 4 are filler: "TQ" gives 1232, and
    // 1232 >> 4 is 77, "M" again. Three hold 18 bits with 2 of filler. A single one has too few
    // bits for a byte and is dropped.
    if (n == 2) {
        out += static_cast<char>((acc >> 4) & 0xff);
    } else if (n == 3) {
        out += static_cast<char>((acc >> 10) & 0xff);
        out += static_cast<char>((acc >> 2) & 0xff);
    }
    return out;
}

}  // namespace qm
