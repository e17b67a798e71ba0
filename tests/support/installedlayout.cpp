/*
 * Sets up the installed layout by making the staged folders and pointing the program's path
 * settings at them. set saves each environment variable before changing it, and the destructor
 * puts the saved values back.
 */
#include "support/installedlayout.h"

#include <cstdlib>

#include "core/base/programpaths.h"

namespace ordalis::test {

namespace fs = std::filesystem;

InstalledLayout::InstalledLayout() {
    fs::create_directories(bin());
    fs::create_directories(shared() / "resource");
    fs::create_directories(runtime());
    // Only the owner may use the runtime folder, as the XDG base directory rules require of
    // XDG_RUNTIME_DIR.
    fs::permissions(runtime(), fs::perms::owner_all, fs::perm_options::replace);
    set("ORDALIS_HOME", std::nullopt);
    set("XDG_CONFIG_HOME", config().string());
    set("XDG_DATA_HOME", data().string());
    set("XDG_RUNTIME_DIR", runtime().string());
    setProgramFolder({});
    setExecutableFolder(bin());
}

InstalledLayout::~InstalledLayout() {
    setExecutableFolder({});
    // Values are restored newest first, so a name set twice ends up with the value it had before
    // the first set.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->value) {
            setenv(it->name.c_str(), it->value->c_str(), 1);
        } else {
            unsetenv(it->name.c_str());
        }
    }
}

// The earlier value is recorded first, as nullopt when the variable was unset, so that the
// destructor can unset it again.
void InstalledLayout::set(const char* name, const std::optional<std::string>& value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

}    // namespace ordalis::test
