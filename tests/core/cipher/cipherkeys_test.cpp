/*
 * Checks where the cipher settings file is looked for and which file key and resource key the
 * program uses. Each fixture test points the program folder at a fresh temporary folder and clears
 * it afterwards. Keys therefore come from a cipher.cfg written there or, when there is none, from
 * the built-in values. A configured key counts only in the [cipher] section and only if it is
 * sixteen ASCII letters or digits; otherwise the built-in key stays.
 */
#include "core/cipher/cipherkeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/programpaths.h"
#include "core/cipher/filecipher.h"
#include "core/cipher/textcipher.h"
#include "support/opensslreference.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

using test::writeFile;

class CipherKeysTest : public ::testing::Test {
protected:
    void SetUp() override { setProgramFolder(home.path()); }
    void TearDown() override { setProgramFolder({}); }

    // Rewrites the whole settings file under a [cipher] header, so each loop pass sees only its
    // own lines.
    void writeSettings(const std::string& body) { writeFile(home / "cipher.cfg", "[cipher]\n" + body); }

    test::TempFolder home;
};

TEST(CipherKeyText, SixteenAsciiLettersOrDigits) {
    EXPECT_TRUE(isCipherKeyText("4817305962741853"));
    EXPECT_TRUE(isCipherKeyText("kopwuvAZ4419dzrm"));
    // The rejected values are empty, 15 and 17 characters, an inner space, a trailing hyphen, and
    // fourteen digits followed by two non-ASCII bytes that bring the byte length to sixteen.
    for (std::string_view bad : {"", "481730596274185", "48173059627418531", "4817305962741 53", "481730596274185-",
                                 "48173059627418\xC3\xA9"}) {
        EXPECT_FALSE(isCipherKeyText(bad)) << bad;
    }
}

TEST_F(CipherKeysTest, BuiltInKeysWithoutSettingsFile) {
    EXPECT_EQ(cipherSettingsPath(), home / "cipher.cfg");
    EXPECT_EQ(defaultFileKey(), "4817305962741853");
    EXPECT_EQ(resourceKey(), "kopwuv4419dzrmth");
}

TEST_F(CipherKeysTest, ConfiguredKeysAreUsed) {
    // Spaces around '=' are accepted, as the file_key line shows.
    writeSettings("file_key = AAAAbbbb11112222\nresource_key=ZZZZyyyy99990000\n");
    EXPECT_EQ(defaultFileKey(), "AAAAbbbb11112222");
    EXPECT_EQ(resourceKey(), "ZZZZyyyy99990000");

    // The in-place cipher's fallback and the text cipher follow the setting.
    const auto file = home / "a.cfg";
    writeFile(file, "x");
    // "short" is not sixteen characters, so the file is enciphered with the configured default
    // file key instead.
    ASSERT_TRUE(EncipherFileInPlace(file, "short"));
    EXPECT_EQ(test::readFile(file), test::opensslEcb(test::spacePadded("x"), "AAAAbbbb11112222", false));
    const auto cipher = EncipherText("secret");
    ASSERT_TRUE(cipher.has_value());
    // Deciphering the text cipher's output with the configured file key gives the text and then a
    // zero byte.
    EXPECT_EQ(test::opensslEcb(*cipher, "AAAAbbbb11112222", true).substr(0, 7), std::string("secret\0", 7));
}

TEST_F(CipherKeysTest, MalformedConfiguredKeysFallBackToTheBuiltInOnes) {
    // Each value breaks one rule: empty, too short, seventeen characters, a space, hyphens.
    for (const std::string value : {"", "tooShort", "AAAAbbbb111122223", "AAAA bbbb1111222", "AAAA-bbbb-111122"}) {
        SCOPED_TRACE(value);
        writeSettings("file_key=" + value + "\nresource_key=" + value + "\n");
        EXPECT_EQ(defaultFileKey(), kBuiltInFileKey);
        EXPECT_EQ(resourceKey(), kBuiltInResourceKey);
    }
}

TEST_F(CipherKeysTest, KeysInOtherSectionsDoNotCount) {
    writeFile(home / "cipher.cfg", "[other]\nfile_key=AAAAbbbb11112222\n");
    EXPECT_EQ(defaultFileKey(), kBuiltInFileKey);
}

}    // namespace
}    // namespace ordalis
