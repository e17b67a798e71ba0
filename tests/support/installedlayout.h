#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/tempfolder.h"

namespace ordalis::test {

// Puts this process into the installed layout for a test: a staged tree
// <root>/usr/bin (taken as the executable's folder) and <root>/usr/share/ordalis,
// with XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR pointed at folders
// of <root> and ORDALIS_HOME unset. Everything is restored when it goes.
class InstalledLayout {
public:
    InstalledLayout();
    ~InstalledLayout();
    InstalledLayout(const InstalledLayout&) = delete;
    InstalledLayout& operator=(const InstalledLayout&) = delete;

    const std::filesystem::path& root() const { return root_.path(); }
    std::filesystem::path bin() const { return root_ / "usr/bin"; }
    // The delivered data folder (it holds resource/).
    std::filesystem::path shared() const { return root_ / "usr/share/ordalis"; }
    // The XDG base folders; the program's own folders are their "ordalis" subfolders.
    std::filesystem::path config() const { return root_ / "config"; }
    std::filesystem::path data() const { return root_ / "data"; }
    std::filesystem::path runtime() const { return root_ / "run"; }

private:
    struct Saved {
        std::string name;
        std::optional<std::string> value;
    };
    void set(const char* name, const std::optional<std::string>& value);

    TempFolder root_;
    std::vector<Saved> saved_;
};

}    // namespace ordalis::test
