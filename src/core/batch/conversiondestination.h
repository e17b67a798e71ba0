#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ordalis {

// The destination folder of the conversion page: always a folder named
// "Deploy_Generation" (with a closing separator), remembered in
// cfgTool_config.txt in the program folder as "dst_filePath = <folder>".

// "Deploy_Generation" in the user's home folder (the current folder when no
// home is known), with a closing separator.
std::string defaultDestination();

// The folder remembered in cfgTool_config.txt: the text after its first "="
// unless the file begins with "dst_filepath" in lower case; the default
// when there is no such file or no folder in it.
std::string loadDestination();

// Remembers `folder`: keeps the file's text up to its first "=" (else
// writes "dst_filePath "), then "=" and the folder, without a line end.
bool saveDestination(std::string_view folder);

// The text as a Deploy_Generation folder: "/out" and "/out/" become
// "/out/Deploy_Generation/", "/x/Deploy_Generation" only gains the closing
// separator. Empty stays empty.
std::string normaliseDestination(std::string_view text);

// Normalises the text and creates the folder when it is missing (one level
// only: a missing parent is not made), remembering a folder it created.
struct PreparedDestination {
    std::string folder;      // normalised
    bool exists = false;     // the folder is there now
    bool created = false;    // ... because it was just made
};
PreparedDestination prepareDestination(std::string_view text);

}    // namespace ordalis
