/*
 * Exercises the FTP client's free functions against a local test server that serves a temporary
 * folder, so each upload, delete and download can be checked on disk. The client keeps one
 * connection as shared state: login opens it, later calls use it, and TearDown closes it so no
 * session carries into the next test. The lower-case variants return a Status whose reason text is
 * checked for server, path and reply code. Further tests cover unreachable servers, FTPS
 * certificate choices and the lease that admits one holder at a time.
 */
#include "core/ftp/ftpclient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/ftp/ftpclientlease.h"
#include "fixtures/ftp/ftptestserver.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;
using test::FtpTestServer;

// Bytes vary with position and, through i / 251, shift every 251 bytes, so a misplaced or repeated
// block would not compare equal.
std::string patterned(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return bytes;
}

class FtpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a running server every test would fail for the wrong reason, so setup stops
        // here.
        ASSERT_TRUE(server_.started()) << "the test FTP server did not start";
        // Uploads do not create remote folders, so configs/phones must already exist on the served
        // side.
        fs::create_directories(served_.path() / "configs" / "phones");
    }
    void TearDown() override { FtpClose(); }

    bool login() { return FtpLogin(server_.address(), FtpTestServer::kUser, FtpTestServer::kPassword); }

    test::TempFolder served_;
    test::TempFolder local_;
    // Declared after served_ so the folder exists before the server starts on it; members are
    // initialised in declaration order.
    FtpTestServer server_{served_.path()};
};

TEST_F(FtpClientTest, LoginNeedsTheRightPassword) {
    EXPECT_FALSE(FtpLogin(server_.address(), FtpTestServer::kUser, "wrong"));
    EXPECT_FALSE(FtpIsConnected());
    EXPECT_FALSE(FtpLogin(server_.address(), "nobody", FtpTestServer::kPassword));
    EXPECT_FALSE(FtpLogin("", FtpTestServer::kUser, FtpTestServer::kPassword));
    // A password carrying CR LF and a second command must be refused rather than sent as two
    // commands.
    EXPECT_FALSE(FtpLogin(server_.address(), FtpTestServer::kUser, std::string(FtpTestServer::kPassword) + "\r\nNOOP"));

    EXPECT_TRUE(login());
    EXPECT_TRUE(FtpIsConnected());
    EXPECT_TRUE(login()) << "a second login to the same server reuses the connection";
    FtpClose();
    EXPECT_FALSE(FtpIsConnected());
    EXPECT_FALSE(FtpFileExists("anything.cfg")) << "nothing works once closed";
}

TEST_F(FtpClientTest, UploadsIntoAFolderTypedWithEitherSeparator) {
    ASSERT_TRUE(login());
    const auto source = local_ / "0015651234ab.cfg";
    test::writeFile(source, "#!version:1.0.0.1\naccount.1.enable = 1\n");

    // The remote path is typed with backslashes but lands under the same slash path on the server.
    EXPECT_TRUE(FtpUpload(source, "configs\\phones\\0015651234ab.cfg"));
    EXPECT_EQ(test::readFile(served_ / "configs/phones/0015651234ab.cfg"), test::readFile(source));
    EXPECT_TRUE(FtpFileExists("configs/phones/0015651234ab.cfg"));
    EXPECT_TRUE(FtpFileExists("configs\\phones\\0015651234ab.cfg"));
    EXPECT_FALSE(FtpFileExists("configs\\phones\\missing.cfg"));
    EXPECT_FALSE(FtpFileExists("configs\\phones")) << "a folder is no file";

    // A name with characters that mean something in URLs and commands stays one name.
    const auto odd = local_ / "a b#%?;c.cfg";
    test::writeFile(odd, "odd");
    EXPECT_TRUE(FtpUpload(odd, "configs\\a b#%?;c.cfg"));
    EXPECT_EQ(test::readFile(served_ / "configs/a b#%?;c.cfg"), "odd");

    EXPECT_FALSE(FtpUpload(local_ / "missing.cfg", "configs\\missing.cfg"));
    EXPECT_FALSE(FtpUpload(source, ""));
    EXPECT_FALSE(FtpUpload(source, "nofolder\\x.cfg")) << "a missing remote folder is not created";
    // A remote name with a line break is refused before it can become a second command.
    EXPECT_FALSE(FtpUpload(source, "x\r\nDELE y.cfg"));
}

