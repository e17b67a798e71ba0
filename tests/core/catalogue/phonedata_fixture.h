#pragma once

#include <filesystem>
#include <string_view>

#include "core/base/programpaths.h"
#include "support/tempfolder.h"

namespace ordalis::test {

// A throwaway program folder holding a copy of the phone data fixture, so a
// test may change or break any file of it.
class PhoneDataHome {
public:
    PhoneDataHome() {
        std::filesystem::copy(std::filesystem::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/phonedata/home",
                              folder_.path(), std::filesystem::copy_options::recursive);
    }
    const std::filesystem::path& path() const { return folder_.path(); }
    // A data file by its backslash path, e.g. "\resource\Autop\Config\Dsskey.xml".
    std::filesystem::path file(std::string_view backslashPath) const {
        return joinBackslashPath(folder_.path(), backslashPath);
    }
    void write(std::string_view backslashPath, std::string_view bytes) const { writeFile(file(backslashPath), bytes); }
    void remove(std::string_view backslashPath) const { std::filesystem::remove(file(backslashPath)); }

private:
    TempFolder folder_;
};

}    // namespace ordalis::test
