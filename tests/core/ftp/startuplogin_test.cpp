#include "core/ftp/startuplogin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/base/programpaths.h"
#include "core/ftp/ftpclient.h"
#include "fixtures/ftp/ftptestserver.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

using namespace std::chrono_literals;
using test::FtpTestServer;

// Far beyond the test's own time limit: a wait that did not end with the
// login would make the test time out instead of passing.
constexpr auto kEndless = std::chrono::hours(1);

ResourceServer serverAt(const std::string& address) {
    return {address, FtpTestServer::kUser, FtpTestServer::kPassword};
}

TEST(StartupLogin, NoAddressTriesNothing) {
    EXPECT_EQ(loginWithin(serverAt(""), kEndless).outcome, StartupLoginOutcome::NoServer);
    EXPECT_EQ(loginWithin(serverAt("  "), kEndless).outcome, StartupLoginOutcome::NoServer);
    EXPECT_TRUE(FtpClientLease::tryAcquire());
}

TEST(StartupLogin, ARefusedConnectionEndsTheWaitAtOnce) {
    const auto closed = serverAt("127.0.0.1:" + std::to_string(test::closedLocalPort()));
    // Repeated: the worker's give-back racing the caller's return showed only now and then.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const auto login = loginWithin(closed, kEndless);
        EXPECT_EQ(login.outcome, StartupLoginOutcome::Failed);
        EXPECT_FALSE(login.lease);
        // The worker has ended and given the client back before the call returns
        // (a program that exits right after must not leave it half-way).
        EXPECT_TRUE(FtpClientLease::tryAcquire()) << "attempt " << attempt;
    }
}

TEST(StartupLogin, ASuccessfulLoginEndsTheWaitAndHandsOverTheClient) {
    test::TempFolder served;
    FtpTestServer server(served.path());
    ASSERT_TRUE(server.started());
    auto login = loginWithin(serverAt(server.address()), kEndless);
    ASSERT_EQ(login.outcome, StartupLoginOutcome::Ready);
    ASSERT_TRUE(login.lease);
    EXPECT_TRUE(FtpIsConnected());
    EXPECT_FALSE(FtpClientLease::tryAcquire()) << "the caller holds the client";
    FtpClose();
    login.lease->release();
    EXPECT_TRUE(FtpClientLease::tryAcquire());
}

TEST(StartupLogin, ALateLoginIsClosedByItsWorker) {
    test::TempFolder served;
    FtpTestServer slow(served.path(), FtpTestServer::Mode::Slow, {}, {}, 1.5);
    ASSERT_TRUE(slow.started());
    const auto login = loginWithin(serverAt(slow.address()), kStartupLoginWait);
    EXPECT_EQ(login.outcome, StartupLoginOutcome::TooSlow);
    EXPECT_FALSE(login.lease);

    // The login goes on and succeeds later; its worker then closes it.
    auto lease = FtpClientLease::acquireFor(60s);
    ASSERT_TRUE(lease);
    EXPECT_FALSE(FtpIsConnected());
}

TEST(StartupLogin, ASilentServerIsLeftAlone) {
    test::TempFolder unused;
    FtpTestServer silent(unused.path(), FtpTestServer::Mode::Silent);
    ASSERT_TRUE(silent.started());
    setFtpTimeouts({2s, 2s, 2s});
    EXPECT_EQ(loginWithin(serverAt(silent.address())).outcome, StartupLoginOutcome::TooSlow);
    auto lease = FtpClientLease::acquireFor(60s);
    EXPECT_TRUE(lease);
    EXPECT_FALSE(FtpIsConnected());
}

TEST(StartupLogin, AClientInUseIsNotTaken) {
    auto held = FtpClientLease::tryAcquire();
    ASSERT_TRUE(held);
    EXPECT_EQ(loginWithin(serverAt("127.0.0.1:21"), kEndless).outcome, StartupLoginOutcome::Busy);
}

}    // namespace
}    // namespace ordalis
