/*
 * Builds a throwaway program folder for the GUI tests and starts main windows against it. The
 * constructor saves the current directory, points the program folder, current directory and
 * language at the new folder, and empties the process-wide translator and CSV catalogues. It then
 * writes a small resource tree: a phone catalogue, device layouts, key lists and translators.
 * FixtureOptions can swap the phone catalogue or the Fir translator for a truncated tag. Tests
 * build the folder before calling startMainWindow, so the window reads these files when initialise
 * runs; the destructor restores the directory, program folder and language.
 */
#include "guitestfolder.h"

#include <QDir>
#include <fstream>
#include <sstream>

#include "core/base/programpaths.h"
#include "core/catalogue/csvcolumnconfig.h"
#include "core/catalogue/translatorconfig.h"

namespace ordalis::guitest {

namespace {

// Three devices with Fir-20 as the default; Fir-10 and Fir-20 name the same AlderNew.res while
// Oak-30 names Birch.res, and the translator files written below carry those same stems.
const char* const kPhoneConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<phoneconfig version="1" defaultDev="Fir-20" commondir="\resource\Autop\Image\" commonpic="phone.bmp">
	<item dev="Fir-10" dir="\resource\Autop\Image\Fir-10\" config="Fir-10.xml" autopres="\resource\Config\AlderNew.res" last="V1"/>
	<item dev="Fir-20" dir="\resource\Autop\Image\Fir-20\" config="Fir-20.xml" autopres="\resource\Config\AlderNew.res" last="V1"/>
	<item dev="Oak-30" dir="\resource\Autop\Image\Oak-30\" config="Oak-30.xml" autopres="\resource\Config\Birch.res" last="V2"/>
</phoneconfig>
)";

// Writes one device's layout with its counts of accounts, line keys, memory keys, expansion keys
// and modules, plus an empty object element.
std::string layout(const char* device, int accounts, int lineKeys, int memoryKeys, int expKeys, int modules) {
    std::ostringstream text;
    text << "<BitMap dev=\"" << device << "\">\n\t<data AccountNum=\"" << accounts << "\" LineKeyNum=\"" << lineKeys
         << "\" MemoryKeyNum=\"" << memoryKeys << "\" ExpKeyNum=\"" << expKeys << "\" ExpansionNum=\"" << modules
         << "\"/>\n\t<object/>\n</BitMap>\n";
    return text.str();
}

const char* const kDsskey = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dsskey version="1">
	<LineKey><key name="N/A" value="0"/><key name="Line" value="15"/></LineKey>
	<MemoryKey><key name="N/A" value="0"/></MemoryKey>
	<ExpKey><key name="N/A" value="0"/></ExpKey>
</Dsskey>
)";

const char* const kAutoDst = R"(<?xml version="1.0" encoding="UTF-8"?>
<DSTData version="1">
	<DST szTime="+1" szZone="Oslo"/>
</DSTData>
)";

// Objects are listed out of byte order, so the tests see the window sort them; linekey has range
// 1-3, account 1-2, and network has no range.
const char* const kFirTranslator = R"(<?xml version="1.0" encoding="UTF-8"?>
<autopTranslator version="1.0.0.1" dev="Fir">
	<object name="network">
		<item name="vlan" type="edit"/>
	</object>
	<object name="linekey" range="1-3">
		<item name="type" type="edit"/>
	</object>
	<object name="account" range="1-2">
		<item name="label" type="edit"/>
	</object>
</autopTranslator>
)";

const char* const kOakTranslator = R"(<?xml version="1.0" encoding="UTF-8"?>
<autopTranslator version="1.0.0.1" dev="Oak">
	<object name="time">
		<item name="zone" type="edit"/>
	</object>
	<object name="memorykey" range="1-10">
		<item name="type" type="edit"/>
	</object>
</autopTranslator>
)";

