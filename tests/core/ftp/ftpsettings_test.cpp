/*
 * Checks saving and loading the FTP upload settings in the program's info file. Each test points
 * the program folder at a fresh temporary folder and clears it afterwards, so ftpInfoFile resolves
 * inside it. The cases cover the hex password form, the length limit, reading the older raw form,
 * owner-only permissions, keeping other sections, and reading the resource server section beside
 * the upload settings.
 */
#include "core/ftp/ftpsettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/base/profile.h"
#include "core/base/programpaths.h"
#include "core/cipher/textcipher.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

class FtpSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { setProgramFolder(home_.path()); }
    void TearDown() override { setProgramFolder({}); }
    test::TempFolder home_;
};

TEST_F(FtpSettingsTest, PasswordIsStoredAsHexCipherAndReadBack) {
    // Passwords of every block count, and one whose cipher bytes hold a zero
    // byte or a line break, which the raw stored form could not keep.
    std::string awkward;
    // Tries up to 2000 candidates for one whose cipher holds a zero byte, LF or CR; the
    // string_view of length 3 keeps the zero byte in the search set.
    for (int i = 0; i < 2000 && awkward.empty(); ++i) {
        const std::string candidate = "pw" + std::to_string(i);
        const auto cipher = EncipherText(candidate);
        if (cipher->find_first_of(std::string_view("\0\n\r", 3)) != std::string::npos) awkward = candidate;
    }
    ASSERT_FALSE(awkward.empty());

    // Lengths 0, 6, 15 and 126 cross block boundaries; 126 is accepted while 127 is refused in the
    // next test.
    for (const std::string& password : {std::string(), std::string("s3cret"), std::string(15, 'x'), awkward,
                                        std::string("密码 with spaces = ;#"), std::string(126, 'z')}) {
        SCOPED_TRACE(password);
        ASSERT_TRUE(saveFtpUserSettings({"ftps://10.1.2.3:2121", "admin", password}));
        const auto stored = readProfileString(ftpInfoFile(), "FtpUserInfo", "Password", "", 1023);
        // Stored text is lowercase hex only, in whole units of 32 characters.
        EXPECT_EQ(stored.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(stored.size() % 32, 0u);
        EXPECT_EQ(stored.find("s3cret"), std::string::npos);

        const auto loaded = loadFtpUserSettings();
        EXPECT_EQ(loaded.server, "ftps://10.1.2.3:2121");
        EXPECT_EQ(loaded.user, "admin");
        EXPECT_EQ(loaded.password, password);
    }
}

TEST_F(FtpSettingsTest, ATooLongPasswordIsRefusedAndNothingWritten) {
    EXPECT_FALSE(saveFtpUserSettings({"host", "admin", std::string(127, 'x')}));
    // The refusal comes before any file is created.
    EXPECT_FALSE(fs::exists(ftpInfoFile()));
    EXPECT_EQ(encodeStoredPassword(std::string(127, 'x')), std::nullopt);
}

TEST_F(FtpSettingsTest, AnOldRawValueIsStillRead) {
    // Older files hold the cipher bytes themselves (cut at a zero byte).
    std::string raw;
    std::string password;
    // Only a cipher with no zero byte or line break can sit in a raw line, so the search keeps the
    // first such password.
    for (int i = 0; raw.empty(); ++i) {
        password = "old" + std::to_string(i);
        const auto cipher = *EncipherText(password);
        if (cipher.find_first_of(std::string_view("\0\n\r", 3)) == std::string::npos) raw = cipher;
    }
    // The older layout: CRLF line ends and the cipher bytes written directly.
    test::writeFile(ftpInfoFile(),
                    "[FtpUserInfo]\r\nLoginFtpIp=10.0.0.1\r\nUserName=admin\r\nPassword=" + raw + "\r\n");
    const auto loaded = loadFtpUserSettings();
    EXPECT_EQ(loaded.server, "10.0.0.1");
    EXPECT_EQ(loaded.password, password);
    EXPECT_EQ(decodeStoredPassword(""), "");
}

TEST_F(FtpSettingsTest, FileIsOwnerOnlyAndOtherSectionsStay) {
    test::writeFile(ftpInfoFile(), "[ftp_server]\nIP=10.9.9.9\nUserName=res\nPassword=plain\n");
    // Group and others first get read access, so the check below shows that saving removes it.
    fs::permissions(ftpInfoFile(), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(saveFtpUserSettings({"10.0.0.1", "admin", "pw"}));
    const auto perms = fs::status(ftpInfoFile()).permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    EXPECT_EQ(readProfileString(ftpInfoFile(), "ftp_server", "IP"), "10.9.9.9");

    // Saving with no file present shows a newly created file is owner-only as well.
    fs::remove(ftpInfoFile());
    ASSERT_TRUE(saveFtpUserSettings({"10.0.0.1", "admin", "pw"}));
    EXPECT_EQ(fs::status(ftpInfoFile()).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
}

TEST_F(FtpSettingsTest, MissingFileGivesEmptySettings) {
    const auto loaded = loadFtpUserSettings();
    EXPECT_EQ(loaded.server, "");
    EXPECT_EQ(loaded.user, "");
    EXPECT_EQ(loaded.password, "");
    const auto resource = loadResourceServer();
    EXPECT_EQ(resource.address, "");
    EXPECT_EQ(resource.user, "");
    EXPECT_EQ(resource.password, "");
}

TEST_F(FtpSettingsTest, ResourceServerIsReadBesideTheUploadSettings) {
    test::writeFile(ftpInfoFile(),
                    "[FtpUserInfo]\nLoginFtpIp=other\n[ftp_server]\nIP=10.1.1.1:2121\nUserName=res\nPassword=p w\n");
    const auto server = loadResourceServer();
    EXPECT_EQ(server.address, "10.1.1.1:2121");
    EXPECT_EQ(server.user, "res");
    EXPECT_EQ(server.password, "p w");
    EXPECT_EQ(loadFtpUserSettings().server, "other");

    // Remembering an upload leaves the resource server as it was.
    ASSERT_TRUE(saveFtpUserSettings({"10.0.0.1", "admin", "pw"}));
    const auto after = loadResourceServer();
    EXPECT_EQ(after.address, "10.1.1.1:2121");
    EXPECT_EQ(after.password, "p w");
}

}    // namespace
}    // namespace ordalis
