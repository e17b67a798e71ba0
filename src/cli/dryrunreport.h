#pragma once

#include <string>
#include <string_view>

#include "cli/terminaluserinterface.h"
#include "core/document/devicefileoutput.h"

namespace ordalis::cli {

// What `generate --dry-run` and `csv-generate --dry-run` print about their
// plan on standard output: one line per device file in the order the run came
// to it, "create NAME", "replace NAME" or "keep NAME"; with `diff`, each file
// to replace is followed by the unified diff of the existing file (deciphered
// with `key` when one is given) against the text the run would write. A diff
// that cannot be made is said on standard error and does not change the
// command's status.
void printPlan(const DeviceFilePlan& plan, bool diff, std::string_view key, UserInterface& ui);

// The folder a command writes into, as its run needs it. A real run creates
// it when missing; a dry run creates nothing and only checks that it could be
// made (the nearest existing part of the path is a folder). False, with the
// page's message, when the path cannot be such a folder.
bool prepareOutputFolder(const std::string& folder, bool dryRun, UserInterface& ui);

// The end of a dry run's summary line.
inline constexpr std::string_view kNothingWritten = "; nothing written (dry run)";

}    // namespace ordalis::cli
