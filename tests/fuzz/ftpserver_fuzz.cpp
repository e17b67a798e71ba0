// The FTP server address and remote path texts.
#include <string_view>

#include "core/ftp/ftpserveraddress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ordalis::parseFtpServer(text);
    ordalis::remotePathParts(text);
    // The normalised path is joined with a file name, so the joining step gets normalised input as
    // well as the raw text.
    ordalis::joinRemotePath(ordalis::normaliseRemotePath(text), "x.cfg");
    ordalis::hasCommandBreak(text);
    return 0;
}
