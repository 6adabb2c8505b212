/*
 * Compares literal inputs with literal results for Unicode conversion, string helpers and number
 * layout. The tests share no state, so each stands alone. Multi-byte samples show that counts and
 * padding go by character, not byte.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/text/number_format.h"
#include "engine/text/string_helpers.h"
#include "engine/text/unicode.h"

namespace engine {
namespace {

using testing::ElementsAre;

TEST(Unicode, CountsAndConvertsEveryWidth) {
    const std::string text = "a¬木😀";
    EXPECT_EQ(CharacterCount(text), 4);
    // The emoji lies beyond U+FFFF and needs a surrogate pair, so four characters take 3 + 2 = 5
    // units.
    EXPECT_EQ(Utf16Length(text), 5);
    EXPECT_EQ(ToUtf32(text), U"a¬木😀");
    EXPECT_EQ(ToUtf16(text), u"a¬木😀");
    EXPECT_EQ(ToUtf8(U"a¬木😀"), text);
    EXPECT_EQ(ToUtf8(u"a¬木😀"), text);
}

TEST(Unicode, ReplacesBrokenSequencesAndKeepsWhatFollows) {
    // A stray tail, a cut sequence, an overlong form, a surrogate, and a value past the last character.
    for (const std::string broken : {"\x80", "\xE6\x9C", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        // One broken sequence gives one replacement, even at four bytes long, and the z must not
        // be swallowed as a missing tail.
        EXPECT_EQ(ToUtf32(broken + "z"), U"\uFFFDz");
        EXPECT_EQ(ToUtf32(broken), U"\uFFFD");
    }
    EXPECT_EQ(ToUtf8(std::u16string{0xD83D, u'z'}), "\uFFFDz");
}

TEST(StringHelpers, SplitsKeepingOrDroppingEmptyPieces) {
    EXPECT_THAT(Split(";a;;b;", ';'), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(Split("", ';'), ElementsAre(""));
    EXPECT_THAT(Split("a¬b", "¬"), ElementsAre("a", "b"));
    EXPECT_THAT(SplitNonEmpty(";a;;b;", ';'), ElementsAre("a", "b"));
    // CR LF is one break, and unlike in Split the final break adds no empty piece.
    EXPECT_THAT(SplitLines("a\r\nb\n\nc\rd\n"), ElementsAre("a", "b", "", "c", "d"));
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(StringHelpers, TrimsComparesAndPadsWithoutHarmingOtherScripts) {
    EXPECT_EQ(Trim(" \t a b\r\n"), "a b");
    EXPECT_EQ(Trim("  "), "");
    EXPECT_EQ(ToUpper("az{木`"), "AZ{木`");
    EXPECT_TRUE(EqualsIgnoreCase("Date", "dATE"));
    EXPECT_LT(CompareIgnoreCase("apple", "Banana"), 0);
    // 木 is three bytes but one character, so two zeros are still added.
    EXPECT_EQ(PadLeft("木", 3, '0'), "00木");
    EXPECT_EQ(PadRight("long", 2), "long");
}

TEST(NumberFormat, LaysOutNumbersAndRoundsTiesAwayFromZero) {
    // 1.25 and -2.5 are exact in binary and so true ties; -0.01 rounds to zero and drops its sign.
    const std::tuple<double, const char*, const char*> cases[] = {
        {1.25, "0.0", "1.3"},   {-2.5, "0", "-3"},         {-0.01, "0.0", "0.0"}, {7, "00", "07"},
        {1.5, "0.##", "1.5"},   {2, "0.##", "2"},          {0.5, "F", "0.50"},    {1234567.8, "N0", "1,234,568"},
        {0.1 + 0.2, "", "0.3"}, {1.5e-20, "G", "1.5E-20"}, {NAN, "0.0", "NaN"},
    };
    for (const auto& [value, format, text] : cases) EXPECT_EQ(FormatNumber(value, format), text) << format;
}

}  // namespace
}  // namespace engine
