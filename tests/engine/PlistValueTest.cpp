/*
 * Checks PlistValue by building values in code, without a reader. Dictionaries made from a list of
 * entries are held against a std::map filled from the same pairs, which fixes both the order and
 * the winner among repeats. The other tests cover the independence of copies, moves, assignment of
 * a part to its whole, and calls that do not suit the kind of a value, which must leave it
 * unchanged and answer with something empty.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/PlistValue.h"

using engine::PlistValue;

TEST(PlistValue, DictionaryFromEntriesIsSortedAndTheLastRepeatWins) {
    // Small dictionaries and large ones are ordered by different means: cover both.
    const auto entriesOf = [](int count, int distinct) {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (int i = 0; i < count; ++i) {
            // With 5 entries over 3 keys this gives k0, k2, k1, k0, k2, so k0 must end as "v3", k1
            // as "v2" and k2 as "v4". With 12 over 12 each key comes once, but out of order.
            const int k = (i * 7919) % distinct;  // scrambled order, every key repeated
            pairs.emplace_back("k" + std::to_string(k), "v" + std::to_string(i));
        }
        return pairs;
    };
    for (const auto& [count, distinct] :
         std::vector<std::pair<int, int>>{{1, 1}, {5, 3}, {12, 12}, {90, 40}}) {
        const auto pairs = entriesOf(count, distinct);
        std::map<std::string, std::string> expected;
        PlistValue::Entries entries;
        for (const auto& [k, v] : pairs) {
            // Overwriting in the map is the rule that dict() must follow. The map also sorts by
            // string, so "k10" comes before "k2".
            expected[k] = v;
            entries.emplace_back(k, PlistValue::text(v));
        }
        const PlistValue d = PlistValue::dict(std::move(entries));
        // Must stop the test on a mismatch, because the loop below steps through both containers
        // and would run past the end of the shorter map.
        ASSERT_EQ(d.size(), expected.size()) << count;
        auto it = expected.begin();
        for (const auto& [k, v] : d.entries()) {
            EXPECT_EQ(k, it->first) << count;
            EXPECT_EQ(v.asText(), it->second) << count;
            // Looks the key up as well as walking past it, so a dictionary stored in the wrong
            // order could not pass.
            EXPECT_EQ(d.textOf(k), it->second) << count;
            ++it;
        }
    }
}

TEST(PlistValue, CopiesAreDeepAndAssignmentFromAChildIsSafe) {
    PlistValue inner = PlistValue::dict();
    inner.set("x", PlistValue::text("1"));
    PlistValue list = PlistValue::array();
    list.append(PlistValue::text("a"));
    list.append(inner);
    PlistValue root = PlistValue::dict();
    root.set("list", list);
    root.set("inner", inner);

    PlistValue copy = root;
    EXPECT_TRUE(copy == root);
    copy.set("extra", PlistValue::text("2"));
    // A copy that shared its entries with the original would show the new key here.
    EXPECT_FALSE(root.contains("extra"));
    EXPECT_FALSE(copy == root);

    PlistValue moved = std::move(copy);
    // Reads through the dictionary, the list and the inner dictionary, so the nested parts must
    // have survived both the copy and the move.
    EXPECT_EQ(moved.get("list").at(1).textOf("x"), "1");
    EXPECT_EQ(moved.textOf("extra"), "2");

    // The right-hand side lives inside the value being replaced.
    root = root.get("list");
    // The new value has to be taken out before the old one is released; otherwise the list would
    // be destroyed while it is being assigned.
    ASSERT_TRUE(root.isArray());
    EXPECT_EQ(root.size(), 2u);
    EXPECT_EQ(root.at(0).asText(), "a");
    EXPECT_EQ(root.at(1).textOf("x"), "1");
}

TEST(PlistValue, EachKindAnswersOnlyForItself) {
    PlistValue text = PlistValue::text("t");
    PlistValue array = PlistValue::array();
    PlistValue dict = PlistValue::dict();
    // These five calls do not fit the kind they are made on. They must be ignored, not turn the
    // value into another kind.
    text.append(PlistValue::text("no"));
    text.set("no", PlistValue::text("no"));
    dict.append(PlistValue::text("no"));
    array.set("no", PlistValue::text("no"));
    array.appendEntry("no", PlistValue::text("no"));

    EXPECT_EQ(text.asText(), "t");
    EXPECT_TRUE(text.elements().empty() && text.entries().empty() && text.empty());
    // The value handed out for a failed lookup is an empty dictionary, even when a text was asked.
    EXPECT_TRUE(text.at(0).isDict() && text.get("no").isDict());
    EXPECT_TRUE(array.empty() && array.entries().empty() && array.asText().empty());
    EXPECT_TRUE(dict.empty() && dict.elements().empty() && dict.asText().empty());
    // Equality takes the kind into account: two empty values of different kinds are not equal.
    EXPECT_FALSE(PlistValue::text("") == PlistValue::dict());
    EXPECT_FALSE(PlistValue::array() == PlistValue::dict());
}
