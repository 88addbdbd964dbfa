/*
 * Checks the two layers of a save's text: base64 outside, and inside it an INI document that is
 * written out and parsed again.
 */
#include <gtest/gtest.h>

#include "persistence/base64.hpp"
#include "persistence/ini.hpp"

namespace qm {
namespace {

TEST(Base64, RoundTripsEveryLength) {
    const std::string samples[] = {"",     "f",     "fo",     "foo",
                                   "foob", "fooba", "foobar", "[General]\nLang=1\n"};
    const std::string encoded[] = {"", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy"};
    // Stops at 7 because the last sample has no expected encoding; it takes part only in the round
    // trip below.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(base64_encode(samples[i]), encoded[i]);
    for (const auto& s : samples) EXPECT_EQ(base64_decode(base64_encode(s)), s);
}

TEST(Base64, DecodingSkipsSeparatorsAndForeignCharacters) {
    EXPECT_EQ(base64_decode("Zm9v#YmFy#"), "foobar");
    EXPECT_EQ(base64_decode("Zm9\nvYm\r\nFy"), "foobar");
    EXPECT_EQ(base64_decode("Zm9vYg"), "foob");  // padding left off
}

TEST(Ini, NumbersComeBackExactly) {
    IniDocument d;
    const double values[] = {0, 1, -1, 2831, 0.1, 0.7, 1000000, -0.3, 123.456};
    for (double v : values) {
        // The same key is set again on each turn, so a new value must replace the old one. The
        // default of -99 is not among the values, so a lost key cannot pass.
        d.set_number("General", "k", v);
        IniDocument back = IniDocument::parse(d.serialize());
        EXPECT_EQ(back.number("General", "k", -99), v);
    }
    EXPECT_EQ(number_text(72), "72");
    EXPECT_EQ(number_text(0.1), "0.1");
}

TEST(Ini, MissingOrMalformedReadsAsDefault) {
    IniDocument d = IniDocument::parse("[General]\nLang=abc\nfx=0.5\n[Savefile]\nX=12\n");
    // "abc" is not a number, so the caller's default comes back, just as for a missing key or
    // section.
    EXPECT_EQ(d.number("General", "Lang", -1), -1);
    EXPECT_EQ(d.number("General", "fx", 1), 0.5);
    EXPECT_EQ(d.number("Savefile", "X", 0), 12);
    EXPECT_EQ(d.number("Savefile", "Y", 7), 7);
    EXPECT_EQ(d.number("Other", "X", 3), 3);
    EXPECT_TRUE(IniDocument::parse("\x01\x02garbage=\n[").empty());
}

}  // namespace
}  // namespace qm
