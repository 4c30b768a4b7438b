/*
 * Drives the static text look-ups of the singleton text factory against small plist files written
 * into a temporary data folder. The fixture writes a Chinese and an English dictionary and loads
 * the Chinese one; tests then switch language, rewrite files or draw tips and compare the strings
 * that come back. The factory outlives a single test, so its dictionary and language number are
 * shared state that SetUp puts back. A file has to be written before the SetLanguage call that is
 * meant to read it.
 */
#include "app/KV_TextFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "TempDataRoot.h"

namespace {

class TextFactoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // C++ doubles each backslash, so the file holds a backslash and an n as two characters,
        // not a line break. The tip entries run past their counts on purpose: count 5 with tips 0
        // to 6, count 3 with tips 1 to 4.
        data.writeLanguage("config/LANGUAGE_CN.plist", {
                                                           {"ID_LINES", "第一行\\n第二行"},
                                                           {"ID_QUOTE", "It\\'s here"},
                                                           {"ID_TAB", "a\\tb"},
                                                           {"ID_RUN", "\\n\\n\\'\\'x\\n"},
                                                           {"ID_DOUBLE_BACKSLASH_N", "\\\\n"},
                                                           {"ID_DOUBLE_BACKSLASH_QUOTE", "\\\\'"},
                                                           {"ID_TRAILING", "end\\"},
                                                           {"ID_COMMUN_TEXT", "普通"},
                                                           {"ID_UNCOMMUN_TEXT", "优秀"},
                                                           {"ID_RARE_TEXT", "稀有"},
                                                           {"ID_LEGENDARY_TEXT", "传说"},
                                                           {"LOADING_TIPS_COUNT", "5"},
                                                           {"LOADING_TIP_0", "tip 0"},
                                                           {"LOADING_TIP_1", "tip 1\\n"},
                                                           {"LOADING_TIP_2", "tip 2"},
                                                           {"LOADING_TIP_3", "tip 3"},
                                                           {"LOADING_TIP_4", "tip 4"},
                                                           {"LOADING_TIP_5", "tip 5"},
                                                           {"LOADING_TIP_6", "tip 6"},
                                                           {"ID_RANDOM_TIPS_COUNT", "3"},
                                                           {"ID_RANDOM_TIPS_1", "r1"},
                                                           {"ID_RANDOM_TIPS_2", "r2"},
                                                           {"ID_RANDOM_TIPS_3", "r3"},
                                                           {"ID_RANDOM_TIPS_4", "r4"},
                                                       });
        data.writeLanguage("config/LANGUAGE_EN.plist",
                           {{"ID_LINES", "one\\ntwo"}, {"ID_COMMUN_TEXT", "Common"}});
        factory().SetLanguage(KV_TextFactory::LANGUAGE_CN);
    }
    // The member data is destroyed only after TearDown, so the Chinese file still exists for this
    // load.
    void TearDown() override { factory().SetLanguage(KV_TextFactory::LANGUAGE_CN); }

    static KV_TextFactory& factory() { return Singleton<KV_TextFactory>::instance(); }

    TempDataRoot data;
};

