// Texts of the data set that the interface translates: key type names, Line
// list stems and hot-spot tooltips must have a Chinese entry, or be among the
// few shown in English on purpose.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/base/languagetable.h"
#include "dataset.h"

namespace ordalis::test {
namespace {

using dataset::catalogue;

// Shown as they are in both languages: protocol and feature names that phone
// users know in English, and the phonebook stems (a programmable key writes its
// phonebook key only when the stem contains "Phonebook").
const std::set<std::string> kEnglishOnly = {
    "BLF", "LDAP", "DTMF", "Redial", "XML Phonebook", "Local Phonebook", "Broadsoft Phonebook"};

// An entry counts, also one whose Chinese text reads the same ("URL").
bool hasChinese(const std::string& text) {
    const auto table = translationTable();
    return std::any_of(table.begin(), table.end(), [&](const TranslationPair& p) { return p.english == text; });
}

TEST(DataSetLanguage, KeyTypeNamesAndLineStemsTranslate) {
    std::set<std::string> untranslated;
    for (int kind = 0; kind < kKeyKindCount; ++kind) {
        for (const DssKeyType& t : catalogue().keyTypes(kind)) {
            if (!hasChinese(t.name)) {
                untranslated.insert(t.name);
            }
            if (t.line_string != "line" && !hasChinese(t.line_string)) {
                untranslated.insert(t.line_string);
            }
        }
    }
    for (const std::string& text : untranslated) {
        EXPECT_TRUE(kEnglishOnly.count(text)) << '"' << text << "\" has no Chinese entry";
    }
}

TEST(DataSetLanguage, HotSpotTooltipsTranslate) {
    for (const DeviceLayout& layout : catalogue().layouts()) {
        for (const auto* group : {&layout.lineKeys, &layout.memoryKeys, &layout.programKeys}) {
            for (const KeySpot& s : *group) {
                EXPECT_TRUE(hasChinese(s.note)) << layout.dev << ' ' << s.normalbmp << ": \"" << s.note << '"';
            }
        }
    }
}

}    // namespace
}    // namespace ordalis::test
