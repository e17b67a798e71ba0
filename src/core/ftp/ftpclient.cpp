/*
 * Keeps a single process-wide FTP session over libcurl's easy interface. One Client holds the
 * handle, the address, the credentials, the TLS options and the timeouts, and every public call
 * locks its mutex before touching them. ftpLogin must succeed before any upload, download,
 * existence check, delete or read. Each of those requests resets the handle through prepare, which
 * sets the URL, credentials, timeouts and reply capture again, and then performs one request on
 * the kept connection. Failures become texts built from the action, the location (without
 * credentials), and the server's last 4xx/5xx reply or else curl's error text. FtpClose, or a
 * login with different details, tears the session down and wipes the password.
 */
#include "core/ftp/ftpclient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>

#include "core/base/language.h"
#include "core/base/workingfile.h"
#include "core/ftp/ftpserveraddress.h"

namespace ordalis {

namespace {

// The longest failure reason traced.
constexpr std::size_t kMaxReasonLength = 259;

// The public functions read and change these fields only while holding mutex.
struct Client {
    std::mutex mutex;
    CURL* handle = nullptr;
    bool connected = false;
    FtpServerAddress address;
    std::string user;
    std::string password;
    FtpTlsOptions tls;
    FtpTimeouts timeouts;
    // During a perform curl writes its detailed error text here; prepare empties the buffer first,
    // so clientText can tell whether this request filled it.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string lastReply;    // the server's last error reply to the current request
};

// Never destroyed: a detached login worker may still be using it at exit.
Client& client() {
    static auto* instance = new Client;
    return *instance;
}

void initialiseCurl() {
    static std::once_flag once;
    // curl_global_init runs at most once per process, and always before the first handle is made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Diagnostics for developers, on standard error when ORDALIS_FTP_TRACE is set.
void debugTrace(const char* text) {
    // The environment is read once, on the first trace.
    static const bool enabled = std::getenv("ORDALIS_FTP_TRACE") != nullptr;
    if (enabled) std::fprintf(stderr, "%s\n", text);
}

void traceFailure(std::string reason) {
    // The reason is cut to the length limit first; trailing line breaks are then stripped, so the
    // printed line ends cleanly.
    if (reason.size() > kMaxReasonLength) reason.resize(kMaxReasonLength);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
    std::fprintf(stderr, "exception: %s!\n", reason.c_str());
}

std::string clientText(const Client& c, CURLcode code) {
    // The detailed text from errorBuffer is preferred; curl's generic text for the code is the
    // fallback.
    return c.errorBuffer[0] != '\0' ? std::string(c.errorBuffer) : std::string(curl_easy_strerror(code));
}

// The server and remote path a request went to, for failure reasons; never
// with the credentials.
std::string locationOf(const FtpServerAddress& address, std::string_view remote = {}) {
    const bool ipv6 = address.host.find(':') != std::string::npos;
    std::string text = address.tls ? "ftps://" : "ftp://";
    text += ipv6 ? "[" + address.host + "]" : address.host;
    text += ':' + std::to_string(address.port);
    const std::string path = normaliseRemotePath(remote);
    if (!path.empty()) text += '/' + path;
    return text;
}

// Traces the failed request and says why it failed: `action` (a text to
// translate ending in a space), where (and `detail` after it), and what the
// server answered, else the client's error text.
Failure requestFailure(const Client& c, const char* action, std::string_view remote, CURLcode code,
                       std::string_view detail = {}) {
    const std::string text = clientText(c, code);
    traceFailure(text);
    // Reads as the translated action, the location, any detail, ": ", and then the server's reply
    // when there is one.
    return Failure{translate(action) + locationOf(c.address, remote) + std::string(detail) + ": " +
                   (c.lastReply.empty() ? text : c.lastReply)};
}

// A failure found before any request: traced and returned as it stands.
Failure plainFailure(std::string reason) {
    traceFailure(reason);
    return Failure{std::move(reason)};
}

void wipe(std::string& secret) {
    // Each byte is overwritten before the clear, so the old password does not stay readable in the
    // string's buffer.
    for (auto& ch : secret) ch = '\0';
    secret.clear();
}

std::string baseUrl(const FtpServerAddress& address) {
    const bool ipv6 = address.host.find(':') != std::string::npos;
    std::string url = "ftp://";
    url += ipv6 ? "[" + address.host + "]" : address.host;
    url += ':' + std::to_string(address.port) + '/';
    return url;
}

// The URL of a remote path: every part escaped, so a name can never add a
// folder, a query or a second command.
std::string urlFor(Client& c, std::string_view remote) {
    std::string url = baseUrl(c.address);
    bool first = true;
    for (const auto& part : remotePathParts(remote)) {
        // Each part is percent-encoded on its own, so a '/', '?' or line break inside a name
        // cannot change the URL's structure.
        char* escaped = curl_easy_escape(c.handle, part.c_str(), static_cast<int>(part.size()));
        // An escape failure yields an empty URL.
        if (!escaped) return {};
        if (!first) url += '/';
        url += escaped;
        curl_free(escaped);
        first = false;
    }
    return url;
}

// Keeps the server's last error reply (a line beginning with 4xx or 5xx):
// what the server said when a request fails.
std::size_t recordReply(char* data, std::size_t size, std::size_t count, void* user) {
    const std::size_t bytes = size * count;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Only lines beginning with 4 or 5 followed by two digits are kept; a later error line
    // overwrites an earlier one.
    if (bytes >= 3 && (data[0] == '4' || data[0] == '5') && digit(data[1]) && digit(data[2])) {
        auto* reply = static_cast<std::string*>(user);
        reply->assign(data, std::min(bytes, kMaxReasonLength));
        while (!reply->empty() && (reply->back() == '\n' || reply->back() == '\r')) reply->pop_back();
    }
    // Returning the full count tells curl the header was consumed; any other count would abort the
    // transfer.
    return bytes;
}

// Resets the handle for the next request; the open connection survives a reset.
void prepare(Client& c, const std::string& url) {
    CURL* h = c.handle;
    // curl_easy_reset clears every option from the previous request, so each setting this request
    // needs is applied again below.
    curl_easy_reset(h);
    c.errorBuffer[0] = '\0';
    c.lastReply.clear();
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, c.errorBuffer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, recordReply);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &c.lastReply);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // Limits the handle to the ftp scheme whatever the URL says.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_USERNAME, c.user.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, c.password.c_str());
    // Keeps curl's timeouts from using signals, as multi-threaded use requires.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(c.timeouts.connect.count()));
    // Rounded up to whole seconds, with at least 1: 1500 ms gives 2, and 0 ms gives 1.
    const auto responseSeconds = (c.timeouts.response.count() + 999) / 1000;
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(responseSeconds > 0 ? responseSeconds : 1));
    // A transfer that stays below 1 byte per second for the stalled time is aborted.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(c.timeouts.stalled.count()));
    if (c.address.tls) {
        // CURLUSESSL_ALL makes TLS mandatory for the control and data connections; the request
        // fails when TLS cannot be set up.
        curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        if (!c.tls.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, c.tls.caFile.string().c_str());
        if (c.tls.acceptSelfSigned) {
            // With acceptSelfSigned both the certificate check and the host name check are turned
            // off.
            curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 0L);
            curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 0L);
        }
    }
}

