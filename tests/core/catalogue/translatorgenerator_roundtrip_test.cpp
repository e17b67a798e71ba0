// A generated document read back by the parameter catalogue answers as the
// parameter table said.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogue/translatorconfig.h"
#include "core/catalogue/translatorgenerator.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

// The fixture table and header file are read from the source tree, whose root is given by
// ORDALIS_SOURCE_DIR.
const std::filesystem::path kFixtures = std::filesystem::path(ORDALIS_SOURCE_DIR) / "tests" / "fixtures" / "generator";

// Names are collected in the order the catalogue holds its items.
std::vector<std::string> itemNames(const ObjectInfo& object) {
    std::vector<std::string> names;
    for (const ItemInfo& item : object.items) names.push_back(item.name);
    return names;
}

std::string choices(const ItemInfo& item) {
    std::string text;
    // The numeric choice value is printed back as decimal, so the order and values can be compared
    // as one string.
    for (const CmbAttribute& option : item.options) text += std::to_string(option.value) + ":" + option.show + ";";
    return text;
}

class GeneratedCatalogue : public ::testing::Test {
protected:
    // Runs the whole chain: read the header, load the table, write the document into a temporary
    // folder, and read it back through the catalogue. The header load is not checked, but any
    // later failure ends the test before it starts.
    void SetUp() override {
        generator.LoadGeneratorHeader(kFixtures / "GenerateRes.cfg");
        ASSERT_TRUE(generator.LoadParameterTable(kFixtures / "Res.csv"));
        ASSERT_TRUE(generator.WriteTranslatorDocument(folder / "ResCsv.xml"));
        ASSERT_TRUE(catalogue.LoadTranslator(folder / "ResCsv.xml"));
    }
    // When the object is missing, the lookup records a failure and returns a static empty object,
    // so the test keeps going without dereferencing null.
    const ObjectInfo& object(const char* name) {
        const ObjectInfo* found = catalogue.FindObject(name);
        EXPECT_NE(found, nullptr) << name;
        static const ObjectInfo none;
        return found ? *found : none;
    }

    test::TempFolder folder;
    TranslatorGenerator generator;
    TranslatorConfig catalogue;
};

// Each phone type's object list is compared in the order the catalogue returns it, so both
// membership and order are checked.
TEST_F(GeneratedCatalogue, OffersEachPhoneTypeTheObjectsItSupports) {
    const auto supported = [this](const char* phoneType) {
        std::vector<std::string> names;
        catalogue.GetSupportedObjects(phoneType, names);
        return names;
    };
    EXPECT_EQ(supported("AX20"), (std::vector<std::string>{"account", "features", "lang", "phone_setting"}));
    EXPECT_EQ(supported("AX48"), (std::vector<std::string>{"account", "features", "linekey", "phone_setting"}));
    EXPECT_EQ(supported("AX40"), (std::vector<std::string>{"account", "features", "lang", "linekey", "phone_setting"}));
    EXPECT_EQ(catalogue.FindSeriesOfPhoneType("AX22"), "Compact");
    EXPECT_EQ(catalogue.FindObject("readme"), nullptr);
}

// Choices keep the table's order rather than being sorted, as linekey's 0, 15, 13 shows, and a
// shown text may contain a comma.
TEST_F(GeneratedCatalogue, ObjectsCarryTheirRangesItemsAndChoices) {
    const ObjectInfo& account = object("account");
    EXPECT_EQ(account.range, "1-6");
    EXPECT_EQ(itemNames(account), (std::vector<std::string>{"enable", "label"}));
    ASSERT_EQ(account.subObjects.size(), 2u);
    const ObjectInfo& sipServer = account.subObjects[0];
    EXPECT_EQ(sipServer.name, "sip_server");
    EXPECT_EQ(sipServer.range, "1-2");
    EXPECT_EQ(itemNames(sipServer), (std::vector<std::string>{"address", "transport"}));
    EXPECT_EQ(sipServer.items[0].type, "edit");
    EXPECT_EQ(sipServer.items[0].edit.maxlength, 0);
    EXPECT_EQ(choices(sipServer.items[1]), "0:UDP;1:TCP;2:TLS;");
    EXPECT_EQ(choices(account.items[0]), "0:Disable;1:Enable;");
    EXPECT_EQ(account.subObjects[1].range, "1-8");

    EXPECT_EQ(choices(object("linekey").items[0]), "0:N/A;15:Line;13:Speed Dial;");
    EXPECT_EQ(object("linekey").range, "1-27");
    EXPECT_EQ(object("phone_setting").items.at(0).range, "1-5");

    const ObjectInfo& features = object("features");
    ASSERT_EQ(features.subObjects.size(), 2u);
    EXPECT_EQ(choices(features.subObjects[0].items.at(0)), "0:Off;1:On;");
    EXPECT_EQ(choices(features.subObjects[1].items.at(0)), "5:Mute, then answer;1:Answer;");
}

TEST_F(GeneratedCatalogue, SupportListsDecideItemByItem) {
    struct Case {
        std::string noSupDevs;
        const char* phoneType;
        bool supported;
    };
    // These references point into the catalogue, which the fixture keeps alive for the whole test.
    const ItemInfo& payload = object("account").subObjects.at(1).items.at(0);
    const ItemInfo& intercom = object("features").subObjects.at(1).items.at(0);
    const ItemInfo& address = object("account").subObjects.at(0).items.at(0);
    // Each case pairs a support text stored in the read-back document with one phone type. The
    // account object's summary text is checked the same way as its items' texts.
    const std::vector<Case> cases = {
        {payload.noSupDevs, "AX20", false},  {payload.noSupDevs, "AX22", true},
        {intercom.noSupDevs, "AX22", false}, {intercom.noSupDevs, "AX48", true},
        {address.noSupDevs, "AX20", true},   {object("account").noSupDevs, "AX48", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(catalogue.IsPhoneTypeSupported(c.noSupDevs, c.phoneType), c.supported)
            << "'" << c.noSupDevs << "' for " << c.phoneType;
    }
}

}    // namespace
}    // namespace ordalis
