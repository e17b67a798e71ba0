// The family catalogues and the CSV column model, deciphered from the shipped
// .res files as start-up does.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "core/base/programpaths.h"
#include "core/catalogue/csvcolumnconfig.h"
#include "core/catalogue/translatorconfig.h"
#include "dataset.h"
#include "support/tempfolder.h"

namespace ordalis::test {
namespace {

namespace fs = std::filesystem;
using dataset::catalogue;

// Loads a shipped .res file through the cipher into a catalogue; also checks
// that it is the committed plain source, enciphered.
template <typename Model, typename Loader>
void loadShipped(const std::string& resPath, const fs::path& source, Model& model, Loader load) {
    // The resource path is written with backslashes, and joinBackslashPath places it under the
    // build's program folder, so the test reads the same file the program would.
    const fs::path res = joinBackslashPath(dataset::programFolder(), resPath);
    // Nothing else can be checked if deciphering fails, so the ASSERT ends loadShipped here;
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    const auto plain = dataset::decipher(res);
    ASSERT_TRUE(plain) << res;
    // Deciphered text may end in padding spaces, so it is compared with equalUpToPadding rather
    // than with plain equality.
    EXPECT_TRUE(dataset::equalUpToPadding(*plain, readFile(source))) << res << " is not " << source;
    TempFolder temp;
    // The loaders take a path, so the plain text is written to a temporary copy; the TempFolder
    // lives until the function returns, which keeps the copy there for the load call.
    writeFile(temp / "copy.xml", *plain);
    // The loader is called through the member-function pointer, so one helper serves both
    // TranslatorConfig::LoadTranslator and CsvColumnConfig::LoadCsvConfig.
    ASSERT_TRUE((model.*load)(temp / "copy.xml")) << res;
}

// Counts the object's own items plus, recursively, those of every sub-object at any depth; an
// object with neither gives 0.
int countItems(const ObjectInfo& o) {
    int n = static_cast<int>(o.items.size());
    for (const ObjectInfo& s : o.subObjects) {
        n += countItems(s);
    }
    return n;
}

// Returns the first item with exactly this name, or nullptr; the pointer refers into o and is
// valid only as long as o is.
const ItemInfo* item(const ObjectInfo& o, const std::string& name) {
    const auto it = std::find_if(o.items.begin(), o.items.end(), [&](const ItemInfo& i) { return i.name == name; });
    return it == o.items.end() ? nullptr : &*it;
}

// Same lookup as item, over the direct sub-objects only.
const ObjectInfo* sub(const ObjectInfo& o, const std::string& name) {
    const auto it =
        std::find_if(o.subObjects.begin(), o.subObjects.end(), [&](const ObjectInfo& s) { return s.name == name; });
    return it == o.subObjects.end() ? nullptr : &*it;
}

// devicesOf filters the shared catalogue by family on each call, so pred sees only that family's
// devices; a family with no devices gives false.
bool anyDevice(const std::string& family, const std::function<bool(const DeviceEntry&)>& pred) {
    const auto devices = dataset::devicesOf(family);
    return std::any_of(devices.begin(), devices.end(), pred);
}

// A null object is a fatal failure, but the ASSERT returns only from expectItems, which is why
// callers that dereference the object afterwards check it again. Each missing name fails on its
// own, reported as where.name.
void expectItems(const ObjectInfo* o, std::initializer_list<std::string> names, const std::string& where) {
    ASSERT_NE(o, nullptr) << where;
    for (const std::string& n : names) {
        EXPECT_NE(item(*o, n), nullptr) << where << "." << n;
    }
}

// One test instance per family name given to INSTANTIATE_TEST_SUITE_P below.
class DataSetCatalogues : public ::testing::TestWithParam<std::string> {};

TEST_P(DataSetCatalogues, ShippedCatalogueIsTheSourceAndOffersEveryModelItsKeys) {
    const std::string family = GetParam();
    TranslatorConfig config;
    // ASSERTs inside loadShipped return only from it; this wrapper turns its fatal failure into
    // the end of this test.
    ASSERT_NO_FATAL_FAILURE(loadShipped("\\resource\\Config\\" + family + ".res",
                                        dataset::sourceFolder() / "Config" / ("autopTranslator_" + family + ".xml"),
                                        config, &TranslatorConfig::LoadTranslator));

    int items = 0;
    for (const ObjectInfo& o : config.objects()) {
        items += countItems(o);
    }
    // Lower bounds only: at least 12 top-level objects and at least 250 items summed over the
    // whole object tree.
    EXPECT_GE(config.objects().size(), 12u);
    EXPECT_GE(items, 250);

    // Lists carry choices and a default inside them; edits have a length limit.
    std::function<void(const ObjectInfo&, const std::string&)> walk = [&](const ObjectInfo& o, const std::string& key) {
        for (const ItemInfo& i : o.items) {
            SCOPED_TRACE(key + "." + i.name);
            // A fatal failure inside the lambda leaves only the current walk call, so the other
            // objects are still checked.
            ASSERT_TRUE(i.type == "cmb" || i.type == "edit");
            if (i.type == "cmb") {
                ASSERT_FALSE(i.options.empty());
                // The default of a list is an index into its options: with 3 options "0" to "2"
                // pass and "3" fails. atoi reads non-numeric text as 0.
                EXPECT_LT(std::atoi(i.defaultValue.c_str()), static_cast<int>(i.options.size()));
            } else {
                EXPECT_GT(i.edit.maxlength, 0);
                // An edit's default text may be at most maxlength characters long, and maxlength
                // must be positive.
                EXPECT_LE(static_cast<int>(i.defaultValue.size()), i.edit.maxlength);
            }
        }
        for (const ObjectInfo& s : o.subObjects) {
            walk(s, key + "." + s.name);
        }
    };
    for (const ObjectInfo& o : config.objects()) {
        walk(o, o.name);
    }

    // The keys the account, key and phone-settings dialogs write.
    const ObjectInfo* account = config.FindObject("account");
    // These must be direct items of the account object; sip_server's fields are checked separately
    // as a sub-object.
    expectItems(account,
                {"enable", "label", "display_name", "auth_name", "user_name", "password", "outbound_proxy_enable",
                 "outbound_host", "outbound_port", "shared_line"},
                "account");
    // Checked again because the ASSERT inside expectItems did not stop the test, and sub()
    // dereferences account.
    ASSERT_NE(account, nullptr);
    expectItems(sub(*account, "sip_server"), {"address", "port"}, "account.sip_server");
    // If any device name in the family contains Birch-1, Birch-2 or Damson, the flat host and port
    // items are also required. dialogKeys and the column test use the same name rule.
    const bool hostKeys = anyDevice(family, [](const DeviceEntry& d) {
        return d.dev.find("Birch-1") != std::string::npos || d.dev.find("Birch-2") != std::string::npos ||
               d.dev.find("Damson") != std::string::npos;
    });
    if (hostKeys) {
        expectItems(account, {"sip_server_host", "sip_server_port"}, "account");
    }
    // The key item that carries the extension is named extension when any device name in the
    // family contains Birch or Damson, and pickup_value otherwise.
    const std::string extension =
        anyDevice(family,
                  [](const DeviceEntry& d) {
                      return d.dev.find("Birch") != std::string::npos || d.dev.find("Damson") != std::string::npos;
                  })
            ? "extension"
            : "pickup_value";
    // Takes a pointer to an int member of DeviceLayout and tells whether any device of the family
    // has a positive count of it. It relies on every device having a layout, which
    // NamesAreFoundByTheirOwnLookup asserts.
    auto counted = [&](int DeviceLayout::*count) {
        return anyDevice(family, [&](const DeviceEntry& d) { return catalogue().findLayout(d.dev)->*count > 0; });
    };
    // The linekey object is required only when some device of the family has line keys; it is not
    // required to be absent otherwise.
    if (counted(&DeviceLayout::LineKeyNum)) {
        expectItems(config.FindObject("linekey"), {"type", "value", "label", "line", "xml_phonebook", extension},
                    "linekey");
    }
    if (counted(&DeviceLayout::MemoryKeyNum)) {
        expectItems(config.FindObject("memorykey"), {"type", "value", "line", "xml_phonebook", extension}, "memorykey");
    }
    // Unlike line and memory keys, the programmable key object is required for every family.
    expectItems(config.FindObject("programablekey"),
                {"type", "line", "value", "label", "xml_phonebook", "history_type", extension}, "programablekey");
    // Expansion modules work both ways: their object must exist if some device has modules, and
    // must be absent if none does.
    if (counted(&DeviceLayout::ExpansionNum)) {
        const ObjectInfo* module = config.FindObject("expansion_module");
        ASSERT_NE(module, nullptr);
        // Module keys carry the same item set as line keys.
        expectItems(sub(*module, "key"), {"type", "line", "value", "label", "xml_phonebook", extension},
                    "expansion_module.key");
    } else {
        EXPECT_EQ(config.FindObject("expansion_module"), nullptr);
    }
    expectItems(config.FindObject("lang"), {"gui"}, "lang");
    expectItems(config.FindObject("local_time"),
                {"time_zone", "time_zone_name", "ntp_server1", "summer_time", "time_format", "date_format"},
                "local_time");
    const ObjectInfo* voice = config.FindObject("voice");
    ASSERT_NE(voice, nullptr);
    expectItems(sub(*voice, "tone"), {"country"}, "voice.tone");

    // Key type choices are the types of Dsskey.xml with the same codes.
    const std::pair<const char*, int> keyObjects[] = {
        {"linekey", kLineKeyKind}, {"memorykey", kMemoryKeyKind}, {"programablekey", kProgramKeyKind}};
    // A family without one of these key objects skips it; the DECT family has no linekey object,
    // for example.
    for (const auto& [name, kind] : keyObjects) {
        const ObjectInfo* o = config.FindObject(name);
        if (o == nullptr) {
            continue;
        }
        // keyTypes(kind) is the Dsskey list of that kind. Each choice of the type item must match
        // one of its types by both code (value against value) and shown text (show against name).
        const auto& types = catalogue().keyTypes(kind);
        for (const CmbAttribute& c : item(*o, "type")->options) {
            EXPECT_TRUE(std::any_of(types.begin(), types.end(),
                                    [&](const DssKeyType& t) { return t.value == c.value && t.name == c.show; }))
                << name << " type " << c.show;
        }
    }

    // Every device of the family must be supported by the catalogue and must belong to a named
    // series; the objects it gets are not inspected.
    for (const DeviceEntry& d : dataset::devicesOf(family)) {
        std::vector<std::string> objects;
        EXPECT_TRUE(config.GetSupportedObjects(d.dev, objects)) << d.dev;
        EXPECT_FALSE(config.FindSeriesOfPhoneType(d.dev).empty()) << d.dev;
    }
}

// Test names may hold only letters, digits and underscores, so the name generator turns Elder-DECT
// into Elder_DECT.
INSTANTIATE_TEST_SUITE_P(Families, DataSetCatalogues,
                         ::testing::Values("AlderOld", "AlderNew", "Birch", "Cedar", "Damson", "Elder", "Elder-DECT"),
                         [](const auto& param) {
                             std::string name = param.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The family list is derived from the device list; it must hold exactly 7 names, which matches the
// 7 parameters given above.
TEST(DataSetFamilies, EveryFamilyOfTheDeviceListIsShipped) {
    const auto families = dataset::families();
    EXPECT_EQ(families.size(), 7u);
    for (const std::string& f : families) {
        // Each family must have its enciphered catalogue in resource\Config.
        EXPECT_TRUE(fileExists(joinBackslashPath(dataset::programFolder(), "\\resource\\Config\\" + f + ".res"))) << f;
        // Only the enciphered form ships; the plain alternative would take its place.
        EXPECT_FALSE(fileExists(
            joinBackslashPath(dataset::programFolder(), "\\resource\\Config\\autopTranslator_" + f + ".xml")));
    }
}

// The DECT family describes handsets and a base and has neither expansion modules nor line keys.
TEST(DataSetFamilies, DectFamilyHasHandsetsAndNoExpansionModules) {
    TranslatorConfig config;
    ASSERT_NO_FATAL_FAILURE(loadShipped("\\resource\\Config\\Elder-DECT.res",
                                        dataset::sourceFolder() / "Config" / "autopTranslator_Elder-DECT.xml", config,
                                        &TranslatorConfig::LoadTranslator));
    EXPECT_NE(config.FindObject("handset"), nullptr);
    EXPECT_NE(config.FindObject("base"), nullptr);
    EXPECT_EQ(config.FindObject("expansion_module"), nullptr);
    EXPECT_EQ(config.FindObject("linekey"), nullptr);
}

// Every key a catalogue offers the phone type, with every index of every range.
void collectKeys(const TranslatorConfig& config, const ObjectInfo& o, const std::string& phoneType,
                 const std::string& prefix, std::set<std::string>& keys) {
    // An object that is not supported for the phone type is skipped together with all its items
    // and sub-objects.
    if (!config.IsPhoneTypeSupported(o.noSupDevs, phoneType)) {
        return;
    }
    // For example, prefix "" and name "account" give "account.".
    const std::string own = prefix + o.name + ".";
    std::vector<std::string> bases;
    // A range "a-b" expands to the indices a to b. The range "-1", a range without a dash, or one
    // whose dash comes first leaves the object unindexed with the single base own.
    const auto dash = o.range.find('-');
    if (o.range != "-1" && dash != std::string::npos && dash > 0) {
        // atoi on the whole range stops at the dash, so it reads the first index, and the text
        // after the dash gives the last: "1-6" gives bases account.1. up to account.6.
        const int last = std::atoi(o.range.c_str() + dash + 1);
        for (int i = std::atoi(o.range.c_str()); i <= last; ++i) {
            bases.push_back(own + std::to_string(i) + ".");
        }
    } else {
        bases.push_back(own);
    }
    for (const std::string& base : bases) {
        for (const ItemInfo& i : o.items) {
            if (config.IsPhoneTypeSupported(i.noSupDevs, phoneType)) {
                // Since keys is a set, inserting an unindexed item once for each base still leaves
                // a single key, such as account.foo.
                keys.insert((i.range == "-1" ? own : base) + i.name);    // "-1": not indexed by the object
            }
        }
        for (const ObjectInfo& s : o.subObjects) {
            // Sub-objects take the indexed base as their prefix, so indices chain: with ranges 1-2
            // and 1-20, a module key yields expansion_module.2.key.20.type.
            collectKeys(config, s, phoneType, base, keys);
        }
    }
}

// The keys the account, key and phone-settings dialogs write on a device, for
// every account and key it has.
std::vector<std::string> dialogKeys(const DeviceEntry& d, const DeviceLayout& l) {
    // Builds the keys expected from the dialogs with the same name rules the parameterised test
    // uses, one group for each account and key the layout counts.
    const std::string& dev = d.dev;
    const auto has = [&](const char* part) { return dev.find(part) != std::string::npos; };
    const bool hostKeys = has("Birch-1") || has("Birch-2") || has("Damson");
    const std::string extension = has("Birch") || has("Damson") ? "extension" : "pickup_value";
    std::vector<std::string> account = {"enable",        "label",      "display_name",          "auth_name",
                                        "user_name",     "password",   "outbound_proxy_enable", "outbound_host",
                                        "outbound_port", "shared_line"};
    // Host-key devices write the server as flat host and port items; the others write the first
    // server as sip_server.1.
    if (hostKeys) {
        account.insert(account.end(), {"sip_server_host", "sip_server_port"});
    } else {
        account.insert(account.end(), {"sip_server.1.address", "sip_server.1.port"});
    }
    // Devices for which isV70Device is false also write a second server.
    if (!catalogue().isV70Device(dev)) {
        account.insert(account.end(), {"sip_server.2.address", "sip_server.2.port"});
    }
    const std::vector<std::string> lineKey = {"type", "value", "label", "line", extension, "xml_phonebook"};
    const std::vector<std::string> memoryKey = {"type", "value", "line", extension, "xml_phonebook"};
    const std::vector<std::string> programKey = {"type",    "value",         "label",       "line",
                                                 extension, "xml_phonebook", "history_type"};
    // The phone-settings keys are unindexed and expected for every device.
    std::vector<std::string> keys = {"lang.gui",
                                     "local_time.time_zone",
                                     "local_time.time_zone_name",
                                     "local_time.ntp_server1",
                                     "local_time.summer_time",
                                     "local_time.time_format",
                                     "local_time.date_format",
                                     "voice.tone.country"};
    const auto add = [&](const std::string& prefix, const std::vector<std::string>& names) {
        for (const std::string& n : names) {
            keys.push_back(prefix + n);
        }
    };
    // Accounts are numbered from 1 to AccountNum, so a count of 0 adds none and a count of 2 adds
    // account.1. and account.2. groups.
    for (int n = 1; n <= l.AccountNum; ++n) {
        add("account." + std::to_string(n) + ".", account);
    }
    for (int n = 1; n <= l.LineKeyNum; ++n) {
        add("linekey." + std::to_string(n) + ".", lineKey);
    }
    for (int n = 1; n <= l.MemoryKeyNum; ++n) {
        add("memorykey." + std::to_string(n) + ".", memoryKey);
    }
    // Programmable keys are numbered by each spot's index text, not by their position in the list;
    // going through atoi and to_string turns "03" into "3".
    for (const KeySpot& s : l.programKeys) {
        add("programablekey." + std::to_string(std::atoi(s.index.c_str())) + ".", programKey);
    }
    // Each module m and key n gets the line-key item set: 2 modules with 20 keys give 40 groups of
    // 6 keys.
    for (int m = 1; m <= l.ExpansionNum; ++m) {
        for (int n = 1; n <= l.ExpKeyNum; ++n) {
            add("expansion_module." + std::to_string(m) + ".key." + std::to_string(n) + ".", lineKey);
        }
    }
    return keys;
}

// What the dialogs and the CSV page write for a model must be among the keys
// its family catalogue offers it on the Advanced page.
TEST(DataSetFamilies, EveryModelIsOfferedTheKeysItsDialogsAndCsvColumnsWrite) {
    // The column model is shared by every family, so it is loaded once before the loop.
    CsvColumnConfig columns;
    ASSERT_NO_FATAL_FAILURE(loadShipped("\\resource\\Autop\\Config\\CSVcfg.res",
                                        dataset::sourceFolder() / "Autop" / "Config" / "CSVcfg.xml", columns,
                                        &CsvColumnConfig::LoadCsvConfig));
    for (const std::string& family : dataset::families()) {
        TranslatorConfig config;
        ASSERT_NO_FATAL_FAILURE(loadShipped("\\resource\\Config\\" + family + ".res",
                                            dataset::sourceFolder() / "Config" / ("autopTranslator_" + family + ".xml"),
                                            config, &TranslatorConfig::LoadTranslator));
        for (const DeviceEntry& d : dataset::devicesOf(family)) {
            SCOPED_TRACE(d.dev);
            // offered collects every key that the family catalogue offers this device, gathered
            // from all top-level objects.
            std::set<std::string> offered;
            for (const ObjectInfo& o : config.objects()) {
                collectKeys(config, o, d.dev, "", offered);
            }
            const DeviceLayout* layout = catalogue().findLayout(d.dev);
            ASSERT_NE(layout, nullptr);
            for (const std::string& key : dialogKeys(d, *layout)) {
                EXPECT_TRUE(offered.count(key)) << key;
            }
            // A CSV row for account 2, keyed as the per-MAC writer keys it.
            std::vector<std::string> titles;
            // The titles of the device's CSV columns, in column order.
            ASSERT_TRUE(columns.CollectColumns(d.dev, titles));
            // prefix carries over from column to column. After the index column, "2." is appended,
            // so each later item column is checked as prefix plus title, for example
            // account.2.label.
            std::string prefix;
            for (std::size_t n = 0; n < titles.size(); ++n) {
                // Column numbers passed to MapColumn start at 1.
                const ColumnKind kind = columns.MapColumn(static_cast<int>(n + 1), titles[n], prefix, d.dev);
                ASSERT_NE(kind, ColumnKind::Unknown) << titles[n];
                if (kind == ColumnKind::Index) {
                    prefix += "2.";
                } else {
                    EXPECT_TRUE(offered.count(prefix + titles[n])) << prefix + titles[n];
                }
            }
        }
    }
}

// Runs over every device of the catalogue, not family by family.
TEST(DataSetColumns, EveryModelGetsItsAccountColumnsAndAtMost49) {
    CsvColumnConfig model;
    ASSERT_NO_FATAL_FAILURE(loadShipped("\\resource\\Autop\\Config\\CSVcfg.res",
                                        dataset::sourceFolder() / "Autop" / "Config" / "CSVcfg.xml", model,
                                        &CsvColumnConfig::LoadCsvConfig));
    // Only the enciphered column model may ship in the program folder.
    EXPECT_FALSE(fileExists(joinBackslashPath(dataset::programFolder(), "\\resource\\Autop\\Config\\CSVcfg.xml")));
    EXPECT_GE(model.objects().size(), 2u);
    // Collects the column lists so the test can require at least 3 different ones among all
    // devices.
    std::set<std::vector<std::string>> distinct;
    for (const DeviceEntry& d : catalogue().devices()) {
        SCOPED_TRACE(d.dev);
        std::vector<std::string> columns;
        ASSERT_TRUE(model.CollectColumns(d.dev, columns));
        EXPECT_LE(columns.size(), 49u);
        ASSERT_FALSE(columns.empty());
        // The first column always holds the account number.
        EXPECT_EQ(columns.front(), "account");
        const bool hostKeys = d.dev.find("Birch-1") != std::string::npos ||
                              d.dev.find("Birch-2") != std::string::npos || d.dev.find("Damson") != std::string::npos;
        for (const char* title : {"label", "display_name", "auth_name", "user_name", "password",
                                  hostKeys ? "sip_server_host" : "sip_server.1.address"}) {
            EXPECT_NE(std::find(columns.begin(), columns.end(), title), columns.end()) << title;
        }
        // The account number column and the columns after it map to account.<n>.<item>.
        std::string prefix;
        // Mapping the first column must give Index. After "3." is appended and the second column
        // is mapped as an Item, the prefix must read account.3.
        EXPECT_EQ(model.MapColumn(1, columns[0], prefix, d.dev), ColumnKind::Index);
        prefix += "3.";
        EXPECT_EQ(model.MapColumn(2, columns[1], prefix, d.dev), ColumnKind::Item);
        EXPECT_EQ(prefix, "account.3.");
        distinct.insert(columns);
    }
    EXPECT_GE(distinct.size(), 3u);
}

}    // namespace
}    // namespace ordalis::test