std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

void discardOutput(CURL* h) { curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, discard); }

std::size_t readFromStream(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* in = static_cast<std::ifstream*>(user);
    in->read(buffer, static_cast<std::streamsize>(size * count));
    // Only a stream error aborts; at end of file the short or zero count ends the upload normally.
    if (in->bad()) return CURL_READFUNC_ABORT;
    return static_cast<std::size_t>(in->gcount());
}

std::size_t writeToFile(char* data, std::size_t size, std::size_t count, void* user) {
    // A short fwrite count makes curl stop with a write error, which ftpDownload then tells apart
    // through ferror.
    return std::fwrite(data, 1, size * count, static_cast<std::FILE*>(user));
}

struct BoundedBuffer {
    char* data;
    std::size_t capacity;
    std::size_t used = 0;
    bool full = false;
};

std::size_t writeToBuffer(char* data, std::size_t size, std::size_t count, void* user) {
    auto* target = static_cast<BoundedBuffer*>(user);
    const std::size_t bytes = size * count;
    // room is what is left of the caller's buffer; bytes beyond it are dropped.
    const std::size_t room = target->capacity - target->used;
    const std::size_t taken = bytes < room ? bytes : room;
    std::copy(data, data + taken, target->data + target->used);
    target->used += taken;
    if (taken < bytes) target->full = true;    // stops the transfer
    return taken;
}

