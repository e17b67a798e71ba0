// ordalis-cli upload and refresh: the FTP upload run and the resource refresh.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/clicontext.h"
#include "core/ftp/ftpserveraddress.h"
#include "core/ftp/ftpsettings.h"
#include "core/ftp/resourceupdate.h"
#include "core/ftp/uploadrun.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace ordalis::cli {

namespace {

// obtainPassword reads this variable first. The failure message in runUploadCommand names it as
// one way to give a password.
constexpr const char* kPasswordVariable = "ORDALIS_FTP_PASSWORD";

// Two things depend on this check: whether a password may be typed, and whether --replace defaults
// to "ask" or "no".
bool stdinIsTerminal() {
#if defined(_WIN32)
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(STDIN_FILENO) != 0;
#endif
}

// Turns the terminal's echo off for its lifetime.
class EchoOff final {
public:
    // The old mode is saved before echo is cleared. active_ ends true only when both reading and
    // setting the mode succeed, so the destructor restores a mode only after it was really
    // changed.
    EchoOff() {
#if defined(_WIN32)
        console_ = GetStdHandle(STD_INPUT_HANDLE);
        active_ = GetConsoleMode(console_, &mode_) && SetConsoleMode(console_, mode_ & ~ENABLE_ECHO_INPUT);
#else
        active_ = tcgetattr(STDIN_FILENO, &saved_) == 0;
        if (active_) {
            termios quiet = saved_;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            // TCSAFLUSH drops any input already typed but not yet read before echo goes off, so it
            // cannot land in the password.
            active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
        }
#endif
    }
    // The saved mode is put back when the scope ends, even if reading the password failed.
    ~EchoOff() {
        if (!active_) return;
#if defined(_WIN32)
        SetConsoleMode(console_, mode_);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
#endif
    }
    // Copying is deleted so that exactly one object restores the terminal mode.
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    bool active_ = false;
#if defined(_WIN32)
    HANDLE console_ = nullptr;
    DWORD mode_ = 0;
#else
    termios saved_{};
#endif
};

// The password from the environment; else the one remembered in FtpInfo.cfg
// when it was remembered for this server and user; else typed on the terminal
// without echo.
std::optional<std::string> obtainPassword(const std::string& user, const std::string& server) {
    // A set but empty variable still returns a non-null pointer, so it yields an empty password
    // and neither the file nor the terminal is asked.
    if (const char* fromEnvironment = std::getenv(kPasswordVariable)) return std::string(fromEnvironment);
    const FtpUserSettings stored = loadFtpUserSettings();
    // The remembered password counts only when it is non-empty and both the server and the user
    // match. A different user on the same server is asked again.
    if (!stored.password.empty() && stored.server == server && stored.user == user) return stored.password;
    // Without a terminal nothing can be typed, so the result is empty. runUploadCommand turns that
    // into a validation error.
    if (!stdinIsTerminal()) return std::nullopt;
    // The prompt goes to standard error, so standard output holds only the upload tally.
    std::cerr << "Password for " << user << " at " << server << ": " << std::flush;
    std::string password;
    bool read = false;
    {
        EchoOff quiet;
        read = static_cast<bool>(std::getline(std::cin, password));
    }
    // The user's Enter was not echoed, so a newline is printed here to keep the next output off
    // the prompt's row.
    std::cerr << '\n';
    // End of input or a failed read gives no password rather than an empty one.
    if (!read) return std::nullopt;
    return password;
}

// Answers the replace question from --replace yes|no; a file kept on the
// server is said on standard error, so a run that fails for it tells why.
class ReplaceAnswers final : public UserInterface {
public:
    // When fixed is empty, every question goes to the terminal. When it is set, no question is
    // shown.
    ReplaceAnswers(UserInterface& terminal, std::optional<Answer> fixed) : terminal_(terminal), fixed_(fixed) {}
    void showMessage(const std::string& text, Icon icon) override { terminal_.showMessage(text, icon); }
    Answer ask(const std::string& text, Buttons buttons, Icon icon) override {
        if (!fixed_) return terminal_.ask(text, buttons, icon);
        // Only an answer other than Yes is written out. A kept file therefore explains a failed
        // run, while replaced files stay quiet.
        if (*fixed_ != Answer::Yes) std::cerr << text << " no (--replace no)\n";
        return *fixed_;
    }
    // Progress calls pass through unchanged, so the wrapper changes only how questions are
    // answered.
    void progressBegin(std::size_t total) override { terminal_.progressBegin(total); }
    void progressStep(std::size_t done) override { terminal_.progressStep(done); }
    void progressEnd() override { terminal_.progressEnd(); }

private:
    UserInterface& terminal_;
    std::optional<Answer> fixed_;
};

// CLI11 fills these fields. An empty replace means --replace was not given.
struct UploadOptions {
    std::string server;
    std::string user;
    std::string replace;
    std::string caFile;
    bool acceptSelfSigned = false;
    bool noSave = false;
    bool createFolders = false;
    std::vector<std::string> files;
};

// The steps run in this order: parse and check the server options, build the job, get a password,
// choose how replace questions are answered, run the worker, wait, then print the tally and set
// the status.
void runUploadCommand(const UploadOptions& options, CliContext& context) {
    const auto address = parseFtpServer(options.server);
    if (!address) throw CLI::ValidationError("--server", "not a server address: " + options.server);
    // A CA file and self-signed acceptance only make sense for a TLS address. Giving either with a
    // plain server is a usage error, raised before any password is asked for.
    if (!options.caFile.empty() && !address->tls) {
        throw CLI::ValidationError("--ca-file", "only used with a server written ftps://HOST");
    }
    if (options.acceptSelfSigned && !address->tls) {
        throw CLI::ValidationError("--accept-self-signed", "only used with a server written ftps://HOST");
    }

    UploadJob job;
    job.server = options.server;
    job.user = options.user;
    job.tls.caFile = options.caFile;
    job.tls.acceptSelfSigned = options.acceptSelfSigned;
    // Settings are saved unless --no-save was given.
    job.saveSettings = !options.noSave;
    job.createFolders = options.createFolders;
    job.reportProgress = true;
    for (const auto& file : options.files) job.files.emplace_back(file);

    // The lookup uses the server part of the parsed address, not the raw --server text. That part
    // is what the remembered settings are compared against.
    const auto password = obtainPassword(options.user, address->server);
    if (!password) {
        throw CLI::ValidationError("password",
                                   std::string("set ") + kPasswordVariable + " or run on a terminal to type it");
    }
    job.password = *password;

    // Without --replace, the default is "ask" on a terminal and "no" otherwise. "ask" leaves fixed
    // empty, so the questions reach context.ui.
    const std::string replace = options.replace.empty() ? (stdinIsTerminal() ? "ask" : "no") : options.replace;
    std::optional<Answer> fixed;
    if (replace == "yes") fixed = Answer::Yes;
    if (replace == "no") fixed = Answer::No;
    ReplaceAnswers answers(context.ui, fixed);

    UploadWorker worker;
    // If the worker fails to start, the status is failed and no tally is printed.
    if (!worker.start(std::move(job), answers)) {
        context.status = kFailed;
        return;
    }
    // The run has shown its result, with the reason of a failure. A file
    // kept on the server at the user's word is no failure here.
    worker.wait();
    // The tally is read only after wait, when the run has finished filling it.
    const UploadTally& tally = worker.tally();
    if (tally.loggedIn) {
        std::cout << tally.uploaded << " uploaded, " << tally.kept << " kept, " << tally.failed << " failed\n";
    }
    // For example, logged in with 3 uploaded, 1 kept and 0 failed gives kSuccess. A failed login
    // gives kFailed whatever the counts are.
    context.status = tally.loggedIn && tally.failed == 0 ? kSuccess : kFailed;
}

// The login's own time-outs bound it; from the command line there is no
// start-up to keep short.
constexpr std::chrono::seconds kRefreshLoginWait{120};

void runRefreshCommand(CliContext& context) {
    // The whole refresh runs inside updateResources. The wait bounds only how long it waits for
    // the login.
    const auto report = updateResources(kRefreshLoginWait);
    // Each outcome other than Ready prints its reason to standard error, fails the run and returns
    // before any file is listed.
    switch (report.login) {
    case StartupLoginOutcome::NoServer:
        std::cerr << "No resource server: set IP in section [ftp_server] of " << ftpInfoFile().string() << '\n';
        context.status = kFailed;
        return;
    case StartupLoginOutcome::Failed:
        std::cerr << "Login to the resource server failed: " << report.loginFailure << '\n';
        context.status = kFailed;
        return;
    case StartupLoginOutcome::TooSlow:
        std::cerr << "Login to the resource server failed: no answer within "
                  << std::chrono::duration_cast<std::chrono::seconds>(kRefreshLoginWait).count() << " s\n";
        context.status = kFailed;
        return;
    case StartupLoginOutcome::Busy:
        std::cerr << "The FTP client is in use\n";
        context.status = kFailed;
        return;
    case StartupLoginOutcome::Ready: break;
    }
    for (const auto& file : report.downloaded) std::cout << "Downloaded " << file << '\n';
    for (const auto& failure : report.failed) {
        std::cerr << "Download failed, kept the old file: " << failure.file << " (" << failure.reason << ")\n";
    }
    // This message appears only when nothing was downloaded and nothing failed.
    if (report.downloaded.empty() && report.failed.empty()) std::cout << "Resources are up to date\n";
    // One failed download fails the run even when others were downloaded. The old files stay in
    // place either way.
    context.status = report.failed.empty() ? kSuccess : kFailed;
}

}    // namespace

