// The shipped language files: every text the program looks up is there, in all three languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/KV_TextFactory.h"
#include "app/KV_TextIds.h"
#include "engine/FileUtils.h"
#include "engine/PlistReader.h"

namespace {

// Runs once per language number, with the data root pointed at the data folder of the source tree.
class LanguageFilesTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        // The root is process-wide, so it is saved before being replaced and TearDown can put it
        // back.
        previousRoot = engine::FileUtils::instance().getDataRoot();
        engine::FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
    }
    void TearDown() override { engine::FileUtils::instance().setDataRoot(previousRoot); }

    std::string previousRoot;
};

TEST_P(LanguageFilesTest, HoldsEveryTextIdAndEveryNumberedTip) {
    const std::string file = KV_TextFactory::FileForLanguage(GetParam());
    std::string error;
    const engine::PlistValue texts = engine::PlistReader::readDictionary(file, &error);
    // Stops here on a read error, which would otherwise show up again as a failure for each id
    // below.
    ASSERT_TRUE(error.empty()) << error;

    for (std::string_view id : KV_TextIds::FIXED) {
        const std::string key(id);
        // Two checks tell an entry that is absent or not text from one that is present but empty.
        EXPECT_TRUE(texts.get(key).isText()) << file << ": " << key;
        EXPECT_FALSE(texts.textOf(key).empty()) << file << ": " << key;
    }
    for (const auto& family : KV_TextIds::TIPS) {
        // atoi gives 0 for an empty or non-numeric count, which fails the check below and leaves
        // the loop without a pass.
        const int count = std::atoi(texts.textOf(std::string(family.countId)).c_str());
        EXPECT_GE(count, 1) << file << ": " << family.countId;
        for (int k = 1; k <= count; ++k) {
            const std::string key = std::string(family.prefix) + std::to_string(k);
            const std::string& tip = texts.textOf(key);
            EXPECT_FALSE(tip.empty()) << file << ": " << key;
            // Tips are shown as written, so an escape would reach the screen.
            EXPECT_EQ(tip.find('\\'), std::string::npos) << file << ": " << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageFilesTest,
                         ::testing::Values(KV_TextFactory::LANGUAGE_EN, KV_TextFactory::LANGUAGE_CN,
                                           KV_TextFactory::LANGUAGE_TW));

TEST(LanguageFiles, EachFileHoldsItsOwnLanguage) {
    const std::string root = std::string(KV_SOURCE_DIR) + "/data/";
    auto text = [&](const char* file) {
        // The deduced return type is a value, so the text is copied out before the temporary
        // dictionary is destroyed.
        return engine::PlistReader::readDictionary(root + file).textOf("ID_BACK_TO_MAIN_MENU");
    };
    const std::string en = text("config/LANGUAGE_EN.plist");
    const std::string cn = text("config/LANGUAGE_CN.plist");
    const std::string tw = text("config/LANGUAGE_TW.plist");
    // Simplified and Traditional Chinese write "menu" differently; English is plain ASCII.
    EXPECT_NE(cn, tw);
    EXPECT_NE(cn.find("菜单"), std::string::npos) << cn;
    EXPECT_NE(tw.find("選單"), std::string::npos) << tw;
    // The bytes are read as unsigned because a signed char of 0x80 or above would be negative and
    // pass the comparison.
    for (unsigned char c : en) EXPECT_LT(c, 0x80) << en;
}

}  // namespace