struct BoundedString {
    std::string text;
    std::size_t limit;
    bool tooLong = false;
};

std::size_t writeToString(char* data, std::size_t size, std::size_t count, void* user) {
    auto* target = static_cast<BoundedString*>(user);
    const std::size_t bytes = size * count;
    // Returning 0 aborts the transfer with a write error; tooLong lets the caller tell an
    // oversized file apart from a network failure.
    if (target->text.size() + bytes > target->limit) {
        target->tooLong = true;
        return 0;
    }
    target->text.append(data, bytes);
    return bytes;
}

void closeLocked(Client& c) {
    // Works with or without a handle, and resets every part of the session so the next login
    // starts afresh.
    if (c.handle) curl_easy_cleanup(c.handle);
    c.handle = nullptr;
    c.connected = false;
    wipe(c.password);
    c.user.clear();
    c.address = {};
    c.tls = {};
}

// A remote path the server may get: not empty, no line break.
Status checkRemotePath(std::string_view remote) {
    // A line break could end an FTP command early and start another one, so such paths are refused
    // before any request.
    if (hasCommandBreak(remote))
        return plainFailure(translate("The remote path holds a line break: ") + std::string(remote));
    if (normaliseRemotePath(remote).empty()) return Failure{translate("No remote path given")};
    return {};
}

Failure notConnected() { return Failure{translate("Not logged in to an FTP server")}; }

Result<bool> existsLocked(Client& c, std::string_view remote) {
    prepare(c, urlFor(c, remote));
    // Asks only for the file's information, with no data transfer.
    curl_easy_setopt(c.handle, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(c.handle, CURLOPT_FILETIME, 1L);
    discardOutput(c.handle);
    const CURLcode code = curl_easy_perform(c.handle);
    if (code == CURLE_OK) return true;
    // A missing file or folder is an answer, not a failure.
    const bool missing = code == CURLE_REMOTE_FILE_NOT_FOUND || code == CURLE_FTP_COULDNT_RETR_FILE ||
                         code == CURLE_REMOTE_ACCESS_DENIED;
    if (missing) return false;
    return requestFailure(c, "Cannot look for ", remote, code);
}

}    // namespace

void setFtpTimeouts(const FtpTimeouts& timeouts) {
    auto& c = client();
    std::lock_guard lock(c.mutex);
    c.timeouts = timeouts;
}

FtpTimeouts ftpTimeouts() {
    auto& c = client();
    std::lock_guard lock(c.mutex);
    return c.timeouts;
}

Status ftpLogin(std::string_view server, std::string_view user, std::string_view password, const FtpTlsOptions& tls) {
    const auto address = parseFtpServer(server);
    if (!address) {
        // A text that does not parse and holds only blanks is reported as no server given, not as
        // a bad address.
        if (server.find_first_not_of(" \t") == std::string_view::npos) {
            debugTrace("strFtpPath Is Empty!");
            return Failure{translate("No FTP server given")};
        }
        return plainFailure(translate("Not an FTP server address: ") + std::string(server));
    }
    if (hasCommandBreak(user) || hasCommandBreak(password)) {
        return plainFailure(translate("The user name or the password holds a line break"));
    }

    initialiseCurl();
    auto& c = client();
    std::lock_guard lock(c.mutex);
    if (c.connected) {
        // The session is reused only when every login detail matches; any difference closes the
        // old session first.
        const bool same = c.address.host == address->host && c.address.port == address->port &&
                          c.address.tls == address->tls && c.user == user && c.password == password &&
                          c.tls.caFile == tls.caFile && c.tls.acceptSelfSigned == tls.acceptSelfSigned;
        if (same) {
            debugTrace("Connected Now!");
            return {};
        }
        closeLocked(c);
    }

    c.handle = curl_easy_init();
    if (!c.handle) return plainFailure(translate("Cannot start the FTP client"));
    c.address = *address;
    // The session keeps only the server's location; remote paths are passed with each request.
    c.address.folder.clear();
    c.user = std::string(user);
    c.password = std::string(password);
    c.tls = tls;

    // Login is one bodiless request to the server root: it connects and authenticates, and the
    // connection stays open for later requests.
    prepare(c, baseUrl(c.address));
    curl_easy_setopt(c.handle, CURLOPT_NOBODY, 1L);
    discardOutput(c.handle);
    const CURLcode code = curl_easy_perform(c.handle);
    if (code != CURLE_OK) {
        // Built before closeLocked, which clears the address and user that the message quotes.
        Failure failure = requestFailure(c, "Cannot log in to ", {}, code, translate(" as ") + c.user);
        closeLocked(c);
        return failure;
    }
    c.connected = true;
    return {};
}