void addFtpCommands(CLI::App& app, CliContext& context) {
    // The options are shared with the callback so that they outlive this function.
    auto options = std::make_shared<UploadOptions>();
    auto* upload = app.add_subcommand(
        "upload",
        "Upload files to an FTP server and print \"N uploaded, N kept, N failed\". The password comes from "
        "ORDALIS_FTP_PASSWORD, else from FtpInfo.cfg when it was remembered for this server and user, else it is "
        "asked on the terminal. Status 0 when no file failed (files kept on the server are no failure); 1 when "
        "the login or a transfer failed.");
    upload
        ->add_option("--server", options->server,
                     "HOST[:PORT][\\FOLDER]; ftps://HOST[:PORT] for FTP over TLS (folder parts with \\ or /)")
        ->required();
    upload->add_option("--user", options->user, "Login name")->required();
    upload
        ->add_option("--replace", options->replace,
                     "Replace a file the server already has: no, yes or ask (default: ask on a terminal, else no)")
        ->check(CLI::IsMember({"no", "yes", "ask"}));
    upload->add_option("--ca-file", options->caFile, "Also trust the certificates in this PEM file (ftps only)")
        ->check(CLI::ExistingFile);
    upload->add_flag("--accept-self-signed", options->acceptSelfSigned,
                     "Accept any server certificate, a self-signed one included (ftps only)");
    upload->add_flag("--create-folders", options->createFolders,
                     "Create the server's folders of --server that are missing (else a missing folder fails the run)");
    upload->add_flag("--no-save", options->noSave, "Do not remember server, user and password in FtpInfo.cfg");
    // CLI11 checks that every listed file exists before the callback runs, so a missing file stops
    // the run before the login.
    upload->add_option("files", options->files, "Files to upload, in order")->required()->check(CLI::ExistingFile);
    upload->callback([options, &context] { runUploadCommand(*options, context); });

    auto* refresh = app.add_subcommand(
        "refresh",
        "Refresh the resource files from the resource server of FtpInfo.cfg (section ftp_server) as at start-up, "
        "and list what was downloaded");
    // refresh takes no options. Its server comes only from FtpInfo.cfg.
    refresh->callback([&context] { runRefreshCommand(context); });
}

}    // namespace ordalis::cli
