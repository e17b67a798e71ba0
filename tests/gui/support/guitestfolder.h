#pragma once

#include <QString>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "core/base/language.h"
#include "gui/ordalisdlg.h"

namespace ordalis::guitest {

// What to break in the fixture data set.
struct FixtureOptions {
    bool brokenPhoneConfig = false;    // PhoneConfig.xml is no XML
    bool brokenTranslator = false;     // the Fir family's catalogue is no XML
};

// A throwaway program folder, also made the current folder (Language.ini is
// looked up there), with a small data set:
//   Fir-10, Fir-20 (default)  family "\resource\Config\AlderNew.res" (plain
//                             autopTranslator_AlderNew.xml): objects account
//                             (1-2), linekey (1-3), network
//   Oak-30                    family "\resource\Config\Birch.res" (plain
//                             autopTranslator_Birch.xml): objects memorykey (1-4), time
//   Fir-20 has 2 accounts, 3 line keys; Fir-10 1 account, no keys;
//   Oak-30 1 account, 4 memory keys, 20 expansion keys on 1 module.
// Everything is undone when it goes: program folder, current folder, language.
class TestProgramFolder {
public:
    explicit TestProgramFolder(FixtureOptions options = {});
    ~TestProgramFolder();
    TestProgramFolder(const TestProgramFolder&) = delete;
    TestProgramFolder& operator=(const TestProgramFolder&) = delete;

    std::filesystem::path path() const;
    QString qpath(const QString& relative = {}) const;
    // Writes a file below the folder (parent folders made), bytes as given.
    void writeFile(const std::string& relative, const std::string& content) const;
    std::string readFile(const std::string& relative) const;

private:
    QTemporaryDir dir_;
    QString previousCurrent_;
};

// A main window in `language` whose boxes and file dialogs take queued
// answers and whose Language command does not start a program. Not started.
std::unique_ptr<COrdalisDlg> makeMainWindow(Language language = Language::English);
// The same, started on the current program folder without resource refresh.
std::unique_ptr<COrdalisDlg> startMainWindow(Language language = Language::English);

}    // namespace ordalis::guitest