Status ftpUpload(const std::filesystem::path& local, std::string_view remote, bool createFolders) {
    if (local.empty()) return Failure{translate("No local file given")};
    if (auto usable = checkRemotePath(remote); !usable) return usable;
    auto& c = client();
    std::lock_guard lock(c.mutex);
    if (!c.connected) return notConnected();

    std::ifstream in(local, std::ios::binary);
    std::error_code error;
    // The size is taken separately so curl can announce it with CURLOPT_INFILESIZE_LARGE.
    const auto size = std::filesystem::file_size(local, error);
    if (!in || error) return plainFailure(translate("Cannot read the local file ") + local.string());
    prepare(c, urlFor(c, remote));
    curl_easy_setopt(c.handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c.handle, CURLOPT_READFUNCTION, readFromStream);
    curl_easy_setopt(c.handle, CURLOPT_READDATA, &in);
    curl_easy_setopt(c.handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    if (createFolders)
        curl_easy_setopt(c.handle, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR));
    discardOutput(c.handle);
    const CURLcode code = curl_easy_perform(c.handle);
    if (code != CURLE_OK) return requestFailure(c, "Cannot upload to ", remote, code);
    return {};
}

Status ftpDownload(std::string_view remote, const std::filesystem::path& local) {
    if (local.empty()) return Failure{translate("No local file given")};
    if (auto usable = checkRemotePath(remote); !usable) return usable;
    std::error_code error;
    // An error while checking also counts as existing, so nothing is written to a path whose state
    // is unknown.
    if (std::filesystem::exists(local, error) || error) {
        return Failure{translate("The local file already exists: ") + local.string()};
    }
    std::FILE* out = createNewFile(local);
    if (out == nullptr) return plainFailure(translate("Cannot create the local file ") + local.string());
    Status result = ftpDownload(remote, out, local);
    // A failing fclose turns success into failure; an earlier failure keeps its own reason.
    if (std::fclose(out) != 0 && result)
        result = plainFailure(translate("Cannot write the local file ") + local.string());
    // Removes the partial local file after any failure.
    if (!result) std::filesystem::remove(local, error);
    return result;
}

Status ftpDownload(std::string_view remote, std::FILE* out, const std::filesystem::path& local) {
    if (out == nullptr) return Failure{translate("No local file given")};
    if (auto usable = checkRemotePath(remote); !usable) return usable;
    auto& c = client();
    std::lock_guard lock(c.mutex);
    if (!c.connected) return notConnected();

    prepare(c, urlFor(c, remote));
    curl_easy_setopt(c.handle, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(c.handle, CURLOPT_WRITEDATA, out);
    const CURLcode code = curl_easy_perform(c.handle);
    // A local write that failed stops the transfer too: say which side failed.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        return plainFailure(translate("Cannot write the local file ") + local.string());
    }
    if (code != CURLE_OK) return requestFailure(c, "Cannot download ", remote, code);
    return {};
}

Result<bool> ftpFileExists(std::string_view remote) {
    if (auto usable = checkRemotePath(remote); !usable) return Failure{usable.reason()};
    auto& c = client();
    std::lock_guard lock(c.mutex);
    if (!c.connected) return notConnected();
    return existsLocked(c, remote);
}

