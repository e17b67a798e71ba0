/*
 * Tests LineList, a list of text lines that keeps a sorted flag, inserts in unsigned byte order
 * and answers key, prefix and text look-ups. Each test builds a list with plain appends, then
 * mixes appends, replacements, erasures, sorted insertions and clears. After the changes it checks
 * that the contents, the sorted flag and the look-ups agree with a direct recomputation. A look-up
 * result is false when nothing matches and otherwise compares equal to the index of the line
 * found.
 */
#include "core/document/linelist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace ordalis {
namespace {

// Uses only plain appends, so whether the result counts as sorted depends on the order of the
// given lines; three ordered lines give a sorted list.
LineList listOf(std::initializer_list<const char*> lines) {
    LineList list;
    for (const char* line : lines) list.append(line);
    return list;
}

TEST(LineList, InsertsInTheOrderAFullByteSortGives) {
    // Random lines with high bytes, shared prefixes and spaces; after every
    // insertion the list must equal a plain sort of everything inserted so far.
    std::mt19937 random(7);
    // Bytes above 0x7F sort after ASCII only under unsigned comparison, and pairs such as "1"/"10"
    // and "a"/"account" make one line a prefix of another.
    const std::string pieces[] = {"a", "account", ".", "1", "10", " ", "=", "\xE4\xB8\xAD", "\x7F", "\xFF", "z"};
    LineList list;
    std::vector<std::string> expected;
    for (int i = 0; i < 400; ++i) {
        std::string line;
        // Lengths run from 0 to 5, so empty lines are inserted too.
        const int length = static_cast<int>(random() % 6);
        for (int j = 0; j < length; ++j) line += pieces[random() % std::size(pieces)];
        if (i % 50 == 0) {
            list.append(line);    // an unsorted append is sorted away by the next insertion
        } else {
            list.insertSorted(line);
        }
        expected.push_back(line);
        if (i % 50 != 0) {
            // The comparator casts to unsigned char so that "\xFF" sorts after "z"; plain char
            // comparison puts it first wherever char is signed.
            std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
                return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                });
            });
            ASSERT_EQ(list.lines(), expected) << "after insertion " << i;
        }
    }
}

TEST(LineList, SortedFlagFollowsAppendsAndReplacements) {
    LineList list = listOf({"a.1 = 1", "b.1 = 1", "c.1 = 1"});
    EXPECT_TRUE(list.isSorted());
    // "b.2 = 2" still falls between "a.1" and "c.1", so the list stays sorted; "z.1 = 1" in the
    // middle breaks the order.
    list.replaceAt(1, "b.2 = 2");
    EXPECT_TRUE(list.isSorted());
    list.replaceAt(1, "z.1 = 1");
    EXPECT_FALSE(list.isSorted());
    // The list is a, z, c, so it is sorted first to a, c, z, and then "d.1" goes in at index 2,
    // before z.
    EXPECT_EQ(list.insertSorted("d.1 = 1"), 2u);
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"a.1 = 1", "c.1 = 1", "d.1 = 1", "z.1 = 1"}));
    list.append("b.1 = 1");
    EXPECT_FALSE(list.isSorted());
    // Index 9 is past the end, so both calls report failure.
    EXPECT_FALSE(list.replaceAt(9, "x"));
    EXPECT_FALSE(list.eraseAt(9));
}

TEST(LineList, KeyLookUpsStayRightThroughEveryChange) {
    LineList list = listOf({"account.1.label = a", "account.10.label = b"});
    EXPECT_TRUE(list.containsKey("account.1.label", Match::Key));    // builds the key counts
    // "account.1" is only the start of a stored key, and a key match needs the whole key.
    EXPECT_FALSE(list.containsKey("account.1", Match::Key));
    list.append("account.1.label=dup");
    // Erasing one of the two copies leaves the key present, and the remaining copy is now at index
    // 1.
    list.eraseAt(0);
    EXPECT_TRUE(list.containsKey("account.1.label", Match::Key));    // the duplicate is still there
    EXPECT_EQ(list.findLine("account.1.label", Match::Key), 1u);
    // The replacement removes the last line with the old key and adds the new key.
    list.replaceAt(1, "account.2.label = c");
    EXPECT_FALSE(list.containsKey("account.1.label", Match::Key));
    EXPECT_TRUE(list.containsKey("account.2.label", Match::Key));
    // Sorting gives account.10, account.2, account.3, because "1" < "2" < "3" at the first
    // differing byte, so the new line lands at index 2.
    list.insertSorted("account.3.label = d");
    EXPECT_EQ(list.findLine("account.3.label", Match::Key), 2u);
    list.clear();
    EXPECT_FALSE(list.containsKey("account.3.label", Match::Key));
}

TEST(LineList, FindLineAndContainsKeyEdgeCases) {
    const LineList empty;
    // An empty list finds nothing for any text.
    EXPECT_FALSE(empty.findLine("a", Match::Text));
    EXPECT_FALSE(empty.containsKey("", Match::Text));

    const LineList list = listOf({"account.10.label = x", "account.1.label = y", "memo = account.2.label"});
    // An empty key finds no line, although an empty text occurs in every line.
    EXPECT_FALSE(list.findLine("", Match::Text));
    EXPECT_TRUE(list.containsKey("", Match::Text));
    EXPECT_FALSE(list.containsKey("", Match::Key));
    // The text search still finds account.10 for account.1; the key forms do not.
    EXPECT_EQ(list.findLine("account.1", Match::Text), 0u);
    EXPECT_EQ(list.findLine("account.1", Match::Prefix), 1u);
    EXPECT_EQ(list.findLine("account.1.label", Match::Key), 1u);
    EXPECT_FALSE(list.findLine("account.2.label", Match::Key));
    EXPECT_EQ(list.findLine("account.2.label", Match::Text), 2u);
    // Unlike findLine, findLineContaining treats an empty text as present in the first line.
    EXPECT_EQ(list.findLineContaining(""), 0u);
    EXPECT_EQ(list.findLineContaining("= y"), 1u);
    EXPECT_FALSE(list.findLineContaining("nowhere"));
}

TEST(LineList, FindLastEqualInSortedAndUnsortedLists) {
    LineList sorted = listOf({"a = 1", "b = 1", "b = 1", "c = 1"});
    // Of the equal lines at indexes 1 and 2, the last one is returned.
    EXPECT_EQ(sorted.findLastEqual("b = 1"), 2u);
    EXPECT_FALSE(sorted.findLastEqual("b = 2"));
    LineList unsorted = listOf({"c = 1", "b = 1", "c = 1", "a = 1"});
    // In an unsorted list the equal lines at 0 and 2 are not adjacent, and the later index is
    // still returned.
    EXPECT_EQ(unsorted.findLastEqual("c = 1"), 2u);
    EXPECT_FALSE(unsorted.findLastEqual("d"));
}

}    // namespace
}    // namespace ordalis
