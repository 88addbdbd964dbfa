// Whole-file checks of the images, sounds and fonts the game reads at start-up. Each reads
// the file once and walks its structure - the chunks of a PNG and the pages of an Ogg stream
// with their CRCs, the table directory of a TrueType font with its checksums - which costs
// little next to decoding and finds files that are missing, cut short or damaged before the
// game relies on them. Each throws ContentError naming the file and what is wrong.
#pragma once

#include <string>

namespace qm {

// A PNG image: signature, a sane header, image data, the end chunk, every chunk's CRC.
void check_png_file(const std::string& path);
// An Ogg Vorbis sound of one or two channels: every page whole with its CRC, the Vorbis
// header first, the end-of-stream page last.
void check_ogg_vorbis_file(const std::string& path);
// A TrueType or OpenType font: the table directory, every table inside the file with its
// checksum, and the tables a font cannot do without.
void check_font_file(const std::string& path);

}  // namespace qm
