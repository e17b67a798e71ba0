/*
 * Turns the server text a user types into host, port, TLS flag and folder, and turns remote paths
 * typed with '\' or '/' into '/'-joined parts. parseFtpServer strips the scheme, splits off the
 * folder at the first separator and then reads a bracketed IPv6 host or a plain name, each with an
 * optional port. The folder goes through normaliseRemotePath, which uses the same splitting as
 * remotePathParts. hasCommandBreak is a separate check on text before it reaches a command line.
 */
#include "core/ftp/ftpserveraddress.h"

#include <algorithm>
#include <cctype>

namespace ordalis {

namespace {

std::string_view trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool isHostNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'; }

bool isIpv6Char(char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }

// At most five digits keeps the unsigned from overflowing; leading zeros pass, so "00021" gives
// 21, while "0" and "65536" fail.
std::optional<unsigned> parsePort(std::string_view text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + static_cast<unsigned>(c - '0');
    }
    if (port == 0 || port > 65535) return std::nullopt;
    return port;
}

}    // namespace

std::optional<FtpServerAddress> parseFtpServer(std::string_view text) {
    text = trim(text);
    FtpServerAddress address;
    std::string_view rest = text;
    if (startsWithNoCase(rest, "ftps://")) {
        address.tls = true;
        rest.remove_prefix(7);
    } else if (startsWithNoCase(rest, "ftp://")) {
        rest.remove_prefix(6);
    }

    const auto folderStart = rest.find_first_of("\\/");
    std::string_view hostPort = rest.substr(0, folderStart);
    if (folderStart != std::string_view::npos) address.folder = normaliseRemotePath(rest.substr(folderStart + 1));
    address.server = std::string(text.substr(0, text.size() - rest.size() + hostPort.size()));

    std::string_view portText;
    if (!hostPort.empty() && hostPort.front() == '[') {
        const auto close = hostPort.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // The text starts with '[', so close is at least 1; "[]" gives an empty inner part and is
        // refused.
        const auto inner = hostPort.substr(1, close - 1);
        if (inner.empty() || !std::all_of(inner.begin(), inner.end(), isIpv6Char)) return std::nullopt;
        address.host = std::string(inner);
        const auto after = hostPort.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
            if (portText.empty()) return std::nullopt;
        }
    } else {
        const auto colon = hostPort.find(':');
        const auto host = hostPort.substr(0, colon);
        if (host.empty() || !std::all_of(host.begin(), host.end(), isHostNameChar)) return std::nullopt;
        address.host = std::string(host);
        if (colon != std::string_view::npos) {
            portText = hostPort.substr(colon + 1);
            if (portText.empty()) return std::nullopt;
        }
    }
    if (!portText.empty()) {
        const auto port = parsePort(portText);
        if (!port) return std::nullopt;
        address.port = *port;
    }
    return address;
}

std::vector<std::string> remotePathParts(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Using <= also reads the part after the last separator, so "a\./b/" yields "a" and "b".
    while (start <= path.size()) {
        auto end = path.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = path.size();
        const auto part = path.substr(start, end - start);
        if (!part.empty() && part != ".") parts.emplace_back(part);
        start = end + 1;
    }
    return parts;
}

std::string normaliseRemotePath(std::string_view path) {
    std::string joined;
    for (const auto& part : remotePathParts(path)) {
        if (!joined.empty()) joined += '/';
        joined += part;
    }
    return joined;
}

std::string joinRemotePath(std::string_view folder, std::string_view name) {
    const auto normalFolder = normaliseRemotePath(folder);
    // The name is appended as given, without normalising.
    if (normalFolder.empty()) return std::string(name);
    return normalFolder + '/' + std::string(name);
}

bool hasCommandBreak(std::string_view text) {
    // The explicit length of 3 puts the NUL into the set; a plain literal would end at it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}    // namespace ordalis
