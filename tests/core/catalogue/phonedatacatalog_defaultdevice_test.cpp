/*
 * Checks how PhoneDataCatalog::setDefaultDevice changes the device list on disk. Each test builds
 * a temporary phone-data home from the fixture, may overwrite the device list with its own bytes,
 * and then compares the rewritten file, a freshly loaded second catalogue, or the entries left in
 * the folder. The catalogue that wrote keeps its loaded state, so the new choice is read back
 * through a new catalogue. The last test uses an installed layout, where the choice goes to a
 * per-user profile and the shared file is left as delivered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/profile.h"
#include "core/catalogue/phonedatacatalog.h"
#include "phonedata_fixture.h"
#include "support/installedlayout.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// Counts the entries directly inside folder, files and subfolders alike, without recursing; a
// missing folder makes directory_iterator throw.
std::size_t filesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(PhoneDataDefaultDevice, RewritesOnlyTheAttributeWithTabIndentation) {
    test::PhoneDataHome home;
    // The input mixes CRLF line ends, indentation of two widths, an entity-escaped attribute, a
    // nested element and raw UTF-8 bytes, so each kind of formatting the rewrite meets is covered
    // at once.
    home.write(kPhoneConfigFile,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "<!-- device list -->\r\n"
               "<phoneconfig version=\"1.0\" defaultDev=\"NV-T4\" commondir=\"\\resource\\Autop\\Image\\\">\r\n"
               "    <item dev=\"NV-T4\" config=\"t4.xml\" last=\"&lt;V70&gt;\"/>\r\n"
               "  <item dev=\"NV-T41\" config=\"t41.xml\"><note>\xE4\xB8\xAD</note></item>\r\n"
               "</phoneconfig>\r\n");
    PhoneDataCatalog catalogue(home.path());
    ASSERT_TRUE(catalogue.load());
    ASSERT_TRUE(catalogue.setDefaultDevice("NV-T41"));
    // The rewrite normalises the layout: LF endings, one tab per depth, a space before "/>", and
    // child elements on lines of their own, with ">" no longer escaped. The declaration, the
    // comment, the other attributes and the UTF-8 bytes survive, and only defaultDev changes.
    EXPECT_EQ(test::readFile(home.file(kPhoneConfigFile)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!-- device list -->\n"
              "<phoneconfig version=\"1.0\" defaultDev=\"NV-T41\" commondir=\"\\resource\\Autop\\Image\\\">\n"
              "\t<item dev=\"NV-T4\" config=\"t4.xml\" last=\"&lt;V70>\" />\n"
              "\t<item dev=\"NV-T41\" config=\"t41.xml\">\n"
              "\t\t<note>\xE4\xB8\xAD</note>\n"
              "\t</item>\n"
              "</phoneconfig>\n");
    EXPECT_EQ(catalogue.defaultDevice(), "NV-T4");    // the loaded catalogue does not change

    PhoneDataCatalog reloaded(home.path());
    ASSERT_TRUE(reloaded.load());
    std::vector<std::string> names;
    // deviceNames returns the default's position in the filled list, here 1 for NV-T41, so the
    // rewritten file both parses and carries the new choice.
    EXPECT_EQ(reloaded.deviceNames(names), 1);
    EXPECT_EQ(filesIn(home.file("\\resource\\Autop\\Image")), 3u);    // no temporary left behind
}

TEST(PhoneDataDefaultDevice, EscapesTheNameAndKeepsARootWithoutTheAttribute) {
    test::PhoneDataHome home;
    PhoneDataCatalog catalogue(home.path());
    // No load precedes this call, so setDefaultDevice works from the file on disk. The quote,
    // angle brackets and ampersand must be escaped for the attribute to read back as the same six
    // characters.
    ASSERT_TRUE(catalogue.setDefaultDevice("A\"<&>B"));
    PhoneDataCatalog reloaded(home.path());
    ASSERT_TRUE(reloaded.load());
    EXPECT_EQ(reloaded.defaultDevice(), "A\"<&>B");
    // All four fixture devices still load, so the escaped value did not break the surrounding
    // markup.
    EXPECT_EQ(reloaded.devices().size(), 4u);

    // The same catalogue object now rewrites a file it never loaded. A root without defaultDev
    // gets no such attribute, yet the call reports success and a bare declaration is put in front.
    home.write(kPhoneConfigFile, "<phoneconfig><item dev=\"X\"/></phoneconfig>");
    ASSERT_TRUE(catalogue.setDefaultDevice("X"));
    EXPECT_EQ(test::readFile(home.file(kPhoneConfigFile)),
              "<?xml version=\"1.0\"?>\n<phoneconfig>\n\t<item dev=\"X\" />\n</phoneconfig>\n");
}

TEST(PhoneDataDefaultDevice, KeepsTheEncodingTheDeclarationNames) {
    // Latin-1 "Caf\xE9" and the UTF-16 forms of one document: after the rewrite
    // the file still says what it is, so every text reads back unchanged.
    const std::string latin1 =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
        "<phoneconfig defaultDev=\"A\"><item dev=\"A\" last=\"Caf\xE9\"/><item dev=\"B\"/></phoneconfig>\n";
    // Builds UTF-16LE bytes from ASCII text by pairing every character with a zero high byte, with
    // an optional FF FE byte-order mark in front.
    const auto utf16le = [](std::string_view ascii, bool bom) {
        std::string bytes = bom ? std::string("\xFF\xFE") : std::string();
        for (const char c : ascii) bytes += std::string{c, '\0'};
        return bytes;
    };
    const std::string utf16Text =
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
        "<phoneconfig defaultDev=\"A\"><item dev=\"A\" last=\"V70\"/><item dev=\"B\"/></phoneconfig>\n";
    struct Case {
        const char* name;
        std::string content;
        std::string start;    // the first bytes written back
    };
    // The expected starts show the encoding is kept: Latin-1 stays single-byte text behind its
    // declaration, and UTF-16 comes back little endian with a byte-order mark even when the input
    // had none.
    const std::vector<Case> cases = {
        {"latin-1", latin1, "<?xml"},
        {"utf-16 with bom", utf16le(utf16Text, true), "\xFF\xFE<"},
        {"utf-16 without bom", utf16le(utf16Text, false), "\xFF\xFE<"},
    };
    for (const auto& [name, content, start] : cases) {
        SCOPED_TRACE(name);
        test::PhoneDataHome home;
        home.write(kPhoneConfigFile, content);
        PhoneDataCatalog before(home.path());
        before.load();
        ASSERT_TRUE(before.setDefaultDevice("B"));

        PhoneDataCatalog after(home.path());
        after.load();
        std::vector<std::string> names;
        EXPECT_EQ(after.deviceNames(names), 1);
        EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
        ASSERT_EQ(after.devices().size(), 2u);
        // The first device's last attribute is compared with what the writer's own catalogue
        // loaded before the rewrite, so any re-encoding of its non-ASCII byte would show here.
        EXPECT_EQ(after.devices()[0].last, before.devices()[0].last);
        EXPECT_EQ(test::readFile(home.file(kPhoneConfigFile)).substr(0, start.size()), start);
    }
}

TEST(PhoneDataDefaultDevice, LeavesAnUnusableFileAlone) {
    // Each content is one the writer must refuse: a different root name, a cut-off document, no
    // bytes at all, and bytes that form no usable document.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"wrong root", "<devices defaultDev=\"A\"><item dev=\"A\"/></devices>"},
        {"truncated", "<phoneconfig defaultDev=\"A\"><item dev=\"A\"/><item dev=\"B\""},
        {"empty", ""},
        {"garbage", "\xff\xfe\x00<"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        test::PhoneDataHome home;
        home.write(kPhoneConfigFile, content);
        PhoneDataCatalog catalogue(home.path());
        EXPECT_FALSE(catalogue.setDefaultDevice("B"));
        EXPECT_EQ(test::readFile(home.file(kPhoneConfigFile)), content);
    }
    test::PhoneDataHome home;
    // With no device list at all the call fails and creates no file in its place.
    home.remove(kPhoneConfigFile);
    PhoneDataCatalog catalogue(home.path());
    EXPECT_FALSE(catalogue.setDefaultDevice("B"));
    EXPECT_FALSE(fs::exists(home.file(kPhoneConfigFile)));
}

TEST(PhoneDataDefaultDevice, FailedWriteKeepsTheOldFile) {
    test::PhoneDataHome home;
    const std::string before = test::readFile(home.file(kPhoneConfigFile));
    const fs::path folder = home.file("\\resource\\Autop\\Image");
    // Removing owner write permission on the folder makes writes into it fail, so the rewrite
    // cannot complete.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    PhoneDataCatalog catalogue(home.path());
    const bool written = catalogue.setDefaultDevice("NV-C10");
    // Permission is restored before the skip and the check, so the folder can be cleaned up
    // whichever way the test ends.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    // A user who bypasses permission bits, such as root, can still write, and the test then proves
    // nothing and is skipped.
    if (written) GTEST_SKIP() << "the folder stays writable for this user (root)";
    EXPECT_EQ(test::readFile(home.file(kPhoneConfigFile)), before);
}

}    // namespace
}    // namespace ordalis

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// Installed, the delivered device list is shared and read-only: the choice is
// the user's setting and the delivered file keeps every byte.
TEST(PhoneDataDefaultDevice, InstalledTheChoiceIsAPerUserSetting) {
    test::InstalledLayout installed;
    // The fixture home is copied into the installed layout's shared folder, so the catalogues
    // below, built without a home path, find the same device list there.
    fs::copy(fs::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/phonedata/home", installed.shared(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path delivered = joinBackslashPath(installed.shared(), kPhoneConfigFile);
    const std::string before = test::readFile(delivered);

    PhoneDataCatalog catalogue;
    ASSERT_TRUE(catalogue.load());
    std::vector<std::string> names;
    EXPECT_EQ(catalogue.deviceNames(names), 1) << "NV-T41, the delivered default";
    // The write succeeds while the delivered file keeps every byte; the choice lands in the
    // per-user profile under section phoneconfig, key defaultDev.
    ASSERT_TRUE(catalogue.setDefaultDevice("NV-C10"));
    EXPECT_EQ(test::readFile(delivered), before);
    EXPECT_EQ(readProfileString(installed.config() / "ordalis/DefaultDevice.ini", "phoneconfig", "defaultDev"),
              "NV-C10");

    PhoneDataCatalog reloaded;
    ASSERT_TRUE(reloaded.load());
    EXPECT_EQ(reloaded.defaultDevice(), "NV-C10");
    // 2 is NV-C10's position in the device list, so on load the profile value takes the place of
    // the delivered default.
    EXPECT_EQ(reloaded.deviceNames(names), 2);

    // A catalogue on a folder of its own keeps the folder's own rule.
    test::PhoneDataHome home;
    // A catalogue given an explicit home still writes into that home's device list, and that write
    // leaves the default that reloaded already holds as it was.
    PhoneDataCatalog own(home.path());
    ASSERT_TRUE(own.load());
    ASSERT_TRUE(own.setDefaultDevice("NV-T4"));
    EXPECT_NE(test::readFile(home.file(kPhoneConfigFile)).find("defaultDev=\"NV-T4\""), std::string::npos);
    EXPECT_EQ(reloaded.defaultDevice(), "NV-C10");
}

}    // namespace
}    // namespace ordalis
