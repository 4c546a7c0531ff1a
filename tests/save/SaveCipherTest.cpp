#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "CaseName.h"
#include "save/SaveCipher.h"

namespace q::test {
namespace {

std::string Encoded(const std::string& plain) {
    std::string code;
    EXPECT_TRUE(CipherLine(true, plain, code));
    return code;
}

// The code point of a three-byte UTF-8 character.
char32_t CodePoint(std::string_view c) {
    return char32_t((c[0] & 0x0F) << 12 | (c[1] & 0x3F) << 6 | (c[2] & 0x3F));
}

TEST(SaveCipher, TableHoldsElevenDistinctKanji) {
    std::set<std::string_view> seen;
    for (auto c : CipherTable) {
        ASSERT_EQ(c.size(), 3u);
        EXPECT_TRUE(seen.insert(c).second) << c << " twice";
        // CJK unified ideographs: no digit, no "-", two bytes in the Japanese code page.
        EXPECT_GE(CodePoint(c), U'\u4E00') << c;
        EXPECT_LE(CodePoint(c), U'\u9FFF') << c;
    }
}

// Known answers, worked out by hand from the save format's line cipher (a
// digit d at position i, counted from 1, becomes T(d) when i is even and
// T(9 - d) when i is odd; "-" becomes T(-) at either parity; decoding is the
// inverse), never from the code's table. The characters are the ones every
// save file so far was written with, and a save file can only be read with
// the table that wrote it:
//   T(0) 剣  T(1) 盾  T(2) 槍  T(3) 斧  T(4) 弓  T(5) 鎧  T(6) 兜  T(7) 杖  T(8) 鎚  T(9) 矢  T(-) 刀
// Each pair is checked in both directions.
struct KnownAnswer {
    const char* what;
    std::string plain;
    std::string code;
};

const KnownAnswer KnownAnswers[] = {
    // 0@1 T9, 1@2 T1, 2@3 T7, 3@4 T3, 4@5 T5, 5@6 T5, 6@7 T3, 7@8 T7, 8@9 T1, 9@10 T9
    {"every digit, the even ones at odd positions", "0123456789", "矢盾杖斧鎧鎧斧杖盾矢"},
    // 1@1 T8, 2@2 T2, 3@3 T6, 4@4 T4, 5@5 T4, 6@6 T6, 7@7 T2, 8@8 T8, 9@9 T0, 0@10 T0
    {"every digit, the odd ones at odd positions", "1234567890", "鎚槍兜弓弓兜槍鎚剣剣"},
    {"a lone 9 takes the reversed table", "9", "剣"},
    {"a 7 at an odd position", "7", "槍"},
    {"minus before a 0", "-0", "刀剣"},
    {"minus before a 7", "-7", "刀杖"},
    {"minus after a 7", "7-", "槍刀"},
    {"minus between digits shifts nothing", "33-2", "兜斧刀槍"},
    {"a run of 0s alternates", "0000", "矢剣矢剣"},
    {"a run of 9s alternates", "9999", "剣矢剣矢"},
    // The lowest bank balance as line 6 writes it: the sign and eight digits.
    {"the lowest balance", "-09999999", "刀剣剣矢剣矢剣矢剣"},
    // A whole line 4: noise 51501 and 99999, the reserved 0, the six
    // settings flags 101100 and speed 2.
    {"a whole settings line", "515019999901011002", "弓盾弓剣鎚矢剣矢剣矢矢盾矢盾鎚剣矢槍"},
};

// A failing case is shown by its name, not its bytes.
void PrintTo(const KnownAnswer& c, std::ostream* os) { *os << c.what; }

class SaveCipherKnownAnswer : public ::testing::TestWithParam<KnownAnswer> {};

TEST_P(SaveCipherKnownAnswer, Encodes) {
    std::string code = "old";
    EXPECT_TRUE(CipherLine(true, GetParam().plain, code));
    EXPECT_EQ(code, GetParam().code);
}

TEST_P(SaveCipherKnownAnswer, Decodes) {
    std::string plain = "old";
    EXPECT_TRUE(CipherLine(false, GetParam().code, plain));
    EXPECT_EQ(plain, GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Lines, SaveCipherKnownAnswer, ::testing::ValuesIn(KnownAnswers),
                         NameBy(&KnownAnswer::what));

// The table of known answers holds every digit and "-" at an odd and at an
// even position, so it holds every character of the cipher in both
// directions. Worked out from the cases' plain lines alone.
TEST(SaveCipherKnownAnswerTable, ShowsEverySignAtBothParities) {
    std::set<std::pair<char, int>> seen;
    for (const auto& c : KnownAnswers)
        for (size_t i = 0; i < c.plain.size(); ++i) seen.insert({c.plain[i], int((i + 1) % 2)});
    for (char sign : std::string("0123456789-"))
        for (int parity : {0, 1}) EXPECT_TRUE(seen.count({sign, parity})) << sign << (parity ? " at odd" : " at even");
    std::set<std::string> characters;
    for (const auto& c : KnownAnswers)
        for (size_t i = 0; i + 3 <= c.code.size(); i += 3) characters.insert(c.code.substr(i, 3));
    EXPECT_EQ(characters, (std::set<std::string>{"剣", "盾", "槍", "斧", "弓", "鎧", "兜", "杖", "鎚", "矢", "刀"}));
}

TEST(SaveCipher, EncodesDigitsByThePositionsParity) {
    const struct {
        std::string plain;
        std::string code;
    } cases[] = {
        {"", ""},
        {"0123", "矢盾杖斧"},  // T(9) T(1) T(7) T(3)
        {"-5", "刀鎧"},        // T(-) T(5)
        {"99", "剣矢"},        // T(0) T(9)
        {"5-", "弓刀"},        // T(4) T(-)
        {"0", "矢"},           // T(9)
        {"4444", "鎧弓鎧弓"},  // T(5) T(4) T(5) T(4)
        {"--", "刀刀"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encoded(c.plain), c.code) << c.plain;
        std::string back;
        EXPECT_TRUE(CipherLine(false, c.code, back)) << c.plain;
        EXPECT_EQ(back, c.plain);
    }
}

TEST(SaveCipher, EncodingDropsOtherCharactersButKeepsTheirPositions) {
    // The "7" stands at position 3 of the plain text, an odd position: T(2).
    EXPECT_EQ(Encoded("1x7"), "鎚槍");
    EXPECT_EQ(Encoded("1剣7"), "鎚槍");
    // At position 2, an even one: T(7).
    EXPECT_EQ(Encoded("x7"), "杖");
    EXPECT_EQ(Encoded("剣7"), "杖");
}

TEST(SaveCipher, ALongLineRoundTrips) {
    std::mt19937 rng(7);
    std::string plain;
    for (int i = 0; i < 4143; ++i) plain += i % 97 == 0 ? '-' : char('0' + rng() % 10);
    const std::string code = Encoded(plain);
    EXPECT_EQ(code.size(), 4143u * 3);
    std::string back;
    ASSERT_TRUE(CipherLine(false, code, back));
    EXPECT_EQ(back, plain);
}

TEST(SaveCipher, DecodingStopsAtTheFirstCharacterOutsideTheTable) {
    const std::string good = "鎚槍兜弓弓兜";  // "123456", worked out as above
    const struct {
        std::string stored;
        std::string decodedBefore;
    } cases[] = {
        {"1" + good, ""},                               // a plain digit
        {good.substr(0, 6) + "-" + good.substr(6), "12"},  // a plain minus
        {good.substr(0, 9) + "金" + good.substr(9), "123"},  // a kanji outside the table
        {good + "\r", "123456"},                        // a stray carriage return
        {good.substr(0, 16), "12345"},                  // a character cut in half
        {"\xEF\xBB\xBF" + good, ""},                    // a byte order mark
        {good.substr(0, 3) + "\xE5\x89" + "A" + good.substr(6), "1"},  // broken UTF-8
    };
    for (const auto& c : cases) {
        std::string plain = "old";
        EXPECT_FALSE(CipherLine(false, c.stored, plain)) << c.decodedBefore;
        EXPECT_EQ(plain, c.decodedBefore);
    }
}

}  // namespace
}  // namespace q::test
