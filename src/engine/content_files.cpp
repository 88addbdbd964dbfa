/*
 * Checks PNG images, Ogg Vorbis sounds and fonts by their bytes, without decoding pixels, samples
 * or glyphs. Each check loads the whole file through read_whole, walks its structure from the
 * front (chunks, pages or the table directory) and either returns or throws a ContentError for the
 * first problem it meets. The byte readers test no bounds, so each check compares the bytes left
 * with what it is about to read before calling them. Apart from the CRC tables, built at first
 * use, the checks keep no state between calls.
 */
#include "engine/content_files.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "engine/content_error.hpp"
#include "engine/files.hpp"
#include "engine/room.hpp"

namespace qm {

namespace {

using Bytes = std::vector<unsigned char>;

// Returns at least one byte or throws, so callers may point into the data without asking. The
// error_code forms keep the filesystem library from throwing its own exceptions: a failed lookup
// counts as missing.
Bytes read_whole(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path file = file_path(path);
    if (!std::filesystem::exists(file, ec)) throw ContentError(path, "is missing");
    if (std::filesystem::is_directory(file, ec))
        throw ContentError(path, "is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(path, "cannot be read");
    Bytes d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ContentError(path, "cannot be read");
    if (d.empty()) throw ContentError(path, "is empty");
    return d;
}

// The caller must have made sure that four bytes follow at. Each byte is widened before the shift,
// because an unsigned char would otherwise become a signed int and a high first byte would not fit
// it. Bytes 0, 0, 1, 2 give 258.
std::uint32_t be32(const Bytes& d, std::size_t at) {
    return std::uint32_t{d[at]} << 24 | std::uint32_t{d[at + 1]} << 16 |
           std::uint32_t{d[at + 2]} << 8 | d[at + 3];
}
// The same with the lowest byte first, as Ogg and Vorbis store their numbers.
std::uint32_t le32(const Bytes& d, std::size_t at) {
    return std::uint32_t{d[at + 3]} << 24 | std::uint32_t{d[at + 2]} << 16 |
           std::uint32_t{d[at + 1]} << 8 | d[at];
}
std::uint16_t be16(const Bytes& d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] << 8 | d[at + 1]);
}

// Bytes that are not printable ASCII become '?', which keeps messages readable. No name compared
// below contains '?', so a replaced byte cannot produce a false match.
std::string tag_at(const Bytes& d, std::size_t at) {
    std::string t;
    for (std::size_t i = 0; i < 4; ++i) {
        unsigned char c = d[at + i];
        t += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    }
    return t;
}

// The CRC of PNG chunks (reflected polynomial 0xEDB88320).
std::uint32_t png_crc(const unsigned char* p, std::size_t n) {
    // Built once, on the first call: entry i is the effect of the byte i after its eight bit
    // steps, so the loop below handles a byte per lookup.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The CRC of Ogg pages (polynomial 0x04C11DB7, not reflected, starting at 0).
std::uint32_t ogg_crc(const unsigned char* p, std::size_t n, std::uint32_t c = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = r & 0x80000000u ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    // c continues from an earlier call, so a page can be summed in pieces. Unlike the PNG form
    // there is no inversion at the end, which is what makes this chaining work.
    for (std::size_t i = 0; i < n; ++i) c = (c << 8) ^ table[((c >> 24) ^ p[i]) & 0xFF];
    return c;
}

// The bit depths PNG allows for each colour type; palette images (3) stop at 8 because a palette
// has at most 256 entries.
bool png_depth_fits(int colour, int depth) {
    switch (colour) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

}  // namespace

void check_png_file(const std::string& path) {
    const Bytes d = read_whole(path);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Too short for the signature: the file counts as cut short if what is there matches its
    // beginning, otherwise as something else.
    if (d.size() < 8) {
        throw ContentError(path, std::memcmp(d.data(), kSignature, d.size()) == 0
                                     ? "is cut short"
                                     : "is not a PNG image");
    }
    if (std::memcmp(d.data(), kSignature, 8) != 0) throw ContentError(path, "is not a PNG image");
    std::size_t pos = 8;
    bool header = false, data = false;
    while (true) {
        // A chunk takes at least 12 bytes: length, type and CRC, four each. pos never passes the
        // end, as the length test below guards each step, so the subtraction cannot wrap.
        if (d.size() - pos < 12)
            throw ContentError(path, "is cut short: it ends before its IEND chunk");
        std::uint32_t len = be32(d, pos);
        std::string type = tag_at(d, pos + 4);
        std::string where = "chunk " + type + " at byte " + std::to_string(pos);
        if (len > 0x7FFFFFFFu)
            throw ContentError(path, "is damaged: " + where + " has an impossible length");
        if (d.size() - pos - 12 < len)
            throw ContentError(path, "is cut short: it ends inside " + where);
        // The CRC covers type and data but not the length. For the first chunk, at byte 8 with 13
        // data bytes, it runs over bytes 12 to 28, is stored at 29, and the next chunk begins at
        // 33.
        if (png_crc(&d[pos + 4], len + 4) != be32(d, pos + 8 + len))
            throw ContentError(path, "is damaged: " + where + " fails its CRC check");
        if (!header) {
            if (type != "IHDR" || len != 13)
                throw ContentError(path, "is damaged: it does not begin with its IHDR chunk");
            std::uint32_t w = be32(d, pos + 8), h = be32(d, pos + 12);
            int depth = d[pos + 16], colour = d[pos + 17];
            if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu)
                throw ContentError(path, "is damaged: it has an impossible size");
            // The area is multiplied in 64 bits; in 32 bits, 65536 x 65536 would wrap to 0 and
            // pass as small.
            if (w > kMaxImageSide || h > kMaxImageSide ||
                std::uint64_t{w} * h > std::uint64_t{kMaxImageArea})
                throw ContentError(path, "is " + std::to_string(w) + " x " + std::to_string(h) +
                                             " pixels; an image may be at most " +
                                             std::to_string(kMaxImageSide) +
                                             " pixels either way and " +
                                             std::to_string(kMaxImageArea) + " in all");
            // After depth and colour type come the compression and filter methods, where PNG
            // defines only 0, and the interlace method, 0 or 1.
            if (!png_depth_fits(colour, depth) || d[pos + 18] != 0 || d[pos + 19] != 0 ||
                d[pos + 20] > 1)
                throw ContentError(path, "is damaged: its IHDR chunk is not a valid PNG header");
            header = true;
        } else if (type == "IDAT") {
            data = true;
        } else if (type == "IEND") {
            // The walk ends at IEND; bytes after it are not looked at.
            if (!data) throw ContentError(path, "has no image data");
            return;
        }
        pos += 12 + std::size_t{len};
    }
}

// Goes from page to page and accepts the file only if a page flagged as the last of the stream
// ends exactly at the end of the file. The sound format is read from the first page alone; later
// pages are checked for structure and CRC.
void check_ogg_vorbis_file(const std::string& path) {
    const Bytes d = read_whole(path);
    std::size_t pos = 0;
    bool first = true;
    while (true) {
        if (pos == d.size())
            throw ContentError(path, "is cut short: its last page does not end the stream");
        std::string at = " at byte " + std::to_string(pos);
        bool capture = d.size() - pos >= 4 && std::memcmp(&d[pos], "OggS", 4) == 0;
        if (!capture) {
            if (pos == 0) throw ContentError(path, "is not an Ogg file");
            // Fewer than four bytes that still match the start of the page mark mean a cut file;
            // anything else there is damage.
            if (d.size() - pos < 4 && std::memcmp(&d[pos], "OggS", d.size() - pos) == 0)
                throw ContentError(path, "is cut short: it ends inside the page" + at);
            throw ContentError(path, "is damaged: there is no Ogg page" + at);
        }
        // The fixed part of a page header is 27 bytes, the last of which counts the segment
        // lengths that follow.
        if (d.size() - pos < 27)
            throw ContentError(path, "is cut short: it ends inside the page" + at);
        if (d[pos + 4] != 0)
            throw ContentError(path, "is damaged: the page" + at + " has an unknown version");
        std::size_t segments = d[pos + 26];
        std::size_t header_len = 27 + segments;
        if (d.size() - pos < header_len)
            throw ContentError(path, "is cut short: it ends inside the page" + at);
        // The body is as long as its segment lengths together: 255, 255 and 10 make 520 bytes.
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += d[pos + 27 + i];
        if (d.size() - pos - header_len < body)
            throw ContentError(path, "is cut short: it ends inside the page" + at);
        static const unsigned char kZeros[4] = {0, 0, 0, 0};
        // The page's CRC is defined with its own field, bytes 22 to 25, taken as zero. Summing the
        // bytes before it, four zeros and the rest in turn gives that without changing the data.
        std::uint32_t crc = ogg_crc(&d[pos], 22);
        crc = ogg_crc(kZeros, 4, crc);
        crc = ogg_crc(&d[pos + 26], header_len - 26 + body, crc);
        if (crc != le32(d, pos + 22))
            throw ContentError(path, "is damaged: the page" + at + " fails its CRC check");
        unsigned flags = d[pos + 5];
        if (first) {
            // The first page must carry the start-of-stream flag and a Vorbis identification
            // header: type 1, the name, a four-byte version, then channels at 11 and sample rate
            // at 12. The 16-byte minimum covers all of these reads.
            const std::size_t b = pos + header_len;
            if (!(flags & 0x02) || body < 16 || d[b] != 1 ||
                std::memcmp(&d[b + 1], "vorbis", 6) != 0)
                throw ContentError(path, "is not an Ogg Vorbis sound");
            int channels = d[b + 11];
            std::uint32_t rate = le32(d, b + 12);
            if (channels < 1 || channels > 2)
                throw ContentError(path, "has " + std::to_string(channels) +
                                             " channels; a sound must be mono or stereo");
            if (rate == 0) throw ContentError(path, "is damaged: it has no sample rate");
            first = false;
        }
        pos += header_len + body;
        if (flags & 0x04) {
            // A second stream chained after the first is refused too.
            if (pos != d.size()) throw ContentError(path, "has data after the end of its stream");
            return;
        }
    }
}

// Checks the table directory, the bounds and checksum of every table listed, and then that the
// needed tables are present.
void check_font_file(const std::string& path) {
    const Bytes d = read_whole(path);
    if (d.size() < 12) throw ContentError(path, "is cut short");
    std::size_t base = 0;
    std::uint32_t version = be32(d, 0);
    if (version == 0x74746366u) {  // 'ttcf': a collection; the game uses its first font
        if (d.size() < 16 || be32(d, 8) == 0) throw ContentError(path, "is cut short");
        base = be32(d, 12);
        if (base > d.size() || d.size() - base < 12) throw ContentError(path, "is cut short");
        // Read again at the font itself, so that the tests below judge the font and not the
        // collection around it.
        version = be32(d, base);
    }
    if (version == 0x774F4646u || version == 0x774F4632u)
        throw ContentError(path,
                           "is a web font (WOFF); the game reads TrueType and OpenType fonts");
    if (version != 0x00010000u && version != 0x74727565u && version != 0x4F54544Fu)
        throw ContentError(path, "is not a TrueType or OpenType font");
    std::size_t tables = be16(d, base + 4);
    if (tables == 0) throw ContentError(path, "is damaged: it has no tables");
    // Counts whole 16-byte records after the 12-byte header: a 100-byte file with base 0 has room
    // for 5. At least 12 bytes after base were made sure of above.
    if ((d.size() - base - 12) / 16 < tables)
        throw ContentError(path, "is cut short: it ends inside its table directory");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < tables; ++i) {
        std::size_t rec = base + 12 + 16 * i;
        std::string tag = tag_at(d, rec);
        std::uint32_t sum = be32(d, rec + 4);
        // Table offsets count from the start of the file, in a collection too, so base is not
        // added.
        std::size_t off = be32(d, rec + 8), len = be32(d, rec + 12);
        if (off > d.size() || d.size() - off < len)
            throw ContentError(
                path, "is cut short: its '" + tag + "' table runs past the end of the file");
        // The sum of the table as big-endian 32-bit words, padded with zeros; the head table
        // leaves out its checkSumAdjustment (bytes 8 to 11).
        std::uint32_t s = 0;
        // A table of 6 bytes gives two words, the second made of two bytes and two zeros. The sum
        // wraps at 32 bits, as the stored one does.
        for (std::size_t k = 0; k < len; k += 4) {
            std::uint32_t word = 0;
            for (std::size_t b = 0; b < 4; ++b)
                word = word << 8 | (k + b < len ? d[off + k + b] : 0);
            if (tag == "head" && k == 8) word = 0;
            s += word;
        }
        if (s != sum)
            throw ContentError(path, "is damaged: its '" + tag + "' table fails its checksum");
        seen.insert(tag);
    }
    // Only tables that passed the bounds and checksum tests are in seen.
    for (const char* need : {"cmap", "head", "hhea", "hmtx", "maxp"})
        if (!seen.count(need))
            throw ContentError(path, std::string("is damaged: it has no '") + need + "' table");
    // TrueType outlines need both tables, as loca tells where each glyph lies in glyf. Tags have
    // four characters, hence the space in "CFF ".
    bool outlines =
        (seen.count("glyf") && seen.count("loca")) || seen.count("CFF ") || seen.count("CFF2");
    if (!outlines) throw ContentError(path, "is damaged: it has no glyph outlines");
}

}  // namespace qm
