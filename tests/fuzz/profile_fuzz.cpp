// INI profile strings: reading a value and the number form, and one write.
#include "core/base/profile.h"
#include "fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = ordalis::fuzz::fuzzFile("in.cfg", data, size);
    ordalis::readProfileString(path, "ftp_server", "server");
    ordalis::readProfileString(path, "default", "language", "x", 16);
    ordalis::readProfileInt(path, "version", "version", 0);
    ordalis::writeProfileString(path, "FtpUserInfo", "user", "admin");
    ordalis::readProfileString(path, "FtpUserInfo", "user");
    return 0;
}