TEST_F(FtpClientTest, DeletesOnlyTheNamedFile) {
    test::writeFile(served_ / "configs/phones/a b.cfg", "old");
    test::writeFile(served_ / "configs/a b.cfg", "keep");
    ASSERT_TRUE(login());
    EXPECT_TRUE(FtpDeleteFile("configs\\phones\\a b.cfg"));
    EXPECT_FALSE(fs::exists(served_ / "configs/phones/a b.cfg"));
    EXPECT_TRUE(fs::exists(served_ / "configs/a b.cfg"));
    EXPECT_TRUE(FtpDeleteFile("configs\\phones\\a b.cfg")) << "already gone";
    EXPECT_FALSE(FtpDeleteFile(""));

    // Requests in the login folder after one in a subfolder on the same connection.
    test::writeFile(served_ / "a b.cfg", "top");
    test::writeFile(local_ / "top.cfg", "new top");
    // This leaves the connection having worked in a subfolder; the bare-name delete that follows
    // must still act in the login folder and leave configs/a b.cfg alone.
    EXPECT_TRUE(FtpFileExists("configs\\a b.cfg"));
    EXPECT_TRUE(FtpDeleteFile("a b.cfg"));
    EXPECT_FALSE(fs::exists(served_ / "a b.cfg"));
    EXPECT_TRUE(fs::exists(served_ / "configs/a b.cfg"));
    EXPECT_TRUE(FtpFileExists("configs\\a b.cfg"));
    EXPECT_TRUE(FtpUpload(local_ / "top.cfg", "top.cfg"));
    EXPECT_EQ(test::readFile(served_ / "top.cfg"), "new top");
}

TEST_F(FtpClientTest, DownloadNeverOverwritesALocalFile) {
    const auto content = patterned(5000);
    test::writeFile(served_ / "configs/remote.res", content);
    ASSERT_TRUE(login());

    const auto target = local_ / "remote.res";
    EXPECT_TRUE(FtpDownload("configs\\remote.res", target));
    EXPECT_EQ(test::readFile(target), content);

    // The target now exists, so the second download must fail and keep the local text.
    test::writeFile(target, "local");
    EXPECT_FALSE(FtpDownload("configs\\remote.res", target));
    EXPECT_EQ(test::readFile(target), "local");

    const auto missing = local_ / "missing.res";
    EXPECT_FALSE(FtpDownload("configs\\missing.res", missing));
    EXPECT_FALSE(fs::exists(missing)) << "a failed download leaves no file behind";
}

