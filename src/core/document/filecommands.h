#pragma once

#include <string>

#include "core/base/userinterface.h"
#include "core/document/configdocument.h"
#include "core/document/filecommandhost.h"

namespace ordalis {

// File > New, Open, Save and Save As on the configuration document, and the
// question about unsaved changes. Holds the path of the document's file.
class FileCommands final {
public:
    FileCommands(ConfigDocument& document, FileCommandHost& host, UserInterface& ui)
        : document_(document), host_(host), ui_(ui) {}

    // The cfg file last chosen in the Open or Save As dialog (UTF-8); empty
    // for a new document.
    const std::string& currentPath() const noexcept { return currentPath_; }
    void setCurrentPath(std::string path) { currentPath_ = std::move(path); }

    // File > New: after the question about unsaved changes, an empty document
    // without path. False when the user stopped it.
    bool newDocument();

    // File > Open: the open dialog, then openPath.
    bool open();
    // Opens a chosen cfg file: it must be a unified template; unsaved changes
    // are asked about; then the document is replaced by the file's lines.
    // True when the file was read.
    bool openPath(const std::string& path);

    // File > Save: nothing when saved; Save As when there is no path yet;
    // else the document is written to its path. True when the document is in
    // its file afterwards.
    bool save();

    // File > Save As: the save dialog (".cfg" added to a path without any "."),
    // then the write. True when the file was written.
    bool saveAs();

    // Asks whether to save unsaved work. False means the caller must stop:
    // the user cancelled, or a save the user asked for did not happen.
    bool askSaveChanges();

private:
    bool writeToCurrentPath();

    ConfigDocument& document_;
    FileCommandHost& host_;
    UserInterface& ui_;
    std::string currentPath_;
};

}    // namespace ordalis