Result<bool> ftpFolderExists(std::string_view folder) {
    // A path with no parts is the root, which is reported as existing without a request.
    if (remotePathParts(folder).empty()) return true;
    auto& c = client();
    std::lock_guard lock(c.mutex);
    if (!c.connected) return notConnected();
    // A URL ending in '/' makes the client change into each folder of it.
    prepare(c, urlFor(c, folder) + '/');
    curl_easy_setopt(c.handle, CURLOPT_NOBODY, 1L);
    discardOutput(c.handle);
    const CURLcode code = curl_easy_perform(c.handle);
    if (code == CURLE_OK) return true;
    // Access denied and not found both mean the folder cannot be entered, which is answered as
    // false.
    if (code == CURLE_REMOTE_ACCESS_DENIED || code == CURLE_REMOTE_FILE_NOT_FOUND) return false;
    return requestFailure(c, "Cannot look for ", folder, code);
}

Status ftpDeleteFile(std::string_view remote) {
    if (auto usable = checkRemotePath(remote); !usable) return usable;
    auto& c = client();
    std::lock_guard lock(c.mutex);
    if (!c.connected) return notConnected();
    // The existence check comes first, so deleting a missing file succeeds without sending DELE.
    const auto exists = existsLocked(c, remote);
    if (!exists) return Failure{exists.reason()};
    if (!*exists) return {};

    // After changing into the file's folder: on a reused connection the
    // folder before the change is whatever the last request left.
    auto parts = remotePathParts(remote);
    // DELE gets only the file name: a remote a/b/x.cfg sends "DELE x.cfg" after changing into
    // a/b/.
    const std::string command = "DELE " + parts.back();
    parts.pop_back();
    std::string folder;
    for (const auto& part : parts) folder += part + '/';
    curl_slist* commands = curl_slist_append(nullptr, command.c_str());
    prepare(c, urlFor(c, folder) + (folder.empty() ? "" : "/"));
    curl_easy_setopt(c.handle, CURLOPT_NOBODY, 1L);
    // POSTQUOTE sends the command after the folder changes that the URL causes.
    curl_easy_setopt(c.handle, CURLOPT_POSTQUOTE, commands);
    discardOutput(c.handle);
    const CURLcode code = curl_easy_perform(c.handle);
    // The command list stays alive until the perform has finished and is freed only then.
    curl_slist_free_all(commands);
    if (code != CURLE_OK) return requestFailure(c, "Cannot delete ", remote, code);
    return {};
}

std::size_t FtpReadFile(std::string_view remote, char* buffer, std::size_t size) {
    // Bad input or no session gives 0, the same as an empty file.
    if (!buffer || size == 0 || !checkRemotePath(remote)) return 0;
    auto& c = client();
    std::lock_guard lock(c.mutex);
    if (!c.connected) return 0;

    BoundedBuffer target{buffer, size};
    prepare(c, urlFor(c, remote));
    curl_easy_setopt(c.handle, CURLOPT_WRITEFUNCTION, writeToBuffer);
    curl_easy_setopt(c.handle, CURLOPT_WRITEDATA, &target);
    const CURLcode code = curl_easy_perform(c.handle);
    // A full buffer stops the transfer with a write error; that still counts as a read of the
    // first size bytes.
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && target.full)) return target.used;
    traceFailure(clientText(c, code));
    return 0;
}

std::optional<std::string> FtpReadWholeFile(std::string_view remote, std::size_t maxBytes) {
    if (!checkRemotePath(remote)) return std::nullopt;
    auto& c = client();
    std::lock_guard lock(c.mutex);
    if (!c.connected) return std::nullopt;

    // maxBytes bounds the whole text, and writeToString refuses any chunk that would pass it.
    BoundedString target{{}, maxBytes};
    prepare(c, urlFor(c, remote));
    curl_easy_setopt(c.handle, CURLOPT_WRITEFUNCTION, writeToString);
    curl_easy_setopt(c.handle, CURLOPT_WRITEDATA, &target);
    const CURLcode code = curl_easy_perform(c.handle);
    if (code != CURLE_OK) {
        if (target.tooLong) {
            traceFailure("remote file too long");
        } else {
            traceFailure(clientText(c, code));
        }
        return std::nullopt;
    }
    // Only a transfer that completes within the limit returns text.
    return std::move(target.text);
}

void FtpClose() {
    auto& c = client();
    std::lock_guard lock(c.mutex);
    closeLocked(c);
}

bool FtpIsConnected() {
    auto& c = client();
    std::lock_guard lock(c.mutex);
    return c.connected;
}

}    // namespace ordalis