// A failure names the server and remote path and says what the server
// answered, else the client's error; never the password.
TEST_F(FtpClientTest, FailuresSayWhereAndWhy) {
    const auto contains = [](const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    };
    const std::string at = "ftp://" + server_.address();

    const Status wrong = ftpLogin(server_.address(), FtpTestServer::kUser, "secret-wrong");
    ASSERT_FALSE(wrong);
    EXPECT_TRUE(contains(wrong.reason(), "Cannot log in to " + at + " as tester: 530")) << wrong.reason();
    // The wrong password must never appear in the reason.
    EXPECT_FALSE(contains(wrong.reason(), "secret-wrong"));

    // A local port with no listener gives a connection refusal; "onnect" matches the client's
    // error text with or without a capital first letter.
    const std::string closed = "127.0.0.1:" + std::to_string(test::closedLocalPort());
    const Status refused = ftpLogin(closed, FtpTestServer::kUser, FtpTestServer::kPassword);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(contains(refused.reason(), "Cannot log in to ftp://" + closed + " as tester: ")) << refused.reason();
    EXPECT_TRUE(contains(refused.reason(), "onnect")) << "the client's own error text: " << refused.reason();

    // Address parsing fails before any network use, since the address holds a space.
    EXPECT_EQ(ftpLogin("bad host", "u", "p").reason(), "Not an FTP server address: bad host");
    // Every login above failed, so no connection is open here.
    EXPECT_EQ(ftpUpload(local_ / "x.cfg", "x.cfg").reason(), "Not logged in to an FTP server");

    ASSERT_TRUE(login());
    const auto source = local_ / "a.cfg";
    test::writeFile(source, "a");
    const Status noFolder = ftpUpload(source, "nofolder\\sub\\a.cfg");
    ASSERT_FALSE(noFolder);
    // The reason joins the server URL and the remote path with slashes, followed by the 550 reply.
    EXPECT_TRUE(contains(noFolder.reason(), "Cannot upload to " + at + "/nofolder/sub/a.cfg: 550"))
        << noFolder.reason();

    const Status noFile = ftpDownload("configs\\missing.res", local_ / "missing.res");
    ASSERT_FALSE(noFile);
    EXPECT_TRUE(contains(noFile.reason(), "Cannot download " + at + "/configs/missing.res: 550")) << noFile.reason();

    const Status unreadable = ftpUpload(local_ / "missing.cfg", "configs\\missing.cfg");
    EXPECT_EQ(unreadable.reason(), "Cannot read the local file " + (local_ / "missing.cfg").string());

    // A missing file is a successful answer: the result tests true and dereferences to false.
    const auto missing = ftpFileExists("configs\\missing.cfg");
    ASSERT_TRUE(missing) << "a missing file is an answer: " << missing.reason();
    EXPECT_FALSE(*missing);
    // A successful login leaves an empty reason.
    EXPECT_TRUE(ftpLogin(server_.address(), FtpTestServer::kUser, FtpTestServer::kPassword).reason().empty());
}

TEST_F(FtpClientTest, ReadsFromTheBeginningEveryTime) {
    const auto content = patterned(3000);
    test::writeFile(served_ / "big.cfg", content);
    test::writeFile(served_ / "small.cfg", "[version]\nDsskey=1.2\n");
    ASSERT_TRUE(login());

    char buffer[1024];
    for (int round = 0; round < 2; ++round) {
        // Both rounds must return the same first 1024 bytes; a read starts at the file's
        // beginning, not where the last one stopped.
        ASSERT_EQ(FtpReadFile("big.cfg", buffer, sizeof buffer), sizeof buffer);
        EXPECT_EQ(std::string(buffer, sizeof buffer), content.substr(0, sizeof buffer));
    }
    // A file shorter than the buffer returns its own length, 21 bytes here.
    ASSERT_EQ(FtpReadFile("small.cfg", buffer, sizeof buffer), 21u);
    EXPECT_EQ(std::string(buffer, 21), "[version]\nDsskey=1.2\n");
    EXPECT_EQ(FtpReadFile("missing.cfg", buffer, sizeof buffer), 0u);
    EXPECT_EQ(FtpReadFile("", buffer, sizeof buffer), 0u);

    EXPECT_EQ(FtpReadWholeFile("big.cfg"), content);
    // A limit of 2999 bytes below the file's 3000 makes the whole-file read give nullopt.
    EXPECT_EQ(FtpReadWholeFile("big.cfg", 2999), std::nullopt);
    EXPECT_EQ(FtpReadWholeFile("missing.cfg"), std::nullopt);
    EXPECT_TRUE(FtpFileExists("small.cfg")) << "the connection still works after an early stop";
}

TEST(FtpClientUnreachable, AClosedPortFailsAtOnce) {
    const unsigned port = test::closedLocalPort();
    // Zero would mean no closed port could be found.
    ASSERT_NE(port, 0u);
    EXPECT_FALSE(FtpLogin("127.0.0.1:" + std::to_string(port), "u", "p"));
    EXPECT_FALSE(FtpIsConnected());
}

