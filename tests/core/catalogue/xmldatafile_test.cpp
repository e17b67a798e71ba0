#include <gtest/gtest.h>

#include <filesystem>

#include "core/catalogue/csvcolumnconfig.h"
#include "core/catalogue/phonedatacatalog.h"
#include "core/catalogue/translatorconfig.h"
#include "phonedata_fixture.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// A folder where a data file is expected is refused like a missing file,
// before the XML parser is asked to read it.
TEST(XmlDataFile, FolderInPlaceOfADataFileIsRefused) {
    test::PhoneDataHome home;
    const fs::path folder = home.path() / "folder.xml";
    fs::create_directory(folder);
    TranslatorConfig translator;
    EXPECT_FALSE(translator.LoadTranslator(folder));
    CsvColumnConfig columns;
    EXPECT_FALSE(columns.LoadCsvConfig(folder));

    for (const std::string_view file : {kPhoneConfigFile, kDsskeyFile, kAutoDstFile}) {
        SCOPED_TRACE(file);
        test::PhoneDataHome broken;
        broken.remove(file);
        fs::create_directory(broken.file(file));
        PhoneDataCatalog catalogue(broken.path());
        catalogue.load();
        if (file == kPhoneConfigFile) {
            EXPECT_TRUE(catalogue.devices().empty());
            EXPECT_FALSE(catalogue.setDefaultDevice("T46"));
            EXPECT_TRUE(fs::is_directory(broken.file(file)));
        }
    }
}

}    // namespace
}    // namespace ordalis