const char* const kCsvColumns = R"(<?xml version="1.0" encoding="UTF-8"?>
<CSVconfig version="1" dev="Fir">
	<object name="account" range="1-2">
		<item name="label"/>
	</object>
</CSVconfig>
)";

}    // namespace

// The old current directory is captured in the initializer, before the body changes it, so the
// destructor can return to it.
TestProgramFolder::TestProgramFolder(FixtureOptions options) : previousCurrent_(QDir::currentPath()) {
    setProgramFolder(path());
    QDir::setCurrent(dir_.path());
    setCurrentLanguage(Language::English);
    // The process-wide catalogues start empty, as in a new process.
    TranslatorConfig::Instance() = TranslatorConfig();
    CsvColumnConfig::Instance() = CsvColumnConfig();

    // A broken option writes only an unclosed opening tag, so that one file fails to parse while
    // the rest of the tree stays valid.
    writeFile("resource/Autop/Image/PhoneConfig.xml", options.brokenPhoneConfig ? "<phoneconfig" : kPhoneConfig);
    // Counts are accounts, line keys, memory keys, expansion keys, modules: Fir-10 1,0,0,0,0;
    // Fir-20 2,3,0,0,0; Oak-30 1,0,4,20,1.
    writeFile("resource/Autop/Image/Fir-10/Fir-10.xml", layout("Fir-10", 1, 0, 0, 0, 0));
    writeFile("resource/Autop/Image/Fir-20/Fir-20.xml", layout("Fir-20", 2, 3, 0, 0, 0));
    writeFile("resource/Autop/Image/Oak-30/Oak-30.xml", layout("Oak-30", 1, 0, 4, 20, 1));
    writeFile("resource/Autop/Config/Dsskey.xml", kDsskey);
    writeFile("resource/Autop/Config/AutoDST.xml", kAutoDst);
    writeFile("resource/Autop/Config/phonesetting.cfg", "[default]\nlanguage=English\n");
    writeFile("resource/Autop/Config/CSVcfg.xml", kCsvColumns);
    writeFile("resource/Config/autopTranslator_AlderNew.xml",
              options.brokenTranslator ? "<autopTranslator" : kFirTranslator);
    writeFile("resource/Config/autopTranslator_Birch.xml", kOakTranslator);
}

TestProgramFolder::~TestProgramFolder() {
    QDir::setCurrent(previousCurrent_);
    // An empty path clears the program folder setting.
    setProgramFolder({});
    setCurrentLanguage(Language::English);
}

std::filesystem::path TestProgramFolder::path() const { return std::filesystem::path(dir_.path().toStdString()); }

// An empty relative path yields the folder itself.
QString TestProgramFolder::qpath(const QString& relative) const {
    return relative.isEmpty() ? dir_.path() : dir_.filePath(relative);
}

// Missing parent directories are created first, and binary mode writes the bytes unchanged; an
// existing file is overwritten.
void TestProgramFolder::writeFile(const std::string& relative, const std::string& content) const {
    const std::filesystem::path file = path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

std::string TestProgramFolder::readFile(const std::string& relative) const {
    std::ifstream in(path() / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<COrdalisDlg> makeMainWindow(Language language) {
    setCurrentLanguage(language);
    auto window = std::make_unique<COrdalisDlg>(language);
    // Test mode is set before initialise runs, and start-up messages reach shownTexts, as the
    // broken-data tests rely on.
    window->messageBoxService().setTestMode(true);
    window->fileDialogs().setTestMode(true);
    // The restart handler does nothing but return true.
    window->setRestartHandler([] { return true; });
    return window;
}

// Same window as makeMainWindow, then initialised with refreshResources reset to its default
// value.
std::unique_ptr<COrdalisDlg> startMainWindow(Language language) {
    auto window = makeMainWindow(language);
    StartupOptions options;
    options.refreshResources = {};
    window->initialise(options);
    return window;
}

}    // namespace ordalis::guitest