TEST(FtpClientUnreachable, ASilentServerTimesOut) {
    test::TempFolder unused;
    FtpTestServer silent(unused.path(), FtpTestServer::Mode::Silent);
    ASSERT_TRUE(silent.started());
    const auto saved = ftpTimeouts();
    // Short timeouts keep this test quick against a server that accepts but never answers; the
    // saved values are restored afterwards for later tests.
    setFtpTimeouts({std::chrono::milliseconds(500), std::chrono::milliseconds(500), std::chrono::seconds(1)});
    EXPECT_FALSE(FtpLogin(silent.address(), "u", "p"));
    setFtpTimeouts(saved);
}

class FtpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // TLS cases are skipped, not failed, when the test server cannot offer TLS.
        if (!FtpTestServer::tlsAvailable()) GTEST_SKIP() << "python3-openssl is not installed";
        ASSERT_TRUE(FtpTestServer::makeCertificate(cert_, key_));
        // The server can only be built once the certificate exists, hence the pointer filled in
        // SetUp.
        server_ = std::make_unique<FtpTestServer>(served_.path(), FtpTestServer::Mode::Tls, cert_, key_);
        ASSERT_TRUE(server_->started());
        test::writeFile(local_ / "a.cfg", "secure");
    }
    void TearDown() override { FtpClose(); }

    std::string server() const { return "ftps://" + server_->address(); }

    // Uploads the six-byte file and reads it back; true only if both transfers work and the bytes
    // match.
    bool roundTrip() {
        if (!FtpUpload(local_ / "a.cfg", "a.cfg")) return false;
        char buffer[16];
        return FtpReadFile("a.cfg", buffer, sizeof buffer) == 6 && std::string(buffer, 6) == "secure";
    }

    test::TempFolder served_;
    test::TempFolder local_;
    // local_ is declared above these paths, so it is built before they use it.
    fs::path cert_ = local_ / "cert.pem";
    fs::path key_ = local_ / "key.pem";
    std::unique_ptr<FtpTestServer> server_;
};

TEST_F(FtpsTest, RefusesAnUnknownCertificate) {
    // With no certificate given, the server's self-signed certificate is refused.
    EXPECT_FALSE(FtpLogin(server(), FtpTestServer::kUser, FtpTestServer::kPassword));
}

TEST_F(FtpsTest, TrustsAGivenCertificate) {
    // The first field names a certificate file to trust; the flag, set in the next test, instead
    // accepts any self-signed one.
    ASSERT_TRUE(FtpLogin(server(), FtpTestServer::kUser, FtpTestServer::kPassword, {cert_, false}));
    EXPECT_TRUE(roundTrip());
}

TEST_F(FtpsTest, AcceptsASelfSignedCertificateWhenAsked) {
    ASSERT_TRUE(FtpLogin(server(), FtpTestServer::kUser, FtpTestServer::kPassword, {{}, true}));
    EXPECT_TRUE(roundTrip());
    EXPECT_EQ(test::readFile(served_ / "a.cfg"), "secure");
}

// While one lease is held, neither an immediate nor a 10 ms timed attempt succeeds; moving the
// lease keeps the hold, and only release frees it.
TEST(FtpClientLease, OneHolderAtATime) {
    auto first = FtpClientLease::tryAcquire();
    ASSERT_TRUE(first);
    EXPECT_FALSE(FtpClientLease::tryAcquire());
    EXPECT_FALSE(FtpClientLease::acquireFor(std::chrono::milliseconds(10)));
    auto moved = std::move(*first);
    EXPECT_FALSE(FtpClientLease::tryAcquire());
    moved.release();
    EXPECT_TRUE(FtpClientLease::tryAcquire());
}

}    // namespace
}    // namespace ordalis
