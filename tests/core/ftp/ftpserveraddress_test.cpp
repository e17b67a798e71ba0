/*
 * Table-driven checks that a typed FTP address splits into host, port, TLS flag, remote folder and
 * a server part, plus checks of the remote path helpers and of detecting command-breaking
 * characters.
 */
#include "core/ftp/ftpserveraddress.h"

#include <gtest/gtest.h>

namespace ordalis {
namespace {

struct AddressCase {
    const char* typed;
    bool valid;
    const char* host;
    unsigned port;
    bool tls;
    const char* folder;
    const char* server;
};

TEST(FtpServerAddress, SplitsWhatTheUserTypes) {
    const AddressCase cases[] = {
        {"ftp.example.com", true, "ftp.example.com", 21, false, "", "ftp.example.com"},
        {" 10.0.0.5 ", true, "10.0.0.5", 21, false, "", "10.0.0.5"},
        {"10.0.0.5\\configs\\phones", true, "10.0.0.5", 21, false, "configs/phones", "10.0.0.5"},
        {"10.0.0.5/configs/phones/", true, "10.0.0.5", 21, false, "configs/phones", "10.0.0.5"},
        {"host:2121\\a\\\\b\\.\\c", true, "host", 2121, false, "a/b/c", "host:2121"},
        {"ftps://host:990/x", true, "host", 990, true, "x", "ftps://host:990"},
        {"FTPS://host", true, "host", 21, true, "", "FTPS://host"},
        {"ftp://host\\up", true, "host", 21, false, "up", "ftp://host"},
        {"[::1]:2121\\x", true, "::1", 2121, false, "x", "[::1]:2121"},
        {"", false, "", 0, false, "", ""},
        {"\\folder", false, "", 0, false, "", ""},
        {"host:", false, "", 0, false, "", ""},
        {"host:0", false, "", 0, false, "", ""},
        {"host:65536", false, "", 0, false, "", ""},
        {"host:21x", false, "", 0, false, "", ""},
        {"user@host", false, "", 0, false, "", ""},
        {"host?x=1", false, "", 0, false, "", ""},
        {"host name", false, "", 0, false, "", ""},
        {"[::1", false, "", 0, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto address = parseFtpServer(c.typed);
        // ASSERT ends the loop at the first case whose validity is wrong, so field checks never
        // run on a missing value.
        ASSERT_EQ(address.has_value(), c.valid);
        if (!address) continue;
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->tls, c.tls);
        EXPECT_EQ(address->folder, c.folder);
        EXPECT_EQ(address->server, c.server);
    }
}

TEST(FtpServerAddress, RemotePathsUseSlashes) {
    EXPECT_EQ(normaliseRemotePath("ODL\\resource\\Config\\version.cfg"), "ODL/resource/Config/version.cfg");
    EXPECT_EQ(joinRemotePath("configs\\phones", "a.cfg"), "configs/phones/a.cfg");
    EXPECT_EQ(joinRemotePath("", "a.cfg"), "a.cfg");
    EXPECT_TRUE(hasCommandBreak("a\r\nDELE b"));
    // A NUL byte counts as a break too; the explicit length keeps it inside the view.
    EXPECT_TRUE(hasCommandBreak(std::string_view("a\0b", 3)));
    EXPECT_FALSE(hasCommandBreak("a b.cfg"));
}

}    // namespace
}    // namespace ordalis
