/*
 * Checks EncipherText and DecipherText against the OpenSSL ECB reference with the built-in file
 * key, since the temporary program folder has no settings file. The enciphered layout is the text,
 * one zero byte, then spaces up to whole 16-byte blocks. Texts longer than kMaxCipherTextLength
 * are refused. DecipherText must cope with damaged or cut input, and it never returns more than
 * 128 bytes or any zero byte.
 */
#include "core/cipher/textcipher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/programpaths.h"
#include "core/cipher/cipherkeys.h"
#include "support/opensslreference.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

using test::opensslEcb;
using test::patternBytes;

class TextCipherTest : public ::testing::Test {
protected:
    void SetUp() override { setProgramFolder(home.path()); }
    void TearDown() override { setProgramFolder({}); }

    test::TempFolder home;
};

// A printable text of `length` characters, different for every length.
std::string sampleText(std::size_t length) {
    std::string text;
    // Cycles through the 94 printable codes from '!'. Adding length makes texts differ per length:
    // length 2 gives '#' (offset 2) and then '*' (offset 9).
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('!' + (i * 7 + length) % 94);
    return text;
}

TEST_F(TextCipherTest, LayoutIsTextZeroByteAndSpacesInWholeBlocks) {
    struct Case {
        std::size_t length;
        std::size_t cipherBytes;
    };
    for (const Case& c : std::vector<Case>{
             {0, 16}, {14, 16}, {15, 32}, {20, 32}, {31, 48}, {110, 112}, {111, 128}, {125, 128}, {126, 128}}) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        const std::string text = sampleText(c.length);
        const auto cipher = EncipherText(text);
        ASSERT_TRUE(cipher.has_value());
        ASSERT_EQ(cipher->size(), c.cipherBytes);

        // The plain blocks, as an independent implementation deciphers them.
        std::string expected = text + '\0';
        expected.resize(c.cipherBytes, ' ');
        EXPECT_EQ(opensslEcb(*cipher, kBuiltInFileKey, true), expected);
    }
}

TEST_F(TextCipherTest, RoundTripForEveryLengthUpToTheLimit) {
    // Every length from 0 up to and including the limit must round-trip.
    for (std::size_t length = 0; length <= kMaxCipherTextLength; ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::string text = sampleText(length);
        const auto cipher = EncipherText(text);
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(DecipherText(*cipher), text);

        // The stored form ends at the first zero byte; without one in the
        // cipher bytes it gives the text back exactly.
        if (cipher->find('\0') == std::string::npos) {
            EXPECT_EQ(DecipherText(std::string(cipher->c_str())), text);
        }
    }
}

TEST_F(TextCipherTest, NonAsciiTextRoundTrips) {
    const std::string text = "\xE5\xAF\x86\xE7\xA0\x81 p@ss w0rd";    // UTF-8
    const auto cipher = EncipherText(text);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(DecipherText(*cipher), text);
}

TEST_F(TextCipherTest, TextsLongerThanTheLimitAreRefused) {
    EXPECT_FALSE(EncipherText(sampleText(kMaxCipherTextLength + 1)).has_value());
    EXPECT_FALSE(EncipherText(std::string(4096, 'a')).has_value());
}

TEST_F(TextCipherTest, DamagedCipherBytesGiveAtMost128BytesWithoutAZero) {
    std::vector<std::string> inputs = {"",
                                       std::string(1, '\0'),
                                       std::string(16, '\0'),
                                       std::string(1000, '\xff'),
                                       std::string(128, 'A'),
                                       std::string(129, 'A')};
    // The extra inputs run from 0 to 294 bytes in steps of 7, so most are not a multiple of 16.
    for (std::size_t length = 0; length <= 300; length += 7) inputs.push_back(patternBytes(length, 99));
    for (const auto& input : inputs) {
        SCOPED_TRACE("input length " + std::to_string(input.size()));
        const std::string text = DecipherText(input);
        // Whatever the input, empty, zero-filled, too long or badly sized, the result stays within
        // 128 bytes with no zero.
        EXPECT_LE(text.size(), 128u);
        EXPECT_EQ(text.find('\0'), std::string::npos);
    }
}

TEST_F(TextCipherTest, BytesCutShortDecipherWithTheTerminatorAndSpacesBehindThem) {
    // A stored value that lost bytes: what remains is laid out like a text.
    const auto cipher = EncipherText(sampleText(40));
    ASSERT_TRUE(cipher.has_value());
    // 21 bytes: one whole block and 5 bytes of the second.
    const std::string cut = cipher->substr(0, 21);
    // The cut bytes are laid out like a text, a zero and spaces up to 32, then deciphered by the
    // reference. DecipherText must agree up to the first zero byte.
    std::string laidOut = cut + '\0';
    laidOut.resize(32, ' ');
    const std::string plain = opensslEcb(laidOut, kBuiltInFileKey, true);
    EXPECT_EQ(DecipherText(cut), std::string(plain.c_str()));
    // The first block is intact, so its sixteen characters still come back right.
    EXPECT_EQ(DecipherText(cut).substr(0, 16), sampleText(40).substr(0, 16));
}

}    // namespace
}    // namespace ordalis