TEST_F(TextFactoryTest, GetMsgResolvesOnlyTheTwoEscapesLeftToRight) {
    struct Case {
        const char* id;
        std::string text;
    };
    // Only backslash-n and backslash-quote are replaced. Backslash-t stays as two characters, a
    // lone backslash at the end is kept, and an unknown id gives an empty text.
    const Case cases[] = {
        {"ID_LINES", "第一行\n第二行"},
        {"ID_QUOTE", "It's here"},
        {"ID_TAB", "a\\tb"},
        {"ID_RUN", "\n\n''x\n"},
        // The first backslash stays: only the second one starts a pair.
        {"ID_DOUBLE_BACKSLASH_N", "\\\n"},
        {"ID_DOUBLE_BACKSLASH_QUOTE", "\\'"},
        {"ID_TRAILING", "end\\"},
        {"ID_NOT_IN_THE_FILE", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(KV_TextFactory::GetMsg(c.id), c.text) << c.id;
}

TEST_F(TextFactoryTest, SetLanguageLoadsOnlyTheThreeKnownLanguages) {
    EXPECT_EQ(factory().en_text_factory_language, KV_TextFactory::LANGUAGE_CN);

    factory().SetLanguage(KV_TextFactory::LANGUAGE_EN);
    // The plain 0 here and the 2 below pin the numeric values of the language constants.
    EXPECT_EQ(factory().en_text_factory_language, 0);
    EXPECT_EQ(KV_TextFactory::GetMsg("ID_LINES"), "one\ntwo");
    EXPECT_EQ(KV_TextFactory::GetMsg("ID_QUOTE"), "");  // the whole dictionary was replaced

    // An unknown language is stored and the texts stay those loaded before.
    factory().SetLanguage(7);
    EXPECT_EQ(factory().en_text_factory_language, 7);
    EXPECT_EQ(KV_TextFactory::GetMsg("ID_LINES"), "one\ntwo");

    // No Traditional Chinese file in this data folder: every look-up is empty, tips too.
    factory().SetLanguage(KV_TextFactory::LANGUAGE_TW);
    EXPECT_EQ(factory().en_text_factory_language, 2);
    EXPECT_EQ(KV_TextFactory::GetMsg("ID_LINES"), "");
    EXPECT_EQ(KV_TextFactory::GetRandomLoadingTips(), "");
    EXPECT_EQ(KV_TextFactory::GetRandomTips(), "");

    // A truncated file reads as an empty dictionary too.
    data.write("config/LANGUAGE_TW.plist", "<plist version=\"1.0\"><dict><key>ID_LINES</key><string>one");
    factory().SetLanguage(KV_TextFactory::LANGUAGE_TW);
    // The key and the text "one" stand before the cut, so a reader that kept partial entries would
    // return "one" here.
    EXPECT_EQ(KV_TextFactory::GetMsg("ID_LINES"), "");
}

TEST_F(TextFactoryTest, TipsAreDrawnFromOneToCountAndReturnedRaw) {
    // A fixed seed makes the drand48 family yield the same sequence on each run.
    srand48(20240501);
    std::map<std::string, int> loading, random;
    // With 600 even draws over five tips, the chance that a given tip never comes up is 0.8 to the
    // power 600, about 1e-58, so the sets seen can be compared exactly.
    for (int i = 0; i < 600; ++i) {
        ++loading[KV_TextFactory::GetRandomLoadingTips()];
        ++random[KV_TextFactory::GetRandomTips()];
    }
    // Tip 1 keeps its backslash: tips are not escape-resolved. Tips 0 and 6 exist in the file
    // but lie outside 1..count.
    const std::set<std::string> loadingExpected = {"tip 1\\n", "tip 2", "tip 3", "tip 4", "tip 5"};
    std::set<std::string> loadingSeen;
    for (const auto& [text, n] : loading) loadingSeen.insert(text);
    // Equality works both ways: each tip from 1 to 5 was drawn, and nothing else was, not even an
    // empty string.
    EXPECT_EQ(loadingSeen, loadingExpected);

    std::set<std::string> randomSeen;
    for (const auto& [text, n] : random) randomSeen.insert(text);
    EXPECT_EQ(randomSeen, (std::set<std::string>{"r1", "r2", "r3"}));
}

TEST_F(TextFactoryTest, TipCountsThatAreNotPositiveGiveNoTip) {
    // Zero, negative, not a number, empty, and a value beyond even a 64-bit integer.
    for (const char* count : {"0", "-2", "abc", "", "99999999999999999999"}) {
        // Tip 1 is present in the file, so treating a bad count as 1 would return "tip 1" and
        // fail.
        data.writeLanguage(
            "config/LANGUAGE_EN.plist",
            {{"LOADING_TIPS_COUNT", count}, {"LOADING_TIP_1", "tip 1"}, {"ID_RANDOM_TIPS_1", "r1"}});
        factory().SetLanguage(KV_TextFactory::LANGUAGE_EN);
        EXPECT_EQ(KV_TextFactory::GetRandomLoadingTips(), "") << "count \"" << count << "\"";
        // No count at all for the random tips.
        EXPECT_EQ(KV_TextFactory::GetRandomTips(), "");
    }
}

TEST_F(TextFactoryTest, RarityNamesFallBackToCommon) {
    struct Case {
        int rarity;
        const char* name;
    };
    // Rarities 1 to 4 each have their own text; 5, 0 and -1 lie outside and get the text of rarity
    // 1.
    const Case cases[] = {{1, "普通"}, {2, "优秀"}, {3, "稀有"}, {4, "传说"},
                          {5, "普通"}, {0, "普通"}, {-1, "普通"}};
    for (const auto& c : cases) EXPECT_EQ(KV_TextFactory::GetRarityMsg(c.rarity), c.name) << c.rarity;
}

}  // namespace
